// How the waypoints' names of the map read to the eye, on the screen and on
// the printed page: where a name is written (found in a screenshot by its
// letters, or on a page read back with pdftotext -bbox and pdftoppm), which
// circle it is read as belonging to, and whether a name set apart from its
// circle is joined to it by a line that reaches it.
#pragma once

#include "pdf_page.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace crvtest {

// A printed page: its picture (of the whole page or of the part the trip
// stands on) and its words where they stand on that picture.
using NamesPage = PdfPage;

// A pixel of text drawn in `colour` (its edges blend into the map).
bool nearNameColour(const QColor& a, const QColor& b, int within = 40);

// Where the screenshot shows `text` written in `font` and `colour` (the map
// writes its names from a whole pixel): the boxes the text takes (its
// advance and line height), each where nearly every pixel the letters fill
// has that colour and nearly none between them has.
std::vector<QRect> findWrittenName(const QImage& shot, const QString& text, const QFont& font, const QColor& colour);

// What the eye makes of a name: the circles of the trip's points
// (`centres`, 1-based, in the trip's order, their legs between), the room
// kept round a circle (`room`), the radius the circles are drawn with, how
// far around a point a pixel of the line is looked for (`spread`), the
// names shown (owner, box) and which pixels are of the names' colour.
struct NamesLook {
    const QImage* image = nullptr;
    std::vector<QPointF> centres;
    // How far off each centre may stand from where its circle is drawn
    // (empty: nowhere): a name is read as another circle's only where that
    // circle stands nearer by more than the two centres' doubt.
    std::vector<double> centreDoubt;
    std::vector<QString> names;
    double room = 0;
    double circle = 0;  // the drawn circles' radius
    int spread = 1;
    std::vector<std::pair<int, QRectF>> shown;
    // Where other windows stand over the picture (the screen's tool windows):
    // what lies under them is not seen, as beyond the picture's edge.
    std::vector<QRectF> covered;
    std::function<bool(const QColor&)> isNameColour;
    // The legs' pixels (unset: a line is not weighed against the legs).
    std::function<bool(const QColor&)> isLegColour;
    // A line joining a name set apart keeps at least `gap` off every other
    // circle's rim, and runs along no leg: no leg within `legNear` on one
    // side of it over `alongRun` (or a third of its length, if longer).
    double gap = 0;
    double legNear = 0;
    double alongRun = 0;
    // How thick the legs are drawn, read from the picture (legThickness;
    // 0: none could be read): a line joining a name set apart is no thicker
    // than half of that (and a pixel of the picture for its steps), or it is
    // read as a leg.
    double legThickness = 0;
    // A window pixel in the picture's pixels: where every leg hides under
    // the circles, a line joining a name is thin when no thicker than one
    // and a half of those (and a pixel of the picture).
    double windowPixel = 1;
};

// How thick the legs between the circles are drawn in the picture: the
// middle of the runs of the legs' colour across them, half way between
// circles far enough apart; 0 where none is seen.
double legThicknessOf(const NamesLook& look);

// Whether a leg runs through the name in `box`: pixels of the legs' colour
// within it, a picture pixel in from its edges and off the circles (their
// outlines and the legs leaving them), as many as its height, as a leg
// across it leaves (a letter's edge can take the legs' red here and there).
std::string legThroughName(const NamesLook& look, const QRectF& box);

// How the name in `box` reads as the name of waypoint `own`'s circle: its
// circle is the one nearest the name's middle line (one overlapping it
// counts as its own), and it stands next to it (no farther than its nearest
// corners, a circle and a half and a quarter line) or, set apart no more
// than two lines and a half beyond those, right above or below the name of
// a circle merged with its own or joined to it by a line in the names'
// colour from its circle's rim to the name (points inside another circle
// aside, as the line is drawn over everything else) that passes no other
// circle closer than `gap`, runs along no leg and across none, through no
// other name, and is no thicker than half a leg. Empty where it reads so,
// else what the eye reads instead.
std::string readNameOf(const NamesLook& look, const QRectF& box, int own);

// The distance from a box to a point (0 inside).
double distanceToBox(const QRectF& box, QPointF p);

}  // namespace crvtest
