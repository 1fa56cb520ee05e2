// The error report's boxes by failure number, its clean-up before asking and
// the retry helpers that command handlers build on.
#include "core/error_report.h"
#include "core/file_numbers.h"
#include "core/report_hooks.h"
#include "core/strings.h"
#include "testsupport.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace crv;
using crvtest::script;

namespace {

// The report joins the two parts of its long prompt with a carriage return alone.
const QChar CR(13);

// One expected box. The style is a sum of the usual message box flags: 277 is 5 (Retry/Cancel) +
// 16 (error icon) + 256 (second button preselected), 293 has the question icon 32 in place of 16,
// and a plain 16 or 32 leaves only OK.
struct BoxCase {
    int failureNo;
    int language;        // languageOffset
    const char* operation;
    const char* object;
    QString prompt;      // expected; failure text is "Kaputt"
    int style;
    const char* title;
};

}  // namespace

// Runs one failure of each group through the report and compares prompt, style and title. The
// failure text is the same throughout, so differences between the boxes come from the number, the
// language and the names alone.
TEST(ErrorReport, ChoosesBoxByFailureNumber)
{
    const QString t = QStringLiteral("Kaputt");
    const std::vector<BoxCase> cases = {
        // Not found: the object stands between the two texts; an empty name is " ... ".
        {53, 0, "Laden", "", QString::fromUtf8("Datei  ...  nicht gefunden!"), 277, "Fehler"},
        {53, 3000, "Loading", "/d/a.DAT", QStringLiteral("File /d/a.DAT not found!"), 277, "Error"},
        // Device and medium failures: long prompt, Retry/Cancel with Cancel preselected.
        {61, 0, "Speichern", "C:\\a.DAT", QStringLiteral("Fehler beim Speichern von C:\\a.DAT.") + CR + t + "!", 277, "Fehler"},
        {57, 3000, "Saving", "x", QStringLiteral("Error while Saving of x.") + CR + t + "!", 277, "Error"},
        {52, 0, "Laden", "", QStringLiteral("Fehler beim Laden von  ... .") + CR + t + "!", 277, "Fehler"},
        // Already open / exists: question icon.
        {55, 3000, "Opening", "", QStringLiteral("Error while Opening of  ... .") + CR + t + "!", 293, "Error"},
        {58, 0, "Speichern", "b", QStringLiteral("Fehler beim Speichern von b.") + CR + t + "!", 293, "Fehler"},
        // Not retryable: long prompt with OK only.
        {75, 0, "Laden", "p", QStringLiteral("Fehler beim Laden von p.") + CR + t + "!", 16, "Fehler"},
        {31037, 0, "Laden", "p", QStringLiteral("Fehler beim Laden von p.") + CR + t + "!", 16, "Fehler"},
        // Internal faults: the failure text, the title names the fault, in
        // the chosen language throughout.
        {9, 3000, "Loading", "p", t, 16, "Internal Error"},
        {5, 0, "Laden", "p", t, 16, "Interner Fehler"},
        {59, 0, "", "", t, 16, "Interner Fehler"},
        // Permission denied: the operation and the file, retryable.
        {70, 0, "Speichern", "/ro/test.dat", QStringLiteral("Fehler beim Speichern von /ro/test.dat.") + CR + t + "!", 277, "Fehler"},
        // Picture formats: question icon, OK.
        {481, 0, "Laden", "p", t, 32, "Fehler"},
        // Any other number.
        {380, 0, "Laden", "p", t, 16, "Fehler"},
        {0, 0, "Laden", "p", t, 16, "Fehler"},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.failureNo);
        languageOffset = c.language;
        // Clears the calls of the previous case, so that exactly one box is counted for this one.
        script().clear();
        // Kept in a variable, so the check at the end of the loop can tell that the " ... " shown
        // for an empty name was not written back to the caller.
        const QString object = QString::fromUtf8(c.object);
        showErrorReport(t, c.failureNo, QString::fromUtf8(c.operation), object);
        ASSERT_EQ(script().calls().size(), 1u);
        const auto& call = script().calls()[0];
        EXPECT_EQ(call.kind, ScriptedInteraction::Kind::MessageBox);
        EXPECT_EQ(call.prompt, c.prompt);
        EXPECT_EQ(call.style, c.style);
        EXPECT_EQ(call.title, QString::fromUtf8(c.title));
        EXPECT_EQ(object, QString::fromUtf8(c.object));  // the caller's name is untouched
    }
}

