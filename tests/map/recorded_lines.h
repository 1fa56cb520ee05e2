// The lines a recorded drawing holds, in drawing order, for the drawing tests.
#pragma once

#include "map/recording_surface.h"

#include <QPoint>

#include <vector>

namespace crvtest {

inline std::vector<std::vector<QPoint>> polylines(const crv::RecordingSurface& s)
{
    std::vector<std::vector<QPoint>> out;
    for (const auto& c : s.calls)
        if (c.kind == crv::RecordingSurface::Kind::Polyline)
            out.push_back(c.points);
    return out;
}

}  // namespace crvtest
