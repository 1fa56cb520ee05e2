// litmap.bmp: 906 x 455 pixels whose top-left 902 x 451 show the whole world
// at scale 451 (x = 451 - 451/180 * lon west positive, y = 225.5 - 451/180 *
// lat), central meridian 0, drawn as the flat map draws it: the sea box, the
// land parts filled and their shore runs outlined, then the inner waters
// that pass the renderer's size test at this scale (parts spanning more than
// 600 points), islands in them in the land colour. The program draws this
// picture anew in the user's colours when they change; these are the
// delivered screen colours.
#include "litmap.h"

#include "output.h"

#include "map/map_records.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <stdexcept>

namespace mkdata {

namespace {

const QColor BackColour(192, 192, 192);
const QColor SeaColour(190, 244, 254);
const QColor LandColour(250, 240, 200);
const QColor CoastColour(120, 100, 60);
constexpr double Scale = 451;

QByteArray readOutput(const QString& outDir, const char* name)
{
    QFile f(QDir(outDir).filePath(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("cannot read %1").arg(f.fileName()).toStdString());
    return f.readAll();
}

QPoint project(const crv::GeoPoint& p)
{
    const double k = Scale / 180.0;
    return QPoint(int(std::nearbyint(Scale - p.lon * k)), int(std::nearbyint(Scale / 2 - p.lat * k)));
}

void drawOutlines(QPainter& g, const QString& outDir, const char* index, const char* points, bool lakes)
{
    crv::RecordReader ri(readOutput(outDir, index), index);
    const auto records = crv::readCoastIndex(ri);
    crv::RecordReader rp(readOutput(outDir, points), points);
    const auto pts = crv::readPointFile(rp);
    crv::checkCoastIndexPoints(records, int64_t(pts.size()), lakes, index);
    for (const auto& rec : records)
        for (const auto& part : rec.parts.items) {
            const int n = part.firstPoints.count();
            if (n == 0)
                continue;
            if (lakes && part.lastPoints.items.back() - part.firstPoints.items.front() <= 600)
                continue;  // too small for this scale
            bool island = false;
            QPolygon poly;
            std::vector<QPolygon> shores;
            for (int j = 0; j < n; ++j) {
                int32_t first = part.firstPoints.items[size_t(j)];
                const int32_t last = part.lastPoints.items[size_t(j)];
                if (first < 0) {
                    island = true;
                    first = -first;
                }
                if (last <= first)
                    continue;
                QPolygon run;
                for (int32_t k = first; k <= last; ++k)
                    run << project(pts[size_t(k - 1)]);
                poly << run;
                if (part.cutFlags.items[size_t(j)] == 0)
                    shores.push_back(run);
            }
            const QColor fill = lakes && !island ? SeaColour : LandColour;
            g.setPen(fill);
            g.setBrush(fill);
            g.drawPolygon(poly, Qt::OddEvenFill);
            g.setPen(CoastColour);
            for (const QPolygon& s : shores)
                g.drawPolyline(s);
        }
}

}  // namespace

void writeLitmapPicture(const QString& outDir)
{
    QImage img(906, 455, QImage::Format_RGB32);
    img.fill(BackColour);
    {
        QPainter g(&img);
        g.setRenderHint(QPainter::Antialiasing, false);
        g.fillRect(QRect(0, 0, 902, 451), SeaColour);
        drawOutlines(g, outDir, "wclR", "wcl5ex", false);
        drawOutlines(g, outDir, "wlR", "wl5ex", true);
    }
    QByteArray bmp;
    QBuffer buf(&bmp);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "BMP"))
        throw std::runtime_error("cannot encode litmap.bmp");
    writeOutputFile(outDir, "litmap.bmp", bmp);
}

}  // namespace mkdata
