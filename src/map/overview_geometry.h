// The small overview map's arithmetic: where the map window's view lies on
// the world picture (the view rectangle and its part wrapped across 180
// degrees), panning it, zooming to a drawn rectangle, turning the globe to a
// clicked point, and the zoom bar's marker, steps and captions.
//
// Overview units: the world is 2·S wide and S high, S being the map's scale
// (pixels per 180 degrees); one unit is one pixel of the flat map at that
// scale. 180 degrees west is the left edge, the equator lies at S/2.
#pragma once

#include "core/module1.h"
#include "core/settings_records.h"

#include <QRectF>
#include <QString>
#include <optional>

namespace crv {

// The view rectangle as placed on the overview: the main part and, when the
// view runs past the right edge (180 degrees east), the part shown again at
// the left edge.
struct ViewRectPlacement {
    QRectF main;
    std::optional<QRectF> wrap;
};

// Places a rectangle requested at (left, top, width, height) in overview
// units on an overview of scale S shown `pixelWidth` x `pixelHeight` pixels.
// It is shown at least 3·aspect pixels wide and 3 pixels high (aspect being
// the map window's width over its height); the left edge is wrapped once by
// the world width.
ViewRectPlacement placeViewRect(QRectF requested, double S, double pixelWidth, double pixelHeight, double aspect);

// The rectangle of the map window's view: its left edge from the offsets and
// the central meridian, its size the window's size in pixels.
QRectF viewRectOf(const MapView& v, int mapWidth, int mapHeight);

// Keeps a dragged rectangle's top inside the picture: `y` is the pointer,
// `grabY` where it holds the rectangle; returns the corrected pointer y.
double clampDragY(double y, double grabY, double height, double S);

// The view after the rectangle was dropped with its top left corner at
// (left, top): the map keeps its scale and shows from there.
void panViewTo(MapView& v, double left, double top);

// A rubber band from `anchor` towards `pointer`: at least as wide as the
// ceiling allows (the window's width at the current scale times S/C), as
// high as the map window's aspect asks; it flips to the side of the pointer.
// Nothing when the map window has no size or x is the anchor's.
std::optional<QRectF> rubberBandRect(QPointF anchor, QPointF pointer, double savedWidth, double S, double ceiling,
                                     int mapWidth, int mapHeight);

// Zooms the view to a drawn rectangle of height `bandHeight` whose top left
// corner is (left, top), `viewHeight` being the height of the view's own
// rectangle: the scale grows by viewHeight / bandHeight and stays in
// 1..ceiling. False (view unchanged) for a rectangle without height.
bool zoomViewToRect(MapView& v, double left, double top, double viewHeight, double bandHeight, int32_t ceiling);

// The position of an overview point of a picture W x H units (longitude west
// positive, brought into -180..180).
GeoPoint overviewToGeo(double x, double y, double W, double H);
// The point of a position on an overview W x H units.
QPointF geoToOverview(double lon, double lat, double W, double H);

// The zoom bar. `travel` is the bar's height less 2 and less the marker's
// height; `halfWidth` half the map window's width; z the scale (flat) or the
// globe's radius.
struct ZoomBarScale {
    double travel = 0;
    double ceiling = 0;
    double halfWidth = 0;
    // The bar can show a zoom: it has travel and the ceiling lies above the
    // whole world's width.
    bool usable() const { return travel > 0 && ceiling > halfWidth; }
};

// The marker's top for zoom z: 0 for the whole world in the window, `travel`
// at the ceiling, quadratic between. 0 on a bar that is not usable.
double markerTopForZoom(const ZoomBarScale& bar, double z);
// The zoom under a marker whose top is `markerTop`; `base` is what the top
// of the bar means (flat: half the window's width, globe: half its height).
// Nothing on a bar that is not usable.
std::optional<double> zoomForMarkerTop(const ZoomBarScale& bar, double markerTop, double base);
// A click on the bar off the marker: -5 % of the ceiling above the marker,
// +5 % below its upper seven tenths, 0 in between.
double zoomBarClickStep(double y, double markerTop, double markerHeight, double ceiling);
// A zoom moved by `step` and kept in 1..ceiling (nearest whole number).
int32_t steppedZoom(double zoom, double step, int32_t ceiling);
// The preview of the view rectangle while the marker is dragged: the saved
// rectangle scaled about its centre from zoom z0 to `barZoom`, kept inside
// the picture vertically.
QRectF zoomPreviewRect(const QRectF& saved, double z0, double barZoom, int mapWidth, int mapHeight, double S);

// Half the screen's width in pixels, for the zoom percentages.
// The caption: z·100 \ halfScreen followed by "%".
QString zoomCaption(double z, int halfScreen);
// The caption while dragging: the percentage cut to a multiple of ten.
QString zoomDragCaption(double barZoom, int halfScreen);

}  // namespace crv
