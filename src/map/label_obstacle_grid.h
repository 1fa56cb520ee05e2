// What a label's positions are weighed against, filed in a uniform grid of
// cells over the picture: a position is weighed only against the labels
// placed and the symbols filed in the cells it reaches, not against every
// one of a long trip's hundreds. Each box is filed by number in every cell
// it touches; a box beyond the picture in its edge cells, and one with no
// position (not a finite number) is looked at by every search.
#pragma once

#include "map/map_labels.h"
#include "map/map_state.h"

#include <QRect>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace crv {

// A box of picture units, its edges included.
struct GridBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

class LabelObstacleGrid {
public:
    // Empties the grid and lays it over [0, width] x [0, height].
    void reset(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    size_t size() const { return spans_.size(); }
    // Files a box as number size().
    void push(const GridBox& box);
    // Takes the box filed last out again.
    void pop();
    // Calls `visit(i)` once for each box i filed in a cell the query box
    // reaches (every box that meets it among them), until one call
    // returns true; whether one did.
    template <class Visit>
    bool any(const GridBox& query, Visit&& visit) const
    {
        if (plainSearch()) {
            for (size_t i = 0; i < spans_.size(); ++i)
                if (visit(i))
                    return true;
            return false;
        }
        for (const uint32_t i : everywhere_)
            if (visit(size_t(i)))
                return true;
        const Span s = span(query);
        if (s.everywhere) {
            for (size_t i = 0; i < spans_.size(); ++i)
                if (!spans_[i].everywhere && visit(i))
                    return true;
            return false;
        }
        if (++stamp_ == 0) {
            std::fill(seen_.begin(), seen_.end(), 0u);
            stamp_ = 1;
        }
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x)
                for (const uint32_t i : cells_[size_t(y) * size_t(columns_) + size_t(x)]) {
                    if (seen_[i] == stamp_)
                        continue;
                    seen_[i] = stamp_;
                    if (visit(size_t(i)))
                        return true;
                }
        return false;
    }

    // Every search looks at every box, in the order filed: the plain
    // search the grid's answers are compared with.
    static void setPlainSearch(bool plain);
    static bool plainSearch();

private:
    struct Span {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool everywhere = false;
    };
    Span span(const GridBox& box) const;

    int width_ = -1, height_ = -1;
    int columns_ = 1, rows_ = 1;
    double cell_ = 1;
    std::vector<std::vector<uint32_t>> cells_;
    std::vector<uint32_t> everywhere_;
    std::vector<Span> spans_;
    mutable std::vector<uint32_t> seen_;
    mutable uint32_t stamp_ = 0;
};

// The labels placed and the symbols a drawing's labels keep clear of, each
// in a grid; brought up to date with the lists before a label's positions
// are weighed (what stands first in a list as before stays filed, the rest
// is filed again).
class LabelObstacleIndex {
public:
    void update(int width, int height, const std::vector<PlacedLabel>& labels, const std::vector<LabelSymbol>* symbols);
    const LabelObstacleGrid& labels() const { return labels_; }
    const LabelObstacleGrid& symbols() const { return symbols_; }

private:
    LabelObstacleGrid labels_, symbols_;
    std::vector<PlacedLabel> labelCopy_;
    std::vector<LabelSymbol> symbolCopy_;
};

}  // namespace crv
