// The small overview map's pictures: the world picture read from
// files/litmap.bmp (its top left 902 x 451 pixels are the whole world) and
// the trip and computed route drawn over it from a drawing input record.
#pragma once

#include "map/map_draw_input.h"

#include <QImage>
#include <QString>

namespace crv {

class DrawSurface;

constexpr int overviewWorldWidth = 902;
constexpr int overviewWorldHeight = 451;

// The world picture, or a plain one in `plainColour` and the reason when the
// file is missing, empty, cut short, no picture, smaller than the world or
// larger than a few times the stored world picture.
enum class OverviewWorldProblem { None, Missing, Empty, NotAPicture, TooSmall, TooLarge };
struct OverviewWorld {
    QImage world;  // 902 x 451
    OverviewWorldProblem problem = OverviewWorldProblem::None;
};
OverviewWorld loadOverviewWorld(const QString& path, uint32_t plainColour);

// Draws the computed route (dots in the first route colour) and the trip's
// waypoints (small white circles edged in the town colour) over the whole
// surface, which shows the world from 180 degrees west to 180 east.
void drawOverviewScene(DrawSurface& surface, const MapDrawInput& in);

struct MapData;
constexpr int overviewWorldScale = 451;

// The world picture as it is stored: the flat base map of `in`'s colours and
// layers at scale 451, central meridian 0 and no offsets, on a picture 906 x
// 455 whose top left 902 x 451 pixels are the whole world. `in`'s view
// otherwise and its scene are not used.
QImage renderOverviewWorld(const MapData& data, MapDrawInput in);

}  // namespace crv
