// The one failure type of the program. Core code throws it; command handlers
// catch it and hand it to the error report. The number follows the classic
// run-time numbering that the error report groups on (53 file not found,
// 61 disk full, 70 permission denied, ...).
#pragma once

#include <QString>
#include <exception>
#include <string>

namespace crv {

namespace FailureNo {
constexpr int InvalidCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int InternalError = 51;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int BadFileMode = 54;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIoError = 57;
constexpr int FileAlreadyExists = 58;
constexpr int BadRecordLength = 59;
constexpr int DiskFull = 61;
constexpr int InputPastEndOfFile = 62;
constexpr int TooManyFiles = 67;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int RenameAcrossDrives = 74;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidPropertyValue = 380;
constexpr int InvalidPicture = 481;
constexpr int SaveToFileError = 31036;
constexpr int LoadFromFileError = 31037;
}  // namespace FailureNo

class Failure : public std::exception {
public:
    Failure(int number, QString text, QString object = {})
        : number_(number), text_(std::move(text)), object_(std::move(object)),
          what_(text_.toStdString()) {}

    int number() const { return number_; }
    const QString& text() const { return text_; }
    // A text already written for the user in the chosen language (the error
    // report shows it as it is); other texts are the program's own and the
    // report shows the failure number's text from the string table instead.
    Failure& textForUser()
    {
        forUser_ = true;
        return *this;
    }
    bool hasTextForUser() const { return forUser_; }
    // The file or object concerned; may be empty.
    const QString& object() const { return object_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    QString text_;
    QString object_;
    std::string what_;
    bool forUser_ = false;
};

// The text the user reads for a failure, in the chosen language: the
// failure's own text when it was written for the user, else the string
// table's text for its number; `fallback` for a number the table lacks.
QString failureTextForUser(int number, const QString& fallback);
QString failureTextForUser(const Failure& failure);

// Maps a C errno value to the failure numbering, with a readable text.
Failure failureFromErrno(int err, const QString& object = {});

}  // namespace crv
