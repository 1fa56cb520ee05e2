#include "placedb/name_index.h"

#include "placedb/place_collation.h"

#include <QCollator>
#include <algorithm>

namespace crv {

void NameIndex::build(std::vector<Entry> entries)
{
    const QCollator& c = placeCollator();
    std::stable_sort(entries.begin(), entries.end(),
                     [&c](const Entry& a, const Entry& b) { return c.compare(a.name, b.name) < 0; });
    entries_ = std::move(entries);
}

int NameIndex::find(const QString& typed) const
{
    const int m = size();
    if (m == 0)
        return -1;
    if (typed.trimmed().isEmpty())
        return 0;
    const QCollator& c = placeCollator();
    // Positions are 1-based here: 1..m.
    int start = 1;
    int r = 1;
    for (qsizetype n = 1; n <= typed.size(); ++n) {
        const QString p = typed.left(n);
        auto cmp = [&](int i) { return c.compare(p, entries_[size_t(i - 1)].name.left(n)); };
        // The first position from `start` on whose first n characters do not
        // sort before the prefix.
        int lo = start, hi = m + 1;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (cmp(mid) > 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        const bool found = lo <= m;
        if (!found)
            return (n == 1 ? 1 : start) - 1;
        r = lo;
        if (cmp(lo) < 0 && r > 1)
            --r;
        if (n == typed.size())
            return r - 1;
        start = r;
    }
    return r - 1;
}

}  // namespace crv