TEST(ErrorReport, ReturnsTheAnswerOfTheBox)
{
    // 4 is the Retry button and 2 is Cancel; they answer the next two boxes in this order.
    script().pushAll({4, 2});
    EXPECT_EQ(showErrorReport(QStringLiteral("voll"), 61, resText(3610), QStringLiteral("a")), ErrorReportResult::Retry);
    EXPECT_EQ(showErrorReport(QStringLiteral("voll"), 61, resText(3610), QStringLiteral("a")), ErrorReportResult::Cancel);
    // Nobody answers an OK box: OK.
    EXPECT_EQ(showErrorReport(QStringLiteral("x"), 380, QString(), QString()), ErrorReportResult::Ok);
}

TEST(ErrorReport, FailureOverloadNamesTheFailuresObject)
{
    // The object comes from the failure itself, not from an argument. Its text "fehlt" does not
    // show up, since the box for a missing file is built from the file name alone.
    showErrorReport(Failure(FailureNo::FileNotFound, QStringLiteral("fehlt"), QStringLiteral("/t/r.dat")), resText(3600));
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].prompt, QStringLiteral("Datei /t/r.dat nicht gefunden!"));
}

TEST(ErrorReport, MissingTextsLeaveThePlainFailureText)
{
    languageOffset = 6000;  // a language the table does not hold
    showErrorReport(QStringLiteral("voll"), 61, QStringLiteral("op"), QStringLiteral("f"));
    showErrorReport(QStringLiteral("weg"), 53, QStringLiteral("op"), QStringLiteral("f"));
    showErrorReport(QStringLiteral("intern"), 51, QStringLiteral("op"), QStringLiteral("f"));
    ASSERT_EQ(script().calls().size(), 3u);
    EXPECT_EQ(script().calls()[0].prompt, QStringLiteral("voll"));
    // The missing texts change only the wording: the buttons and the icon still follow from the
    // failure number.
    EXPECT_EQ(script().calls()[0].style, 277);
    EXPECT_EQ(script().calls()[1].prompt, QStringLiteral("weg"));
    // Without a text for it, the title falls back to the plain German word.
    EXPECT_EQ(script().calls()[2].title, QStringLiteral("Fehler"));
}

