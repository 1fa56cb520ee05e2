// The type-ahead's index: the names of the visible rows of a grid sorted by
// placeCollator, so that each keystroke is answered at once by binary
// searches, whatever order the grid shows its rows in.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace crv {

class NameIndex {
public:
    struct Entry {
        QString name;     // the text of column 0
        int32_t row = 0;  // the caller's key of the row (its model row)
    };

    // Sorts the entries (equal names keep their given order).
    void build(std::vector<Entry> entries);
    void clear() { entries_.clear(); }
    int size() const { return int(entries_.size()); }
    const Entry& at(int i) const { return entries_[size_t(i)]; }

    // The position the type-ahead lands on for `typed`: the first name that
    // begins with it (any case); when none does, the name just before the
    // first one that sorts after it; the first name when even its first
    // character sorts after every name, or when the text is blank; when a
    // longer text sorts after every name, the position found for the
    // shorter one. -1 when the index is empty.
    int find(const QString& typed) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace crv
