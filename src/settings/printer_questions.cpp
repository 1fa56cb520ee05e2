/*
 * Builds each question by joining two string table texts around the profile's name, which is
 * escaped because the joined text is rich text and a brace or backslash would act as markup.
 */
#include "settings/printer_questions.h"

#include "core/message_joint.h"
#include "core/rtf.h"
#include "core/strings.h"

namespace crv {

QString printerChangesQuestionText(const QString& name)
{
    return joinMessage({resText(2780), rtfEscape(name), resText(2781)});
}

QString printerDeleteQuestionText(const QString& name)
{
    return joinMessage({resText(2773), rtfEscape(name), resText(2774)});
}

QString printerReplaceQuestionText(const QString& name)
{
    return joinMessage({resText(2777), rtfEscape(name), resText(2778)});
}

}  // namespace crv
