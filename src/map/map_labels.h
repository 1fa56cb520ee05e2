// Labels on the map that never overlap: each label tries a few positions
// around its point (two centred ones when asked, then right above, right
// below, left below, left above), skips those that leave the picture, start
// above the top margin or meet a label already placed (and, when asked,
// those that cover the trip's legs), writes the text at the first free one
// and reserves its box with its owner for the map's hit tests. Every label
// of one drawing is reserved in one list, so what is placed first keeps its
// room. A label keeps a gap of a quarter of its line from the others, and
// half of it from the symbols drawn on the map (the waypoints' circles and
// the places' symbols), which it never covers. A label whose point gets a
// symbol of its own is placed only where that symbol covers no label
// already placed and no other symbol. A waypoint's name stands where no
// other circle is nearer to it than its own, and no leg runs through it.
// The ports' names take their room first; one crowded out of its corners
// is set smaller, or stands a little farther out (two lines at most),
// joined to its circle by a short thin line that crosses no leg, name,
// circle or other line and runs along no leg. Where even that finds no
// room the name is left out: a name standing far from its port, or beside
// another circle, would be read as another place's by whoever steers by
// the chart, and zooming in shows it.
#pragma once

#include "map/draw_surface.h"
#include "map/map_state.h"

#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace crv {

// A round symbol drawn on the map (a waypoint's circle) that labels keep
// clear of.
struct LabelSymbol {
    QPointF centre;
    float radius = 0;
    int owner = 0;  // the waypoint's index
};

// What the labels of one drawing keep clear of besides each other: the
// symbols (never covered) and the legs as lines of picture points (kept off
// where a free position off them exists).
struct LabelObstacles {
    std::vector<LabelSymbol> symbols;
    std::vector<std::vector<QPointF>> legs;
    // Half the width the legs are drawn with: a label keeps that far off a
    // leg's middle line.
    float legReach = 0;
};

struct LabelRequest {
    float x = 0;
    float y = 0;
    float lineHeight = 0;
    QString text;
    // Scales the reserved box (from the label's top-left corner); below 1
    // the box still covers the whole text.
    float spacing = 1.f;
    float top = 0;              // boxes above this are refused
    bool centred = false;
    // Room kept between the point and the label on each side (a symbol
    // drawn at the point).
    float clearance = 0;
    uint32_t colour = 0;
    int ownerIndex = 0;
    int ownerKind = 0;
    // When set, boxes it reports as covering the route are avoided (the first
    // free position is used when every free one covers it). It is asked
    // about the label's box a pixel in from its edges.
    std::function<bool(const QRectF&)> coversRoute;
    // The legs as lines of picture points (set with `coversRoute` by
    // keepOffLegs): a line joining a name set apart to its circle is not
    // drawn along one, where the eye could not tell the two apart.
    const std::vector<std::vector<QPointF>>* legs = nullptr;
    // Half the width those legs are drawn with (see LabelObstacles).
    float legReach = 0;
    // When set, a position that covers the route is refused like one that
    // meets a label: the label is left out when every free position
    // covers it.
    bool refuseRoute = false;
    // Only a clear spot is taken: none that covers the route (as
    // `refuseRoute`), and none set apart whose line crosses something, is
    // hard to read or cannot be drawn; the label is left out where no clear
    // spot is free.
    bool clearOnly = false;
    // Symbols no position may reach into (with half the gap kept); the one owned
    // by `ownSymbol` (when not 0) is the label's own, which `clearance`
    // keeps clear.
    const std::vector<LabelSymbol>* symbols = nullptr;
    int ownSymbol = 0;
    // The radius of the symbol the caller draws at the point once the label
    // is placed (0: none). Nothing is placed when that symbol would reach
    // into a label already placed or into one of `symbols` (half the gap
    // kept).
    float markRadius = 0;
    // A name read as the name of its own symbol (a waypoint's): a position
    // is refused where another of `symbols` stands nearer to the label's
    // middle line (its ends, and beside them) than the label's own symbol
    // does, so that the eye would give the name to that symbol. Symbols that overlap the own one are
    // not told apart from it and count as its own.
    bool besideOwn = false;
    // When false, the label's room is reserved but its text is not drawn:
    // the caller draws it later, at the reserved box's top-left corner.
    bool draw = true;
    // Lines joining names set apart to their symbols (from the own symbol's
    // rim to near the name's box). When set, no position is taken that one
    // of them crosses; a position whose box stands farther than
    // `joinBeyond` from the point is taken only where the line joining it
    // to its own symbol (`ownSymbol`) crosses no label placed and no line
    // of `joins`, keeps the gap off every other symbol (those overlapping
    // the own one aside) and off the labels, and runs along no
    // leg of `legs` (nearly parallel to it and close by over a third of its
    // length), and that line is appended to `joins`.
    std::vector<QLineF>* joins = nullptr;
    float joinBeyond = 0;
};

