/*
 * Keeps open files in a table indexed by their number, which owns the QFile objects. Emptying a
 * slot destroys its QFile and thereby closes the file, so references and pointers handed out
 * earlier are invalid from then on.
 */
#include "core/file_numbers.h"

#include "core/failure.h"
#include "core/file_io.h"

#include <array>
#include <cerrno>
#include <memory>

namespace crv {

namespace {

constexpr int maxNumber = 255;

std::array<std::unique_ptr<QFile>, maxNumber + 1>& files()
{
    static std::array<std::unique_ptr<QFile>, maxNumber + 1> table;
    return table;
}

}  // namespace

QFile& openFileNumber(int number, const QString& path, QIODevice::OpenMode mode)
{
    if (number < 1 || number > maxNumber)
        throw Failure(FailureNo::BadFileNameOrNumber, QStringLiteral("Bad file name or number"), path);
    auto& slot = files()[number];
    if (slot)
        throw Failure(FailureNo::FileAlreadyOpen, QStringLiteral("File already open"), path);
    auto f = std::make_unique<QFile>(path);
    // failureOfFile trusts any nonzero errno, so a value left over from an earlier call would give
    // the wrong failure.
    errno = 0;
    if (!f->open(mode))
        throw failureOfFile(*f, path, errno);
    // The slot is filled only after a successful open, so a failed attempt leaves the number free.
    slot = std::move(f);
    return *slot;
}

QFile* fileByNumber(int number)
{
    if (number < 1 || number > maxNumber)
        return nullptr;
    return files()[number].get();
}

bool isFileNumberOpen(int number) { return fileByNumber(number) != nullptr; }

void closeFileNumber(int number)
{
    if (number >= 1 && number <= maxNumber)
        files()[number].reset();
}

// The number is not reserved; a second call before openFileNumber returns the same one.
int freeFileNumber()
{
    for (int n = 1; n <= maxNumber; ++n)
        if (n != mapOutlineFileA && n != mapOutlineFileB && !files()[n])
            return n;
    return 0;
}

void closeFiles()
{
    for (int n = 1; n <= maxNumber; ++n)
        if (n != mapOutlineFileA && n != mapOutlineFileB)
            files()[n].reset();
}

void closeAllFiles()
{
    for (auto& f : files())
        f.reset();
}

}  // namespace crv
