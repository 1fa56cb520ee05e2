/*
 * Joins string table pieces and names into rich text for the place and route questions.
 */
#include "placedb/place_questions.h"

#include "core/message_joint.h"
#include "core/rtf.h"
#include "core/strings.h"

namespace crv {

QString placeInsertQuestionText(int kindTextId, const QString& name, const QString& country)
{
    // Names are escaped because a backslash or brace in them would act as RTF markup; \b0 ends the
    // bold type, \cf0 the colour.
    return joinMessage({resText(3889), resText(kindTextId), rtfEscape(name), QStringLiteral(" \\b0 / "),
                        rtfEscape(country), QStringLiteral(" \\cf0"), resText(3893)});
}

QString placeDeleteQuestionText(const QString& name)
{
    return joinMessage({resText(1827), rtfEscape(name), resText(1828)});
}

QString routeDeleteQuestionText(const QString& kind, const QString& title)
{
    return joinMessage({resText(1864), kind, QStringLiteral(" \\b "), rtfEscape(title), resText(1865)});
}

}  // namespace crv
