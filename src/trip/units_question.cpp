#include "trip/units_question.h"

#include "core/message_joint.h"
#include "core/rtf.h"
#include "core/strings.h"

namespace crv {

QString unitsQuestionText(const QString& fileName)
{
    // The file name is text in the rich-text question, never markup.
    return joinMessage({resText(1416), QStringLiteral("\\cf1\\b "), rtfEscape(fileName), QStringLiteral("\\cf0\\b0 "),
                        resText(1417), QStringLiteral("\\par "), resText(1418), QStringLiteral("\\par "),
                        resText(1419)});
}

}  // namespace crv
