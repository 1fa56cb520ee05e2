#include "core/failure.h"

#include <cerrno>
#include <cstring>

namespace crv {

Failure failureFromErrno(int err, const QString& object)
{
    int no = FailureNo::PathFileAccessError;
    switch (err) {
    case ENOENT: no = FailureNo::FileNotFound; break;
    case ENOTDIR: no = FailureNo::PathNotFound; break;
    case EACCES:
    case EPERM:
    case EROFS: no = FailureNo::PermissionDenied; break;
    case EEXIST: no = FailureNo::FileAlreadyExists; break;
    case ENOSPC:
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