// The gap a label of line height `lineHeight` keeps from the other labels.
int labelGap(float lineHeight);

// Makes `req` keep off the legs of `obstacles` where it can.
void keepOffLegs(LabelRequest& req, const LabelObstacles& obstacles);

// Makes `req` keep off the legs of `obstacles`, and be left out where it
// cannot.
void refuseLegs(LabelRequest& req, const LabelObstacles& obstacles);

// Whether one of the polylines (screen points) runs through the inside of
// the box: a line along its edge or through a corner alone does not.
bool polylinesCrossBox(const std::vector<std::vector<QPointF>>& lines, const QRectF& box);

// Draws the label where it fits; returns whether it was placed. The boxes
// of `labels` hold their right and bottom edges (QRect::right/bottom); a
// position meets a box when fewer units than the gap lie between them.
bool placeLabel(DrawSurface& target, std::vector<PlacedLabel>& labels, const LabelRequest& req);

// How far out a port's name looks for room round its circle, in lines.
constexpr int nameLinesOut = 2;

// The smallest size (points) a name in `font` is set in where its own size
// finds no room: on a page whose window pixel is `pageFactor` device pixels
// wide, the size at which the name stands beside the map as the screen's
// name of that font does (on paper names stand larger beside the map than on
// the screen, so a port the screen names may find no room at the page's
// size); on the screen (`page` false) the font's own size.
double smallestNameSize(const QFont& font, bool page, double pageFactor, DrawSurface& target);

// Places the label in `font` (set on `target`), and where that finds no
// room, in steps a tenth smaller down to `smallestPoints`; the line height
// (`req.lineHeight` at the font's own size) shrinks with it, then a little
// farther out. A port's name (`mustShow`) instead looks for room all around
// its point (beside it, shifted up or down, over its corners, above and
// below), the nearest first, up to `mustShowLines` lines out. True when
// placed; `font` and `target` then hold the size it was placed in.
bool placeLabelShrinking(DrawSurface& target, std::vector<PlacedLabel>& labels, LabelRequest req, QFont& font,
                         double smallestPoints, bool mustShow = false, int mustShowLines = 2);

// One name of a set placed together: its request (its text drawn by the
// caller), its font (set at its own size), the smallest size it may take and
// whether it is a port's, placed first and looked for all round its point.
struct NameJob {
    LabelRequest req;
    QFont font;
    double smallestPoints = 0;
    bool mustShow = false;
};

// A name placed: the job's index, its top-left corner and the font it takes;
// for a name set apart from its circle, the line that joins them (from the
// rim of the symbol the names kept clear of; `joinFrom` gives the line from
// the drawn circle's rim).
struct PlacedName {
    size_t job = 0;
    QPoint at;
    QFont font;
    std::optional<QLineF> join;
};

// The line joining a name set apart to the circle of `radius` drawn at
// `centre`: from that circle's rim towards the far end of `join`.
QLineF joinFrom(QPointF centre, float radius, const QLineF& join);
// The pen of that line in the names' `colour` beside legs drawn `legWidth`
// wide (in the surface's pixels): a quarter of their width, a pixel at
// least, and dotted where that is no thinner than they are, so that it is
// never read as a leg.
Pen nameJoinPen(uint32_t colour, float legWidth);
// Draws that line with that pen.
void drawNameJoin(DrawSurface& target, const QLineF& join, QPointF centre, float radius, uint32_t colour,
                  float legWidth);

// Places a set of names, the ports' first: where one of them finds no room,
// they are placed again with the ones left out taking their room first (as
// long as that leaves out fewer), then the ones those orders leave out
// ahead of them. A name that stands farther from its point than its
// nearest corners do (one and a half times the room kept round its circle,
// and a quarter line) is joined to its circle by a line. Where a port's
// name is left out even so, no other name is placed: a name at sea beside
// an unnamed port would be taken for the port's. The labels of the names
// placed are appended to `labels`; the caller draws the texts.
std::vector<PlacedName> placeNamesMustShowFirst(DrawSurface& target, std::vector<PlacedLabel>& labels,
                                                const std::vector<NameJob>& jobs);

}  // namespace crv
