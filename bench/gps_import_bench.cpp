// The GPS import opening a one-day log recorded at 1 Hz: 86400 RMC sentences
// among 350000 lines (GGA, GSA, VTG and GSV sentences, AIS lines, comment
// lines), with the dialog's two tables made ready to show. Its floor is
// reading the same file and splitting its lines, timed in turn with it (the
// median of 9 runs each). Limits: 2 x the floor and 1 s. The last line is
// "ratio: R", R = opening / floor; the exit status is 1 when a limit is not
// met.
#include "bench_support.h"
#include "dialogs/gps_import.h"
#include "dialogs/nmea_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using namespace crv;

namespace {

QByteArray withChecksum(const QByteArray& body)
{
    return nmeaSentence(body) + "\r\n";
}

QByteArray twoDigits(int v)
{
    return QByteArray::number(v).rightJustified(2, '0');
}

// The log: 80 comment lines, then per second RMC, GGA, GSA or VTG and GSV,
// and an AIS line every 20 seconds: 80 + 4 x 86400 + 4320 = 350000 lines.
QByteArray oneDayLog()
{
    QByteArray out;
    out.reserve(30 * 1024 * 1024);
    for (int i = 0; i < 80; ++i)
        out += "# receiver log, one day at 1 Hz, values made up for the benchmark, line " + QByteArray::number(i) +
               "\r\n";
    double lat = 53.5, lon = 8.5;
    for (int s = 0; s < 86400; ++s) {
        const QByteArray time = twoDigits(s / 3600) + twoDigits(s / 60 % 60) + twoDigits(s % 60) + ".00";
        lat += 0.0000461;
        lon -= 0.0000553;
        const int latDeg = int(lat), lonDeg = int(lon);
        const QByteArray latText = twoDigits(latDeg) + QByteArray::number((lat - latDeg) * 60, 'f', 5).rightJustified(8, '0');
        const QByteArray lonText = QByteArray::number(lonDeg).rightJustified(3, '0') +
                                   QByteArray::number((lon - lonDeg) * 60, 'f', 5).rightJustified(8, '0');
        out += withChecksum("GPRMC," + time + ",A," + latText + ",N," + lonText + ",E,12.4,301.7,150326,1.2,E,A");
        out += withChecksum("GPGGA," + time + "," + latText + ",N," + lonText + ",E,1,09,0.9,12.3,M,46.9,M,,");
        out += s % 2 ? withChecksum("GPGSA,A,3,04,05,09,12,24,25,29,31,,,,,1.8,0.9,1.5")
                     : withChecksum("GPVTG,301.7,T,300.5,M,12.4,N,23.0,K,A");
        out += withChecksum("GPGSV,3,1,11,04,63,137,42,05,61,098,40,09,59,290,38,12,54,157,41");
        if (s % 20 == 0)
            out += "!AIVDM,1,1,,A,13aGmP0P00PD;88MD5MTDww@2<0L,0*23\r\n";
    }
    return out;
}

// The floor: the file's bytes read and its lines split, nothing decoded.
size_t readAndSplit(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = f.readAll();
    std::vector<std::pair<qsizetype, int>> lines;
    lines.reserve(size_t(bytes.size() / 48 + 1));
    const char* d = bytes.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (d[i] != '\r' && d[i] != '\n')
            continue;
        lines.emplace_back(start, int(i - start));
        if (d[i] == '\r' && i + 1 < bytes.size() && d[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.emplace_back(start, int(bytes.size() - start));
    return lines.size();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("day.nmea"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(oneDayLog()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    size_t floorLines = 0;
    NmeaLog log;
    NmeaLinesModel lines;
    RmcFixModel fixes;
    QString shown;
    crvbench::Step floorStep{{}, [&] { floorLines = readAndSplit(path); }, {}};
    crvbench::Step openStep{{}, [&] {
                                lines.setLog(nullptr);
                                fixes.setLog(nullptr);
                                readNmeaLog(path, log);
                                lines.setLog(&log);
                                fixes.setLog(&log);
                                // The rows a first screen shows.
                                for (int r = 0; r < 40; ++r) {
                                    shown = lines.data(lines.index(r, 0)).toString();
                                    for (int c = 0; c < 8; ++c)
                                        shown = fixes.data(fixes.index(r, c)).toString();
                                }
                            },
                            {}};
    crvbench::runInTurn({&floorStep, &openStep}, 9, 2);

    const double floorMs = crvbench::median(floorStep.times);
    const double openMs = crvbench::median(openStep.times);
    std::printf("file: %lld bytes, %zu lines (floor), %zu lines, %zu fixes, skipped %d/%d/%d\n",
                qlonglong(QFileInfo(path).size()), floorLines, log.lines.size(), log.fixes.size(), log.badChecksum,
                log.noFix, log.unreadable);
    std::printf("open into the tables: %.2f ms (limit 1000 ms)\n", openMs);
    std::printf("floor, read and split: %.2f ms\n", floorMs);
    const double ratio = floorMs > 0 ? openMs / floorMs : 0;
    std::printf("ratio: %.2f\n", ratio);
    return log.fixes.size() == 86400 && log.lines.size() == 350000 && ratio <= 2.0 && openMs <= 1000 ? 0 : 1;
}
