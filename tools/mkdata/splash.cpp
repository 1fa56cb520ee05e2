// bm.jpg: the splash window's picture (291 x 280 pixels, the window's size):
// the globe seen from above the North Atlantic on a dark ground, land and
// lakes from the slow globe's coast list. The window writes the product name
// over its upper part in white.
#include "splash.h"

#include "output.h"

#include "map/map_records.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <stdexcept>

namespace mkdata {

void writeSplashPicture(const QString& outDir)
{
    QFile f(QDir(outDir).filePath("wclsph3"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read wclsph3 for the splash picture");
    crv::RecordReader r(f.readAll(), "wclsph3");
    const crv::StoredPointList list = crv::readGlobeList(r);

    const int w = 291, h = 280;
    const double radius = 118, cx = w / 2.0, cy = h / 2.0 + 22;
    const double lon0 = -15 * M_PI / 180, lat0 = 35 * M_PI / 180;  // east positive
    QImage img(w, h, QImage::Format_RGB32);
    QPainter g(&img);
    QLinearGradient ground(0, 0, 0, h);
    ground.setColorAt(0, QColor(8, 16, 48));
    ground.setColorAt(1, QColor(0, 0, 0));
    g.fillRect(img.rect(), ground);
    g.setRenderHint(QPainter::Antialiasing);
    QRadialGradient sea(cx - 30, cy - 40, radius * 1.3);
    sea.setColorAt(0, QColor(40, 110, 190));
    sea.setColorAt(1, QColor(10, 40, 100));
    g.setPen(Qt::NoPen);
    g.setBrush(sea);
    g.drawEllipse(QPointF(cx, cy), radius, radius);

    auto project = [&](const crv::GeoPoint& p) {
        const double lon = -p.lon * M_PI / 180, lat = p.lat * M_PI / 180;
        double x = std::cos(lat) * std::sin(lon - lon0);
        double y = std::cos(lat0) * std::sin(lat) - std::sin(lat0) * std::cos(lat) * std::cos(lon - lon0);
        const double z = std::sin(lat0) * std::sin(lat) + std::cos(lat0) * std::cos(lat) * std::cos(lon - lon0);
        if (z < 0) {  // behind the globe: onto the rim
            const double len = std::hypot(x, y);
            if (len > 0) {
                x /= len;
                y /= len;
            }
        }
        return std::pair{QPointF(cx + radius * x, cy - radius * y), z >= 0};
    };
    QPolygonF poly;
    bool anyVisible = false;
    for (int32_t i = 0; i <= list.count; ++i) {
        const crv::GeoPoint& p = list.points.at(i);
        if (p.lon > 800) {
            // Land parts, and the lakes large enough to show at this size.
            double area = 0;
            for (qsizetype k = 0; k < poly.size(); ++k) {
                const QPointF& a = poly[k];
                const QPointF& b = poly[(k + 1) % poly.size()];
                area += a.x() * b.y() - b.x() * a.y();
            }
            if ((p.lon == 999 || (p.lon == 997 && std::fabs(area) / 2 > 12)) && anyVisible && poly.size() > 2) {
                // Outlined in the fill colour, so that neighbouring cells meet without a seam.
                const QColor c = p.lon == 999 ? QColor(96, 140, 80) : QColor(30, 90, 170);
                g.setPen(QPen(c, 1));
                g.setBrush(c);
                g.drawPolygon(poly);
            }
            poly.clear();
            anyVisible = false;
            continue;
        }
        auto [pt, visible] = project(p);
        poly << pt;
        anyVisible |= visible;
    }
    // A thin light rim.
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(QColor(140, 190, 255, 160), 1.5));
    g.drawEllipse(QPointF(cx, cy), radius, radius);
    g.end();

    QByteArray jpg;
    QBuffer buf(&jpg);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "JPG", 90))
        throw std::runtime_error("cannot encode bm.jpg");
    writeOutputFile(outDir, "bm.jpg", jpg);
}

}  // namespace mkdata
