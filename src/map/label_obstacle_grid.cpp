// Filing labels and symbols in a grid over the picture.
#include "map/label_obstacle_grid.h"

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace crv {

namespace {

std::atomic<bool> plainObstacleSearch{false};

// The cells along one side: at most this many, none smaller than a few
// pixels (a name's gap).
constexpr int gridCellsPerSide = 128;
constexpr double smallestGridCell = 8;

// The cell of coordinate `v` among `count` of size `cell`, those beyond
// either end in the end ones.
int gridCellOf(double v, double cell, int count)
{
    const double c = std::floor(v / cell);
    if (c < 0)
        return 0;
    if (c >= count - 1)
        return count - 1;
    return int(c);
}

GridBox symbolBox(const LabelSymbol& s)
{
    const double r = std::abs(double(s.radius));
    return {s.centre.x() - r, s.centre.y() - r, s.centre.x() + r, s.centre.y() + r};
}

GridBox labelBox(const PlacedLabel& p)
{
    const QRect& q = p.box;
    return {double(q.left()), double(q.top()), double(q.right()), double(q.bottom())};
}

// How many of the first entries of `a` and `b` are the same to the bit
// (an entry changed in place but for padding would only be filed again).
template <class T>
size_t sameEntries(const std::vector<T>& a, const std::vector<T>& b)
{
    static_assert(std::is_trivially_copyable_v<T>);
    const size_t common = std::min(a.size(), b.size());
    if (common > 0 && std::memcmp(a.data(), b.data(), common * sizeof(T)) == 0)
        return common;
    size_t same = 0;
    while (same < common && std::memcmp(&a[same], &b[same], sizeof(T)) == 0)
        ++same;
    return same;
}

// Brings `grid` up to date with `now` (`filed` holds what it filed): the
// first that differs and all after it are filed again.
template <class T, class Box>
void refileChanged(LabelObstacleGrid& grid, std::vector<T>& filed, const std::vector<T>& now, Box box)
{
    const size_t keep = sameEntries(filed, now);
    while (grid.size() > keep)
        grid.pop();
    filed.assign(now.begin(), now.end());
    for (size_t i = keep; i < now.size(); ++i)
        grid.push(box(now[i]));
}

}  // namespace

void LabelObstacleGrid::setPlainSearch(bool plain) { plainObstacleSearch = plain; }

bool LabelObstacleGrid::plainSearch() { return plainObstacleSearch; }

void LabelObstacleGrid::reset(int width, int height)
{
    width_ = width;
    height_ = height;
    const double side = std::max({double(width), double(height), 1.0});
    cell_ = std::max(smallestGridCell, side / gridCellsPerSide);
    columns_ = std::max(1, int(std::ceil(std::max(1, width) / cell_)));
    rows_ = std::max(1, int(std::ceil(std::max(1, height) / cell_)));
    cells_.assign(size_t(columns_) * size_t(rows_), {});
    everywhere_.clear();
    spans_.clear();
    seen_.clear();
    stamp_ = 0;
}

LabelObstacleGrid::Span LabelObstacleGrid::span(const GridBox& box) const
{
    Span s;
    if (!std::isfinite(box.left) || !std::isfinite(box.top) || !std::isfinite(box.right) ||
        !std::isfinite(box.bottom)) {
        s.everywhere = true;
        return s;
    }
    s.x0 = gridCellOf(std::min(box.left, box.right), cell_, columns_);
    s.x1 = gridCellOf(std::max(box.left, box.right), cell_, columns_);
    s.y0 = gridCellOf(std::min(box.top, box.bottom), cell_, rows_);
    s.y1 = gridCellOf(std::max(box.top, box.bottom), cell_, rows_);
    return s;
}

void LabelObstacleGrid::push(const GridBox& box)
{
    const auto i = uint32_t(spans_.size());
    const Span s = span(box);
    spans_.push_back(s);
    seen_.push_back(0);
    if (s.everywhere) {
        everywhere_.push_back(i);
        return;
    }
    for (int y = s.y0; y <= s.y1; ++y)
        for (int x = s.x0; x <= s.x1; ++x)
            cells_[size_t(y) * size_t(columns_) + size_t(x)].push_back(i);
}

void LabelObstacleGrid::pop()
{
    if (spans_.empty())
        return;
    const Span s = spans_.back();
    spans_.pop_back();
    seen_.pop_back();
    // The last filed stands last in each of its cells.
    if (s.everywhere) {
        everywhere_.pop_back();
        return;
    }
    for (int y = s.y0; y <= s.y1; ++y)
        for (int x = s.x0; x <= s.x1; ++x)
            cells_[size_t(y) * size_t(columns_) + size_t(x)].pop_back();
}

void LabelObstacleIndex::update(int width, int height, const std::vector<PlacedLabel>& labels,
                                const std::vector<LabelSymbol>* symbols)
{
    if (labels_.width() != width || labels_.height() != height) {
        labels_.reset(width, height);
        symbols_.reset(width, height);
        labelCopy_.clear();
        symbolCopy_.clear();
    }
    static const std::vector<LabelSymbol> none;
    refileChanged(labels_, labelCopy_, labels, labelBox);
    refileChanged(symbols_, symbolCopy_, symbols ? *symbols : none, symbolBox);
}

}  // namespace crv
