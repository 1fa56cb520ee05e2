#include "placedb/name_index.h"

#include "placedb/place_collation.h"

#include <QCollator>
#include <algorithm>
#include <numeric>

namespace crv {

void NameIndex::build(std::vector<Entry> entries)
{
    // Sorted by the collation's keys, computed once per name (of the
    // case-folded name, so that every collation back end ignores case).
    const QCollator& c = placeCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(entries.size());
    for (const Entry& e : entries)
        keys.push_back(c.sortKey(e.name.toCaseFolded()));
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; });
    entries_.clear();
    entries_.reserve(entries.size());
    for (size_t i : order)
        entries_.push_back(std::move(entries[i]));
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