TEST(ErrorReport, CleansUpBeforeAskingInOrderAndSurvivesFailingHooks)
{
    // Declared before the hooks, which refer to it, so they are released before it is destroyed.
    std::vector<std::string> ran;
    auto endBusy = onErrorReport(ReportCleanup::EndBusy, [&] {
        // The script has recorded no call as long as the box has not been asked, so "busy-late"
        // would show a hook that ran too late.
        ran.push_back(script().calls().empty() ? "busy" : "busy-late");
        // A failing hook must neither stop the hooks after it nor keep the box from appearing.
        throw Failure(5, QStringLiteral("hook broken"));
    });
    auto files = onErrorReport(ReportCleanup::CloseFiles, [&] { ran.push_back("files"); });
    auto arrow = onErrorReport(ReportCleanup::ArrowPointer, [&] {
        // "cursor-left" would mean that an override cursor was still set when this hook ran; the
        // report has to remove them first.
        ran.push_back(QGuiApplication::overrideCursor() ? "cursor-left" : "arrow");
    });
    // Set twice because Qt keeps override cursors on a stack: a single restore would leave the
    // second wait cursor in place.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));

    showErrorReport(QStringLiteral("x"), 380, QString(), QString());
    // The order follows the clean-up stage and not the registration, in which "files" came before
    // "arrow".
    EXPECT_EQ(ran, (std::vector<std::string>{"busy", "arrow", "files"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A released hook is not called again.
    files.reset();
    ran.clear();
    script().clear();
    {
        auto scoped = onErrorReport(ReportCleanup::CloseFiles, [&] { ran.push_back("scoped"); });
    }
    showErrorReport(QStringLiteral("x"), 380, QString(), QString());
    EXPECT_EQ(ran, (std::vector<std::string>{"busy", "arrow"}));
}

TEST(RetryHelpers, RetryRepeatsTheStepOtherAnswersAbandon)
{
    // Two failures answered with Retry, then the step succeeds.
    int attempts = 0;
    script().pushAll({4, 4});
    EXPECT_TRUE(runWithRetry(3610, QStringLiteral("/d/t.dat"), [&] {
        // Throws on attempts 1 and 2 and passes on the third, which matches the two Retry answers
        // above.
        if (++attempts < 3)
            throw Failure(FailureNo::DiskFull, QStringLiteral("voll"));
    }));
    EXPECT_EQ(attempts, 3);
    ASSERT_EQ(script().calls().size(), 2u);
    // The failure's text comes from the string table in the chosen language.
    EXPECT_EQ(script().calls()[0].prompt,
              QStringLiteral("Fehler beim Speichern von /d/t.dat.") + CR + QString::fromUtf8("Datenträger voll!"));

    // Cancel abandons after one attempt.
    script().clear();
    attempts = 0;
    script().push(2);
    // Cancel ends the loop, so the step has run once and the caller learns from false that it was
    // not done.
    EXPECT_FALSE(runWithRetry(3610, QString(), [&] { ++attempts; throw Failure(61, QStringLiteral("voll")); }));
    EXPECT_EQ(attempts, 1);

    // A box with OK only abandons too.
    script().clear();
    // Failure 75 offers no Retry. The unanswered box returns OK, which is not a reason to repeat
    // the step.
    EXPECT_FALSE(runWithRetry(3600, QString(), [] { throw Failure(75, QStringLiteral("Pfad")); }));
    EXPECT_EQ(script().calls().size(), 1u);

    // A step that works asks nothing.
    script().clear();
    EXPECT_TRUE(runWithRetry(3600, QString(), [] {}));
    EXPECT_TRUE(script().calls().empty());
}

TEST(RetryHelpers, ForeignExceptionsAreReportedAsInternalErrors)
{
    // An exception that is not a Failure must not escape the helper. Its what() text goes into the
    // prompt in brackets, and the unanswered box abandons the step.
    EXPECT_FALSE(runWithRetry(3600, QString(), [] { throw std::runtime_error("index out of range"); }));
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].prompt, QStringLiteral("Interner Fehler (index out of range)"));
    EXPECT_EQ(script().calls()[0].title, QStringLiteral("Interner Fehler"));
}

// runStep separates what runWithRetry reports as a single false: a step the user passes over
// (Skipped) and a command the user gives up (Abandoned).
TEST(RetryHelpers, RunStepTellsSkipFromAbandon)
{
    int attempts = 0;
    auto failingTwice = [&] {
        if (++attempts <= 2)
            throw Failure(FailureNo::FileNotFound, QStringLiteral("fehlt"));
    };
    // Only one answer is queued for two failures. The second box therefore gets the default
    // answer, and the third attempt, which would have succeeded, is never made.
    script().pushAll({4});
    // Retry, then the unanswered Retry/Cancel box answers Cancel.
    EXPECT_EQ(runStep(3600, QStringLiteral("f"), failingTwice), StepOutcome::Abandoned);
    EXPECT_EQ(attempts, 2);

    attempts = 0;
    script().clear();
    script().pushAll({4});
    // Fails on the first attempt only, so a single Retry leads to Done.
    EXPECT_EQ(runStep(3600, QStringLiteral("f"), [&] { if (++attempts == 1) throw Failure(61, QStringLiteral("v")); }),
              StepOutcome::Done);

    script().clear();
    // The button numbers are the usual ones: OK (1) and Ignore (5) skip the step, Cancel (2) and
    // Abort (3) abandon. Each answer is used up by the next call, so the script needs no clearing
    // in between.
    script().push(1);
    EXPECT_EQ(runStep(3600, QString(), [] { throw Failure(380, QStringLiteral("x")); }), StepOutcome::Skipped);
    script().push(5);
    EXPECT_EQ(runStep(3600, QString(), [] { throw Failure(61, QStringLiteral("x")); }), StepOutcome::Skipped);
    script().push(2);
    EXPECT_EQ(runStep(3600, QString(), [] { throw Failure(61, QStringLiteral("x")); }), StepOutcome::Abandoned);
    script().push(3);
    EXPECT_EQ(runStep(3600, QString(), [] { throw Failure(61, QStringLiteral("x")); }), StepOutcome::Abandoned);
}

TEST(ErrorReport, ClosesEveryNumberedFileMapOutlinesIncluded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    // Append, because opening for writing alone would truncate the file each time; here three
    // numbers share one path.
    for (int no : {3, mapOutlineFileA, mapOutlineFileB})
        openFileNumber(no, path, QIODevice::WriteOnly | QIODevice::Append);
    // The test registers no clean-up hook of its own, so the files have to be closed by the report
    // without its help.
    showErrorReport(QStringLiteral("x"), 61, QStringLiteral("Speichern"), path);
    for (int no : {3, mapOutlineFileA, mapOutlineFileB})
        EXPECT_FALSE(isFileNumberOpen(no)) << no;
}
