// The header's binary form and the document lock.
#include "core/failure.h"
#include "core/module1.h"
#include "core/settings_records.h"
#include "trip/document_lock.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>

using namespace crv;

namespace {
// The description's en dash exists in CP1252 but not in Latin-1, so a writer that fell back to
// Latin-1 would fail the round trip.
DocumentHeader fullHeader()
{
    DocumentHeader h;
    h.count = 1234;
    h.title = QString::fromUtf8("Ostsee, Sommer \"24\"");
    h.description = QString::fromUtf8("Kiel – Göteborg");
    h.filePath = QStringLiteral("/home/u/trips/ostsee.dat");
    h.linkedPath = QStringLiteral("$$(AppPathTD)$$/fp/ostsee.fpl");
    h.modified = true;
    h.openMode = -202.0f;
    h.fuelUnit = QStringLiteral("m3");
    h.speedUnit = QStringLiteral("km/h");
    h.distUnit = QStringLiteral("km");
    h.density = 0.991f;
    h.spare = -7;
    // The widths run from -1500 over 0 (i = 15) to 1500 and all differ, so a lost sign or a
    // shifted column shows up in the comparison.
    for (int i = 0; i < 31; ++i)
        h.colWidths[size_t(i)] = int16_t(i * 100 - 1500);
    h.lockFileNo = 201;
    return h;
}
}  // namespace

TEST(DocumentHeaderIo, RoundTripsEveryFieldAndHasTheStoredSize)
{
    // Each text length takes two bytes even when the text is empty: 77 + 7 * 2 = 91.
    RecordWriter empty;
    writeDocumentHeader(empty, DocumentHeader{});
    EXPECT_EQ(empty.size(), 91);   // 77 fixed bytes + 7 text lengths

    DocumentHeader h = fullHeader();
    RecordWriter w;
    writeDocumentHeader(w, h);
    RecordReader r(w.data(), QStringLiteral("mem"));
    DocumentHeader back = readDocumentHeader(r);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(back, h);
    // The bit patterns must match, which is stricter than float equality, where 0.0 and -0.0 count
    // as equal.
    uint32_t a, b;
    std::memcpy(&a, &h.density, 4);
    std::memcpy(&b, &back.density, 4);
    EXPECT_EQ(a, b);

    // Byte layout: count first, then the title's length.
    EXPECT_EQ(uint8_t(w.data()[0]), 1234 & 0xFF);
    // 1234 is 0x04D2, so the low byte 0xD2 comes first and 0x04 second.
    EXPECT_EQ(uint8_t(w.data()[1]), 1234 >> 8);
    // The length counts CP1252 bytes. The title has 19 of them, so the low byte of the length is
    // enough to compare.
    EXPECT_EQ(uint8_t(w.data()[2]), toCp1252(h.title).size());
    // The lock number is the last byte.
    EXPECT_EQ(uint8_t(w.data().back()), 201);
}

TEST(DocumentHeaderIo, ShortOrBadRecordsFail)
{
    RecordWriter w;
    writeDocumentHeader(w, fullHeader());
    // The cuts leave nothing, half of the count, the first byte of the title's text, and
    // everything except the final lock number.
    for (qsizetype cut : {qsizetype(0), qsizetype(1), qsizetype(5), w.size() - 1}) {
        RecordReader r(w.data().left(cut), QStringLiteral("cut"));
        EXPECT_THROW(readDocumentHeader(r), Failure) << cut;
    }
    QByteArray bad = w.data();
    // Both length bytes at 0xFF give -1 as a signed 16-bit number.
    bad[2] = char(0xFF);   // title length becomes negative
    bad[3] = char(0xFF);
    RecordReader r(bad, QStringLiteral("bad"));
    EXPECT_THROW(readDocumentHeader(r), Failure);
}

class DocumentLockTest : public ::testing::Test {
protected:
    // Runs before dir is destroyed, so no lock outlives its test or is still held when the
    // temporary directory is deleted.
    void TearDown() override { releaseAllDocumentLocks(); }
    QString makeFile(const QString& name, const QByteArray& content = "x\r\n")
    {
        QString p = dir.filePath(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return p;
    }
    QTemporaryDir dir;
};

TEST_F(DocumentLockTest, LockIsExclusiveUntilReleased)
{
    QString p = makeFile(QStringLiteral("a.dat"));
    uint8_t no = lockDocumentFile(p);
    EXPECT_NE(no, 0);
    EXPECT_NE(no, 23);
    EXPECT_TRUE(isDocumentLockHeld(no));
    EXPECT_EQ(documentLockPath(no), p);
    EXPECT_TRUE(isFileLockedByOther(p));

    // A second holder is refused, even inside this program.
    try {
        lockDocumentFile(p);
        FAIL() << "second lock was granted";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), FailureNo::PermissionDenied);
    }

    // Reading the file through another descriptor keeps the lock.
    {
        // With POSIX record locks, closing any descriptor of a file drops the process's locks on
        // it. Opening and closing the file here catches a lock that would be lost that way.
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("x\r\n"));
    }
    EXPECT_TRUE(isFileLockedByOther(p));

    releaseDocumentLock(no);
    // The number is passed by reference and set to 0, so the caller keeps no stale lock number.
    EXPECT_EQ(no, 0);
    EXPECT_FALSE(isFileLockedByOther(p));
    uint8_t again = lockDocumentFile(p);
    EXPECT_TRUE(isDocumentLockHeld(again));
}

TEST_F(DocumentLockTest, MissingFileAndUnknownNumbers)
{
    try {
        lockDocumentFile(dir.filePath(QStringLiteral("none.dat")));
        FAIL();
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), FailureNo::FileNotFound);
    }
    uint8_t n = 0;
    releaseDocumentLock(n);   // harmless
    n = 77;
    releaseDocumentLock(n);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(isDocumentLockHeld(0));
    EXPECT_FALSE(isFileLockedByOther(dir.filePath(QStringLiteral("none.dat"))));
}

TEST_F(DocumentLockTest, NumbersSkipTheReservedOnes)
{
    std::vector<uint8_t> nos;
    // All thirty locks are held at once, so numbers given out in ascending order would have to
    // pass 23 and 24.
    for (int i = 0; i < 30; ++i)
        nos.push_back(lockDocumentFile(makeFile(QStringLiteral("f%1.dat").arg(i))));
    for (uint8_t n : nos) {
        EXPECT_NE(n, 23);
        EXPECT_NE(n, 24);
    }
    // Sorting puts equal numbers side by side, so finding no adjacent pair proves that all thirty
    // differ.
    std::sort(nos.begin(), nos.end());
    EXPECT_EQ(std::adjacent_find(nos.begin(), nos.end()), nos.end());
}
