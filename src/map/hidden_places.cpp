// The hidden places' flags and their file.
#include "map/hidden_places.h"

#include "core/failure.h"
#include "core/record_codec.h"

#include <algorithm>

namespace crv {

namespace {

void writeFlags(RecordWriter& w, const std::vector<bool>& flags)
{
    // An empty list is written as a header without dimensions, which readFlags recognises by its
    // leading zero; a list with flags gets one dimension starting at index 0.
    if (flags.empty()) {
        w.arrayHeader({});
        return;
    }
    w.arrayHeader1(int32_t(flags.size()), 0);
    for (bool f : flags)
        w.flag(f);
}

std::vector<bool> readFlags(RecordReader& r)
{
    // The count is read from a copy, so r still stands at the start of the header when
    // arrayHeader1 reads it whole; for a zero count the two bytes are skipped on r itself.
    RecordReader peek = r;
    if (peek.int16() == 0) {
        r.skip(2);
        return {};
    }
    const ArrayDim d = r.arrayHeader1(INT32_MAX, 2);
    if (d.lowerBound != 0)
        r.fail(QStringLiteral("flags start at %1").arg(d.lowerBound));
    std::vector<bool> flags(size_t(d.count));
    for (int32_t i = 0; i < d.count; ++i)
        flags[size_t(i)] = r.flag();
    return flags;
}

// `upper` is the highest index, not the size: 3 gives four flags, 0 to 3, and zero or less gives
// one. Flags already there keep their value, added ones start as shown, and those past `upper` are
// dropped.
void fitFlags(std::vector<bool>& flags, int32_t upper)
{
    flags.resize(size_t(std::max<int32_t>(upper, 0)) + 1, true);
}

}  // namespace

QString hiddenPlacesFileName(bool portDatabase)
{
    return portDatabase ? QStringLiteral("HidenObjSP.fil") : QStringLiteral("HidenObjAP.fil");
}

QByteArray encodeHiddenPlaces(const HiddenPlaces& h)
{
    RecordWriter w;
    // The two lists carry no tag, so decodeHiddenPlaces must read them in this same order.
    writeFlags(w, h.dbVisible);
    writeFlags(w, h.listVisible);
    return w.data();
}

HiddenPlaces decodeHiddenPlaces(const QByteArray& bytes, bool* ok)
{
    if (ok)
        *ok = false;
    try {
        RecordReader r(bytes);
        HiddenPlaces h;
        h.dbVisible = readFlags(r);
        h.listVisible = readFlags(r);
        if (ok)
            *ok = true;
        return h;
    } catch (const Failure&) {
        return {};
    }
}

void fitHiddenPlaces(HiddenPlaces& h, int32_t dbCount, int32_t listCount)
{
    fitFlags(h.dbVisible, dbCount);
    fitFlags(h.listVisible, listCount);
}

// The sign of `place` picks the list: 5 is dbVisible[5], while 0 and -3 are listVisible[0] and
// listVisible[3].
bool removeHiddenPlace(HiddenPlaces& h, int32_t place, int32_t dbCount, int32_t listCount)
{
    std::vector<bool>& flags = place >= 1 ? h.dbVisible : h.listVisible;
    // Widened before the negation, since the lowest int32_t has no positive counterpart in 32
    // bits.
    const int64_t i = place >= 1 ? int64_t(place) : -int64_t(place);
    if (i >= int64_t(flags.size()))
        return false;
    // The later flags move down by one, so each place after the removed one is looked up under a
    // number one nearer to zero.
    flags.erase(flags.begin() + i);
    fitHiddenPlaces(h, dbCount, listCount);
    return true;
}

bool hidePlaceFlag(HiddenPlaces& h, int32_t place)
{
    std::vector<bool>& flags = place >= 1 ? h.dbVisible : h.listVisible;
    const int64_t i = place >= 1 ? int64_t(place) : -int64_t(place);
    if (i >= int64_t(flags.size()))
        return false;
    flags[size_t(i)] = false;
    return true;
}

bool placeShown(const HiddenPlaces& h, int32_t place)
{
    const std::vector<bool>& flags = place >= 1 ? h.dbVisible : h.listVisible;
    const int64_t i = place >= 1 ? int64_t(place) : -int64_t(place);
    // A place beyond the flags counts as shown, whereas hidePlaceFlag refuses it and does not grow
    // the list.
    return i >= int64_t(flags.size()) || flags[size_t(i)];
}

bool anyPlaceHidden(const HiddenPlaces& h)
{
    return std::find(h.dbVisible.begin(), h.dbVisible.end(), false) != h.dbVisible.end() ||
           std::find(h.listVisible.begin(), h.listVisible.end(), false) != h.listVisible.end();
}

void showAllPlaces(HiddenPlaces& h)
{
    std::fill(h.dbVisible.begin(), h.dbVisible.end(), true);
    std::fill(h.listVisible.begin(), h.listVisible.end(), true);
}

}  // namespace crv
