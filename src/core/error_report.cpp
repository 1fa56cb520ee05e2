/*
 * Turns a failure into a message box and returns the button the user chose. The failure number
 * selects title, prompt, icon and buttons; operation and object name fill the longer prompts.
 * Failure objects and caught exceptions are first reduced to a text and a number and then take the
 * same path. Where the string table lacks a part, the plain failure text or a fixed title stands
 * in, so a report does not depend on the table being complete.
 */
#include "core/error_report.h"

#include "core/interaction.h"
#include "core/report_hooks.h"
#include "core/strings.h"

#include <new>
#include <optional>

namespace crv {

namespace {

constexpr int StrInternal = 3645;      // "Interner "
constexpr int StrErrorWhile = 3646;    // "Fehler beim "
constexpr int StrOf = 3647;            // " von "
constexpr int StrFile = 3648;          // "Datei "
constexpr int StrNotFound = 3649;      // " nicht gefunden!"

constexpr int StrError = 3993;         // "Fehler", the title of every report

// The second button of a Retry/Cancel box is Cancel, so pressing Enter without choosing does not
// repeat the operation. The sum is 5 + 16 + 256.
constexpr int retryCancelError = MsgBox::RetryCancel | MsgBox::Critical | MsgBox::DefaultButton2;      // 277
constexpr int retryCancelQuestion = MsgBox::RetryCancel | MsgBox::Question | MsgBox::DefaultButton2;  // 293

bool isOneOf(int no, std::initializer_list<int> list)
{
    for (int v : list)
        if (v == no)
            return true;
    return false;
}

// A text of the table, or nullopt when the table lacks it.
std::optional<QString> tableText(int id)
{
    // Tested with the offset of the language in use, so a text present only in another language
    // counts as lacking.
    if (!hasResString(id + languageOffset))
        return std::nullopt;
    return resText(id);
}

// The title of the report box in the chosen language.
QString errorTitleText() { return tableText(StrError).value_or(QStringLiteral("Fehler")); }

// "Fehler beim <operation> von <name>." CR "<text>!", or the plain failure
// text when the parts cannot be had.
QString longPrompt(const QString& text, const QString& operation, const QString& name)
{
    const auto errorWhile = tableText(StrErrorWhile);
    const auto of = tableText(StrOf);
    // Both connecting texts are needed; with one alone the sentence would have a gap.
    if (!errorWhile || !of)
        return text;
    return *errorWhile + operation + *of + name + QLatin1Char('.') + QChar(13) + text + QLatin1Char('!');
}

QString notFoundPrompt(const QString& text, const QString& name)
{
    const auto file = tableText(StrFile);
    const auto notFound = tableText(StrNotFound);
    if (!file || !notFound)
        return text;
    return *file + name + *notFound;
}

}  // namespace

// Starts from a plain OK box and changes only what the number calls for; a number in none of the
// lists keeps that box. Number 53 with the name "a.txt" gives "Datei a.txt nicht gefunden!" with
// Retry and Cancel, and the operation goes unused. Number 76 gives the long prompt but only OK.
ErrorReportBox composeErrorReport(const QString& failureText, int failureNo, const QString& operation,
                                  const QString& objectName)
{
    const QString errorTitle = errorTitleText();
    ErrorReportBox box{failureText, MsgBox::OkOnly | MsgBox::Critical, errorTitle};
    const QString name = objectName.isEmpty() ? QStringLiteral(" ... ") : objectName;
    const int no = failureNo;

    if (isOneOf(no, {5, 6, 9, 13, 51, 59})) {
        // Only the title changes here, to "Interner Fehler" with the German texts; the prompt
        // stays the failure's own text.
        if (const auto internal = tableText(StrInternal))
            box.title = *internal + errorTitle;
    } else if (isOneOf(no, {11, 48, 67, 74, 75, 76, 31036, 31037})) {
        box.prompt = longPrompt(failureText, operation, name);
    } else if (isOneOf(no, {52, 57, 61, 62, 68, 71})) {
        box.style = retryCancelError;
        box.prompt = longPrompt(failureText, operation, name);
    } else if (no == 53) {
        box.style = retryCancelError;
        box.prompt = notFoundPrompt(failureText, name);
    } else if (no == 55 || no == 58) {
        // Retry is offered as for the group above, but with the question icon instead of the
        // critical one.
        box.style = retryCancelQuestion;
        box.prompt = longPrompt(failureText, operation, name);
    } else if (no == 70) {
        // Which operation was refused on which file is what the user needs
        // to set it right.
        box.style = retryCancelError;
        box.prompt = longPrompt(failureText, operation, name);
    } else if (isOneOf(no, {460, 461, 481, 485})) {
        box.style = MsgBox::OkOnly | MsgBox::Question;
    }
    return box;
}

int showErrorReport(const QString& failureText, int failureNo, const QString& operation,
                    const QString& objectName)
{
    // Runs before the box opens, so the cleanup does not wait for the user's answer.
    runErrorReportCleanup();
    ErrorReportBox box;
    try {
        box = composeErrorReport(failureText, failureNo, operation, objectName);
    } catch (...) {
        // Composing can itself fail, for example for want of memory; the original failure is then
        // still shown, without operation or name.
        box = {failureText, MsgBox::OkOnly | MsgBox::Critical, errorTitleText()};
    }
    // Callers that loop compare this with Retry, which only the Retry/Cancel styles offer.
    return userInteraction().messageBox(box.prompt, box.style, box.title);
}

int showErrorReport(const Failure& failure, const QString& operation)
{
    return showErrorReport(failureTextForUser(failure), failure.number(), operation, failure.object());
}

// Rethrows the stored exception to sort it by type. The pointer must hold an exception, since
// rethrowing a null one is undefined; operation id 0 means no operation text.
int reportException(std::exception_ptr failure, int operationId, const QString& objectName)
{
    const QString operation = operationId ? resText(operationId) : QString();
    try {
        std::rethrow_exception(failure);
    } catch (const Failure& f) {
        // The name comes from the caller here, not from the failure's own object as in the
        // overload above.
        return showErrorReport(failureTextForUser(f), f.number(), operation, objectName);
    } catch (const std::bad_alloc&) {
        // Has to stand before the std::exception handler: bad_alloc derives from it and would
        // otherwise be reported as an internal error.
        return showErrorReport(failureTextForUser(FailureNo::OutOfMemory, QStringLiteral("Out of memory")),
                               FailureNo::OutOfMemory, operation, objectName);
    } catch (const std::exception& e) {
        // The program's own description helps whoever reads a report of it.
        return showErrorReport(failureTextForUser(FailureNo::InternalError, QString()) + QStringLiteral(" (") +
                                   QString::fromLocal8Bit(e.what()) + QLatin1Char(')'),
                               FailureNo::InternalError, operation, objectName);
    } catch (...) {
        // Reached by thrown values outside std::exception, which carry no description to show.
        return showErrorReport(failureTextForUser(FailureNo::InternalError, QStringLiteral("Internal error")),
                               FailureNo::InternalError, operation, objectName);
    }
}

}  // namespace crv
