// The drawing of the ship type dialog's diagrams: the extended four-quadrant
// diagram (axes, grid, tick labels, the power curve, the working point's
// construction, the resistance box and the read-out) and the simple
// power-over-speed diagram with its speed marker. One painter path draws
// both onto any QPainter, so the dialog's pictures, screenshots and the
// benchmark draw the same thing.
#pragma once

#include "ships/propulsion_model.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QTransform>

class QPainter;

namespace crv {

inline const QColor diagramBackground(0xD2, 0xF2, 0xFF);

// Diagram units to pixels of a picture of `size`: the extended diagram runs
// from -1000 (1 + marginX) to 1000 (1 + marginX) across and from
// 1000 (1 + marginY) at the top to -1500 (1 + marginY) at the bottom.
QTransform extendedTransform(QSize size, float marginX, float marginY);
// The simple diagram: -maxSpeed x marginX to maxSpeed (1 + marginX) kn across,
// maxPower (1 + marginY) kW at the top to -maxPower x marginY at the bottom.
QTransform simpleTransform(QSize size, const ShipRecord& ship, float marginX, float marginY);

// The pixel column and row of a diagram coordinate on the extended picture.
float toPixelX(float x, QSize size, float marginX, float marginY);
float toPixelY(float y, QSize size, float marginX, float marginY);

// The background of the diagram of the chosen model (the extended or the
// simple one): axes, grid, labels and the power curve.
void drawDiagrams(QPainter& p, QSize size, const ShipRecord& ship, const WorkingPointState& st, const QFont& font,
                  bool extended);

// The handle sprites (16 x 16 pixels, transparent around the marker) and
// the simple diagram's speed marker (index 4).
inline constexpr int simpleMarkerSprite = 4;
const QImage& diagramSprite(int index);
// True when the sprite is opaque at `local` (pixels within the sprite).
bool spriteHit(int index, QPoint local);
// Where a handle's sprite stands for a handle position.
QRect handleSpriteRect(int handle, float pos, const QTransform& toPixels);
// A sprite's width in diagram units.
float spriteWidthUnits(const QTransform& toPixels);

// What the read-out block shows.
struct ReadoutOptions {
    bool calcSettingsOpen = false;  // the consumption per mile in bold red
};

// Axes, grid, tick labels and the power curve of the extended diagram.
void drawExtendedBackground(QPainter& p, QSize size, const ShipRecord& ship, const WorkingPointState& st,
                            const QFont& font);
// The working point's construction lines, the resistance box and the
// read-out, on top of the background.
void drawWorkingPoint(QPainter& p, QSize size, const WorkingPointState& st, const WorkingPointPass& pass,
                      const ReadoutOptions& options, const QFont& font);
// The four handle sprites.
void drawHandleSprites(QPainter& p, QSize size, const WorkingPointState& st);

// The simple diagram: axes, grid, labels and the cubic power curve.
void drawSimpleBackground(QPainter& p, QSize size, const ShipRecord& ship, const WorkingPointState& st,
                          const QFont& font);
// The marker and its two cursor lines (speed and power).
void drawSimpleMarker(QPainter& p, QSize size, const ShipRecord& ship, const WorkingPointState& st,
                      const SimpleMarker& marker);

// The extended diagram of a pass in one picture: the sprite-free image in
// `withoutSprites` (when given) and the finished picture as the result.
QImage renderExtendedDiagram(QSize size, const ShipRecord& ship, const WorkingPointState& st,
                             const WorkingPointPass& pass, const ReadoutOptions& options, const QFont& font,
                             QImage* withoutSprites = nullptr);
QImage renderSimpleDiagram(QSize size, const ShipRecord& ship, const WorkingPointState& st,
                           const SimpleMarker& marker, const QFont& font, QImage* background = nullptr);

// The tick labels: speed, power in MW, displacement in thousands of
// tonnes (fractions shown), engine speed.
QString tickLabel(double value);

// The read-out rows (label id, value text, bold, red) of a pass.
struct ReadoutRow {
    int labelId = 0;
    QString value;
    bool bold = false;
    bool red = false;
};
std::vector<ReadoutRow> readoutRows(const WorkingPointState& st, const WorkingPointPass& pass,
                                    const ReadoutOptions& options);

}  // namespace crv
