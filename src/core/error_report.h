// The error report: the one place where a failure reaches the user. Every
// larger routine catches its own failures and hands them here with the name
// of the operation under way and of the file or object concerned; the report
// puts the interface back into a usable state (busy state off, arrow pointer,
// open files closed), asks in a message box chosen by the failure number and
// returns the button the user pressed.
#pragma once

#include "core/failure.h"

#include <QString>
#include <exception>

namespace crv {

// Answers of the report, as the standard message-box codes. The report itself
// returns only Ok, Cancel and Retry; handlers treat Abort like Cancel and
// Ignore like the answer that goes on with the next step.
namespace ErrorReportResult {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
}  // namespace ErrorReportResult

// The message box the report shows for a failure.
struct ErrorReportBox {
    QString prompt;
    int style = 0;   // message-box style flags
    QString title;
};

// Chooses prompt, style and title by the failure number. `operation` is the
// already translated name of the operation (e.g. resText(3610)); an empty
// object name is shown as " ... ".
ErrorReportBox composeErrorReport(const QString& failureText, int failureNo, const QString& operation,
                                  const QString& objectName);

// Runs the clean-up (see report_hooks.h), shows the box and returns the
// pressed button's code (ErrorReportResult).
int showErrorReport(const QString& failureText, int failureNo, const QString& operation,
                    const QString& objectName);
// The same for a caught Failure; its object() is the object name.
int showErrorReport(const Failure& failure, const QString& operation);

// Reports a caught exception of any kind: a Failure as it stands, running out
// of memory as failure 7, any other exception as internal error 51.
// `operationId` is a string id (languageOffset is added; 0 = no operation).
int reportException(std::exception_ptr failure, int operationId, const QString& objectName);

// What became of a step run by runStep.
enum class StepOutcome {
    Done,       // the step ran through (possibly after retries)
    Skipped,    // it failed and the user chose to go on with the next step (OK)
    Abandoned,  // it failed and the user cancelled
};

// Runs one step of a routine; on failure reports it and repeats the step as
// long as the user answers Retry. OK (and Ignore) skip the step, anything
// else abandons it. For the routines whose OK goes on with the next step.
template <class F>
StepOutcome runStep(int operationId, const QString& objectName, F&& step)
{
    for (;;) {
        std::exception_ptr failure;
        try {
            step();
            return StepOutcome::Done;
        } catch (...) {
            failure = std::current_exception();
        }
        const int answer = reportException(failure, operationId, objectName);
        if (answer == ErrorReportResult::Retry)
            continue;
        if (answer == ErrorReportResult::Ok || answer == ErrorReportResult::Ignore)
            return StepOutcome::Skipped;
        return StepOutcome::Abandoned;
    }
}

// The common handler: run the step, on failure report it; Retry repeats the
// step, any other answer abandons the routine. Returns true when the step ran
// through, false when the routine is to be abandoned.
template <class F>
bool runWithRetry(int operationId, const QString& objectName, F&& step)
{
    for (;;) {
        std::exception_ptr failure;
        try {
            step();
            return true;
        } catch (...) {
            failure = std::current_exception();
        }
        if (reportException(failure, operationId, objectName) != ErrorReportResult::Retry)
            return false;
    }
}

}  // namespace crv
