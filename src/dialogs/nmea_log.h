// A text file of NMEA 0183 sentences as a GPS receiver records them: its
// lines, and its RMC sentences (recommended minimum navigation data) decoded
// into fixes. Bad sentences are skipped and counted, never fatal.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace crv {

// A line is shown with at most this many characters.
constexpr int nmeaLineShownLength = 2000;

// One line of the file: where its bytes lie.
struct NmeaLineSpan {
    int64_t offset = 0;
    int32_t length = 0;   // without its end
};

// Splits the bytes into lines: a line ends at CR LF, CR or LF; a last line
// without an end counts, an end at the very end makes no empty line.
std::vector<NmeaLineSpan> splitNmeaLines(const QByteArray& bytes);

// One decoded RMC sentence.
struct RmcFix {
    int line = 0;          // 0-based line of the file
    float lon = 0;         // degrees, west positive
    float lat = 0;         // degrees, north positive
    float speed = 0;       // over ground, kn
    float course = 0;      // over ground, degrees
    float variation = 0;   // magnetic, degrees, east negative
    double utc = 0;        // date and time in whole seconds (day count form)
};

enum class RmcStatus { Fix, BadChecksum, NoFix, Unreadable };

// Decodes an RMC sentence (the line as read). A sentence with "*hh" must
// match its checksum; one without is taken. Status V is no fix. Fractions of
// a second are dropped.
RmcStatus decodeRmc(const char* text, int length, RmcFix& fix);
RmcStatus decodeRmc(const QByteArray& line, RmcFix& fix);

// True when characters 4 to 6 of the line are "RMC" in any case.
bool isRmcLine(const char* text, int length);

struct NmeaLog {
    QString path;
    QByteArray bytes;
    std::vector<NmeaLineSpan> lines;
    std::vector<RmcFix> fixes;
    int badChecksum = 0;
    int noFix = 0;
    int unreadable = 0;

    // The line as shown: at most nmeaLineShownLength characters, control
    // characters as blanks.
    QString lineText(int line) const;
    QString talker(int line) const;      // characters 2 and 3
    QString sentenceId(int line) const;  // characters 4 to 6
};

// Reads the file and decodes its RMC sentences. False when it cannot be
// read (`error` says why); the log is then empty.
bool readNmeaLog(const QString& path, NmeaLog& log, QString* error = nullptr);
// The same on bytes already in hand.
void parseNmeaLog(QByteArray bytes, NmeaLog& log);

// "$" + body + "*hh" with the body's checksum and no line end.
QByteArray nmeaSentence(const QByteArray& body);

// A fix's date and time as the table shows it (the locale's general date).
QString fixTimeText(double utc);

}  // namespace crv
