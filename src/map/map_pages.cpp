// The printed pages of the flat map and of the globe.
#include "map/map_pages.h"

#include "core/failure.h"
#include "map/draw_surface.h"
#include "map/flat_overlays.h"
#include "map/flat_renderer.h"
#include "map/map_projection.h"

#include <QFont>
#include <algorithm>
#include <cmath>

namespace crv {

namespace {

void checkPage(const MapPage& page)
{
    if (!(page.factor() > 0) || page.device.width() < 1 || page.device.height() < 1)
        throw Failure(FailureNo::DivisionByZero, QStringLiteral("The map window or the page has no size"));
}

// What falls outside the printable area is cut, not drawn into the margins.
void clipToPage(QPainter& painter, const MapPage& page)
{
    painter.setClipRect(QRect(QPoint(0, 0), page.device));
}

// The map is drawn in its own area below the header band: nothing of it
// shows above the band's lower edge (a map cut only by the white band laid
// over it shows through the band's smoothed top edge as a thin line above
// the header).
void clipToMapArea(QPainter& painter, const MapPage& page, int band)
{
    painter.setClipRect(QRect(0, band, page.device.width(), std::max(0, page.device.height() - band)));
}

QFont pageFont(const MapStyle& style, double points, bool bold)
{
    QFont f(style.fontName.isEmpty() ? QStringLiteral("Arial") : style.fontName);
    f.setPointSizeF(std::max(1.0, points));
    f.setBold(bold);
    return f;
}

// The page header's one line: `head` (the trip's title and description)
// with a gap of `gap` blanks in the lead font, then `tail` (the file name)
// in the tail font, within `room` (device pixels). A line wider than its
// room first narrows its gap (to five blanks at the least), then is set
// smaller, so that the file name stays on the page and clear of the
// description.
struct HeaderLine {
    QString lead;   // the head and its gap
    QFont leadFont;
    QFont tailFont;
};

HeaderLine fitHeaderLine(DrawSurface& s, const QString& head, int gap, const QString& tail, QFont leadFont,
                         QFont tailFont, double room)
{
    const auto width = [&](const QString& lead) {
        s.setFont(leadFont);
        double w = s.textSize(lead).width();
        s.setFont(tailFont);
        w += s.textSize(tail).width();
        return w;
    };
    QString lead = head + QString(gap, QLatin1Char(' '));
    for (int blanks = gap; blanks > 5 && width(lead) > room; --blanks)
        lead.chop(1);
    for (int step = 0; step < 20 && room > 0 && width(lead) > room; ++step) {
        const double shrink = std::min(0.98, room / width(lead));
        leadFont.setPointSizeF(std::max(1.0, leadFont.pointSizeF() * shrink));
        tailFont.setPointSizeF(std::max(1.0, tailFont.pointSizeF() * shrink));
        if (leadFont.pointSizeF() <= 1.0 && tailFont.pointSizeF() <= 1.0)
            break;
    }
    return {lead, leadFont, tailFont};
}

}  // namespace

FlatPageFit flatPageFit(const MapView& screen, const MapPage& page, double title)
{
    // The band holds the title's line and its margins, at least the top
    // offset: max(top, title * 1.1 + 10 f) at the factor f.
    const double top = page.topOffset(), titleLine = title * 1.1;
    const auto band = [&](double f) { return std::max(top, titleLine + 10 * f); };
    FlatPageFit fit;
    fit.factor = page.factor();
    // The window's rows that show map: a window taller than the whole map
    // shows it at its top.
    const double rows = std::min<double>(page.window.height(), double(screen.scale) + std::min<int32_t>(0, screen.offsetY));
    const double h = page.device.height();
    if (rows > 0 && rows * fit.factor + band(fit.factor) > h) {
        const double f = std::min((h - top) / rows, (h - titleLine) / (rows + 10));
        if (f > 0) {
            fit.factor = f;
            fit.left = std::max(0.0, (page.device.width() - f * page.window.width()) / 2);
        }
    }
    fit.band = band(fit.factor);
    return fit;
}

MapView flatPageView(const MapView& screen, const FlatPageFit& fit)
{
    const double f = fit.factor;
    MapView v = screen;
    v.scale = std::max(1, roundEven(f * screen.scale));
    v.offsetX = roundEven(f * screen.offsetX + fit.left);
    v.offsetY = roundEven(f * screen.offsetY + fit.band);
    return v;
}

namespace {

struct GlobeFit {
    double scale = 1;  // page radius per window radius
    double cx = 0, cy = 0;
};

GlobeFit globePageFit(const MapView& screen, const MapPage& page)
{
    const double w = page.device.width(), h = page.device.height();
    const double W = page.window.width(), H = page.window.height();
    const double top = globePageHeader(page);
    const double areaH = std::max(1.0, h - top);
    const double R = std::max<int32_t>(1, screen.globeRadius);
    const double cx = screen.globeCenterX, cy = screen.globeCenterY;
    GlobeFit fit;
    // The window's picture fitted into the map area, and the largest globe
    // the area holds whole (with a little paper around it).
    const double windowScale = W > 0 && H > 0 ? std::min(w / W, areaH / H) : page.factor();
    const double wholeRadius = std::max(1.0, std::min(w, areaH) * 0.92 / 2);
    // The globe is printed whole, in the middle of the map area, where the
    // window shows it whole, and where the window cuts it (a narrow or
    // tiled window, a globe moved aside) as long as the page gives it at
    // least half the size the window's picture would have there; a globe
    // zoomed in further prints the window's view.
    const bool inWindow = cx - R >= -0.5 && cy - R >= -0.5 && cx + R <= W + 0.5 && cy + R <= H + 0.5;
    if (inWindow || windowScale * R <= 2 * wholeRadius) {
        fit.scale = wholeRadius / R;
        fit.cx = w / 2;
        fit.cy = top + areaH / 2;
        return fit;
    }
    fit.scale = windowScale;
    fit.cx = (w - fit.scale * W) / 2 + fit.scale * cx;
    fit.cy = top + (areaH - fit.scale * H) / 2 + fit.scale * cy;
    return fit;
}

}  // namespace

double globePageHeader(const MapPage& page) { return std::ceil(page.device.height() / 28.0); }

double globePageScale(const MapView& screen, const MapPage& page) { return globePageFit(screen, page).scale; }

MapView globePageView(const MapView& screen, const MapPage& page)
{
    const GlobeFit fit = globePageFit(screen, page);
    MapView v = screen;
    v.globeRadius = std::max(1, roundEven(fit.scale * std::max<int32_t>(1, screen.globeRadius)));
    v.globeCenterX = roundEven(fit.cx);
    v.globeCenterY = roundEven(fit.cy);
    return v;
}

void drawFlatMapPage(QPainter& painter, const MapPage& page, const MapData& data, MapDrawInput in)
{
    checkPage(page);
    clipToPage(painter, page);
    const int w = page.device.width(), h = page.device.height();
    PainterSurface s(painter, w, h, true);
    // Plain paper: the base map lays the sea over the rows between the
    // poles, across the whole width, and beyond the poles there is no map
    // (a window showing the whole world leaves most of a portrait page
    // below the south pole).
    s.fillRect(QRect(0, 0, w, h), 16777215);

    // The header band's height follows the title's line in the header font.
    // The header keeps its size at every paper factor of plot printing.
    const QFont bold = pageFont(in.style, in.style.fontSize + 1, true);
    s.setFont(bold);
    const FlatPageFit fit =
        flatPageFit(in.view, page, s.textSize(page.title.isEmpty() ? QStringLiteral("Âg") : page.title).height());
    const double f = fit.factor;
    const double band = fit.band;

    in.target.kind = DrawTargetKind::Page;
    in.target.topOffset = float(band);
    in.target.pageFactor = float(f);
    in.view = flatPageView(in.view, fit);
    // The page carries neither tropics nor what only the screen shows.
    in.layers.tropics = false;
    in.layers.distanceCircle = false;
    in.scene.measuring = false;
    in.scene.viewMarksShown = false;
    in.escapePressed = nullptr;
    in.showStatus = nullptr;
    // Lines and circles grow with the page; fonts are in points already.
    in.style.lineWidth = float(std::max(1.f, in.style.lineWidth) * f);
    in.style.circleSize = float(1.4 * in.target.plotRatio() * f);
    clipToMapArea(painter, page, int(std::ceil(band)));
    const BaseMapResult base = drawFlatBaseMap(s, data, in);
    in.view = base.view;
    drawFlatOverlays(s, data, in, false);

    // The header band over the map's top.
    clipToPage(painter, page);
    s.setPen(Pen{16777215, 1, LineStyle::Solid, RasterMode::Copy});
    s.fillRect(QRect(0, 0, w, int(std::ceil(band))), 16777215);
    if (!page.tripOpen)
        return;
    // The file name follows the bold line where it ends.
    const HeaderLine line = fitHeaderLine(s, page.title + QStringLiteral("     ") + page.description, 35,
                                          page.fileName, bold, pageFont(in.style, in.style.fontSize, false),
                                          w - 20 * f);
    s.setFont(line.leadFont);
    s.text(QPointF(10 * f, 10 * f), line.lead, 0);
    const double tailX = 10 * f + s.textSize(line.lead).width();
    s.setFont(line.tailFont);
    s.text(QPointF(tailX, 10 * f), page.fileName, 0);
}

void drawGlobeMapPage(QPainter& painter, const MapPage& page, const GlobeCoast& coast, MapDrawInput in,
                      GlobeDrawOptions options)
{
    checkPage(page);
    clipToPage(painter, page);
    const double f = page.factor();
    const int w = page.device.width(), h = page.device.height();
    PainterSurface s(painter, w, h, true);
    in.target.kind = DrawTargetKind::Page;
    // Symbols, pens and the grid's spacing follow the globe's own scale.
    in.target.pageFactor = float(globePageScale(in.view, page));
    in.target.topOffset = float(globePageHeader(page));
    in.view = globePageView(in.view, page);
    in.escapePressed = nullptr;
    in.showStatus = nullptr;
    options.hatch = false;
    // Of the names and places the globe's page prints the towns, ports and
    // airports of the fixed list.
    in.layers.names.categories.fill(false);
    in.layers.names.databasePlaces = false;
    in.scene.names.globe = true;
    GlobeOutline outline;
    projectGlobeCoast(coast, in.view.globeMatrix, in.view.globeRadius, !options.slow, outline);
    const int band = int(globePageHeader(page));
    clipToMapArea(painter, page, band);
    drawGlobeBaseMap(s, in, outline, options);
    drawGlobeOverlays(s, in, options);

    // The header band.
    clipToPage(painter, page);
    s.fillRect(QRect(0, 0, w, band), 16777215);
    if (!page.tripOpen)
        return;
    const QFont font = pageFont(in.style, in.style.fontSize + 1, in.style.fontBold != 0);
    // The line stands in its band whatever the window's width: the margin
    // of ten window pixels grows with a narrow window's page factor, and
    // is held to what leaves the line inside the band.
    s.setFont(font);
    const double margin = std::min(10 * f, std::max(0.0, (band - s.textSize(QStringLiteral("Âg")).height()) / 2));
    const HeaderLine line = fitHeaderLine(s, page.title + QStringLiteral("     ") + page.description, 49,
                                          page.fileName, font, font, w - 2 * margin);
    s.setFont(line.leadFont);
    s.text(QPointF(margin, margin), line.lead + page.fileName, 0);
}

}  // namespace crv
