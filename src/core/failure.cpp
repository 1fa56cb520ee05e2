/*
 * Turns failure numbers into texts for the user and C errno values into Failure objects. A Failure
 * built here from errno carries the system's own message, which is not marked as written for the
 * user, so failureTextForUser prefers the string table's text for its number and keeps the system
 * message as the fallback.
 */
#include "core/failure.h"

#include "core/strings.h"

#include <cerrno>
#include <cstring>

namespace crv {

namespace {

// Failure numbers and the string-table ids of their texts.
constexpr struct {
    int number;
    int textId;
} failureTexts[] = {
    {FailureNo::InvalidCall, 3940}, {FailureNo::Overflow, 3941}, {FailureNo::OutOfMemory, 3942},
    {FailureNo::SubscriptOutOfRange, 3943}, {FailureNo::DivisionByZero, 3944}, {FailureNo::TypeMismatch, 3945},
    {FailureNo::InternalError, 3946}, {FailureNo::BadFileNameOrNumber, 3947}, {FailureNo::FileNotFound, 3948},
    {FailureNo::BadFileMode, 3949}, {FailureNo::FileAlreadyOpen, 3950}, {FailureNo::DeviceIoError, 3951},
    {FailureNo::FileAlreadyExists, 3952}, {FailureNo::BadRecordLength, 3953}, {FailureNo::DiskFull, 3954},
    {FailureNo::InputPastEndOfFile, 3955}, {FailureNo::TooManyFiles, 3956}, {FailureNo::DeviceUnavailable, 3957},
    {FailureNo::PermissionDenied, 3958}, {FailureNo::DiskNotReady, 3959}, {FailureNo::RenameAcrossDrives, 3960},
    {FailureNo::PathFileAccessError, 3961}, {FailureNo::PathNotFound, 3962}, {FailureNo::InvalidPicture, 3963},
    {FailureNo::SaveToFileError, 3964}, {FailureNo::LoadFromFileError, 3965},
};

}  // namespace

// Two conditions must hold: the number is listed above and its text exists at the id shifted by
// languageOffset. The existence check adds the offset itself, while resText gets the bare id.
// InvalidPropertyValue (380) is not listed, so it yields the fallback.
QString failureTextForUser(int number, const QString& fallback)
{
    for (const auto& t : failureTexts)
        if (t.number == number && hasResString(t.textId + languageOffset))
            return resText(t.textId);
    return fallback;
}

QString failureTextForUser(const Failure& failure)
{
    return failure.hasTextForUser() ? failure.text() : failureTextForUser(failure.number(), failure.text());
}

Failure failureFromErrno(int err, const QString& object)
{
    // Stays in force for an errno value without a case below, such as EISDIR. Each number this
    // function can choose has an entry in failureTexts.
    int no = FailureNo::PathFileAccessError;
    switch (err) {
    case ENOENT: no = FailureNo::FileNotFound; break;
    case ENOTDIR: no = FailureNo::PathNotFound; break;
    case EACCES:
    case EPERM:
    case EROFS: no = FailureNo::PermissionDenied; break;
    case EEXIST: no = FailureNo::FileAlreadyExists; break;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: no = FailureNo::DiskFull; break;
    case EIO: no = FailureNo::DeviceIoError; break;
    case EMFILE:
    case ENFILE: no = FailureNo::TooManyFiles; break;
    case EXDEV: no = FailureNo::RenameAcrossDrives; break;
    case EBUSY:
    case EAGAIN: no = FailureNo::FileAlreadyOpen; break;
    case ENAMETOOLONG:
    case EINVAL: no = FailureNo::BadFileNameOrNumber; break;
    case ENODEV:
    case ENXIO: no = FailureNo::DeviceUnavailable; break;
    default: break;
    }
    return Failure(no, QString::fromLocal8Bit(std::strerror(err)), object);
}

}  // namespace crv
