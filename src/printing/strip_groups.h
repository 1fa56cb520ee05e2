// Where a printed strip of columns may end: a table wider than the page is
// printed in strips, and a group of neighbouring columns under one merged
// caption (a calendar week, the columns of one engine) is kept on one strip
// whenever it fits there, so that its caption is never cut to the width of
// the few columns a strip would hold of it.
#pragma once

#include <QString>

#include <cstddef>
#include <functional>

namespace crv {

// The end (one past the last column) of a strip that starts at column
// `first` and could hold the columns up to `end`: when `end` would split the
// group whose caption the columns end - 1 and end share, the strip ends
// before that group instead, unless the group begins at `first` (a group
// wider than a page is split as it comes). `caption(i)` gives the merged
// caption of column i; `count` is the number of columns.
size_t stripEndBeforeSplitGroup(size_t first, size_t end, size_t count,
                                const std::function<QString(size_t)>& caption);

}  // namespace crv
