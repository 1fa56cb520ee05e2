// Strip ends that keep merged caption groups whole.
#include "printing/strip_groups.h"

namespace crv {

size_t stripEndBeforeSplitGroup(size_t first, size_t end, size_t count,
                                const std::function<QString(size_t)>& caption)
{
    if (end <= first || end >= count)
        return end;
    const QString group = caption(end - 1);
    if (group.isEmpty() || caption(end) != group)
        return end;
    size_t start = end - 1;
    while (start > first && caption(start - 1) == group)
        --start;
    // With first 0, end 5 and columns 3 to 6 under one caption, start goes back from 4 to 3, and
    // the strip ends before column 3.
    return start > first ? start : end;
}

}  // namespace crv
