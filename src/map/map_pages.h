// The printed map: one page of the flat map or of the globe, drawn in the
// page's device pixels by the same passes as the screen from a drawing input
// record in the print style. The page shows what the window shows, the
// window's width stretched over the page's width, below a header band with
// the trip's title, description and file name. Nothing of the screen's view
// changes: the page works on its own copy of the view.
#pragma once

#include "map/globe_geometry.h"
#include "map/globe_renderer.h"
#include "map/map_data.h"
#include "map/map_draw_input.h"

#include <QPainter>
#include <QSize>
#include <QString>

namespace crv {

struct MapPage {
    QSize device;        // the page's size in device pixels
    double dpi = 600;    // device pixels per inch
    QSize window;        // the map window's size in pixels
    // The header: shown only while a trip is open.
    bool tripOpen = false;
    QString title;
    QString description;
    QString fileName;    // the trip's file name without its folder

    // Device pixels per window pixel.
    double factor() const { return window.width() > 0 ? double(device.width()) / window.width() : 0; }
    // The band the map leaves free at the top (80 pixels of a 600-dpi page).
    double topOffset() const { return 80.0 * dpi / 600.0; }
};

// How the flat page holds the window's view: device pixels per window
// pixel, where the window's left edge stands and the header band's height.
// The window's width goes over the page's width; a window too tall for that
// (a narrow one, or one on landscape paper) has its height fitted between
// the header band and the page's foot instead, its view in the middle
// across, with the map beside it.
struct FlatPageFit {
    double factor = 1;
    double left = 0;
    double band = 0;
};
// `title` is the height of the title's line in the header font (device
// pixels).
FlatPageFit flatPageFit(const MapView& screen, const MapPage& page, double title);

// The page's view of the flat map: scale and offsets grown by the fit's
// factor, the map moved right and down by the fit's left edge and band.
MapView flatPageView(const MapView& screen, const FlatPageFit& fit);
// The height of the globe page's header band (device pixels).
double globePageHeader(const MapPage& page);
// The globe page's view: a globe the window shows whole stands whole and
// centred below the header, as large as the page allows; of a globe the
// window shows only in part, the window's picture is fitted onto the page
// below the header and centred. globePageScale gives the ratio of the
// page's radius to the window's.
MapView globePageView(const MapView& screen, const MapPage& page);
double globePageScale(const MapView& screen, const MapPage& page);

// Draws the flat page: paper ground, the sea between the poles and the base
// map over it, graticule with its labels and the date line, rivers,
// borders, computed route, legs, waypoints, names and places, header. `in`
// holds the screen's view, the print style and the layers; throws a Failure
// when the window has no width.
void drawFlatMapPage(QPainter& painter, const MapPage& page, const MapData& data, MapDrawInput in);

// Draws the globe page: sea disc, land, computed route, legs, graticule and
// date line, names and places, waypoints, header.
void drawGlobeMapPage(QPainter& painter, const MapPage& page, const GlobeCoast& coast, MapDrawInput in,
                      GlobeDrawOptions options);

}  // namespace crv
