// Draws the generated land, inner waters, relief dots, rivers and borders
// into a picture for a look by eye, west on the left; the picture is saved as
// world.png only when CRV_SHOT_DIR names a folder to write it to.
#include "data_folder.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

using namespace crvtest;

namespace {

// Longitude counts positive to the west here, so 180 lands on the left edge and -180 on the right.
// With k = 5, longitude 90 and latitude 45 give pixel (450, 225).
QPointF px(const crv::GeoPoint& p, double k)
{
    return QPointF((180.0 - p.lon) * k, (90.0 - p.lat) * k);
}

}  // namespace

TEST(WorldPicture, DrawsTheGeneratedMap)
{
    const double k = 5;
    QImage img(int(360 * k), int(180 * k), QImage::Format_RGB32);
    img.fill(QColor(190, 244, 254));
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing, false);

    crv::RecordReader rr(readDataFile("wrc5ex"));
    auto relief = crv::readRelief(rr);
    const QColor bandColours[6] = {QColor(1, 152, 224), QColor(1, 170, 252), QColor(48, 187, 254),
                                   QColor(92, 202, 254), QColor(122, 211, 254), QColor(167, 225, 254)};
    // The entry at index 0 is left out. Bands go from 5 down to 0, so where dots share a pixel the
    // lower band's colour stays on top.
    for (size_t r = 1; r < relief.size(); ++r)
        for (int b = 5; b >= 0; --b) {
            const auto& band = relief[r].bands[size_t(b)];
            g.setPen(bandColours[b]);
            // Points count from 1 up to and including count, and every second one is drawn: a
            // count of 5 draws 1, 3 and 5.
            for (int32_t i = 1; i <= band.count; i += 2)
                g.drawPoint(px(band.points.at(i), k));
        }

    auto fill = [&](const std::vector<OutlinePart>& parts, QColor water, QColor land) {
        // Parts are painted in list order, so an island shows only if it comes after the water
        // around it.
        for (const OutlinePart& p : parts) {
            QPolygonF poly;
            for (const auto& pt : p.points)
                poly << px(pt, k);
            g.setPen(Qt::NoPen);
            g.setBrush(p.island ? land : water);
            g.drawPolygon(poly, Qt::OddEvenFill);
        }
    };
    const QColor land(200, 180, 120);
    // Both colours are land, so the island flag changes nothing in this pass; the waters must
    // follow it, or the land would cover them.
    fill(loadOutlines("wclR", "wcl5ex", false), land, land);
    fill(loadOutlines("wlR", "wl5ex", true), QColor(40, 90, 220), land);

    auto lines = [&](const QString& name, QColor colour) {
        crv::RecordReader r(readDataFile(name));
        auto set = crv::readLineFeatureSet(r);
        g.setPen(QPen(colour, 1));
        for (const auto& f : set.features.items)
            for (const auto& part : f.parts.items) {
                QPolygonF pl;
                // Both bounds are inclusive, and the same index reads lats, so the two arrays must
                // share their range.
                for (int32_t i = part.lons.lowerBound; i <= part.lons.upperBound(); ++i)
                    pl << px({part.lons.at(i), part.lats.at(i)}, k);
                g.drawPolyline(pl);
            }
    };
    lines("wr4ex", QColor(0, 0, 255));
    lines("wbex", QColor(183, 94, 81));
    // Painting has to end before the image is saved.
    g.end();
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(img.save(QDir(dir).filePath(QStringLiteral("world.png"))));
    }
}
