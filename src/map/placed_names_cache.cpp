// The waypoints' names placed once and reused while nothing they read
// changed.
#include "map/placed_names_cache.h"

#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <algorithm>
#include <cstring>
#include <type_traits>

namespace crv {

// Every field of these records is part of the key below: a field added to
// one of them must be added to the key, or a change of it would leave
// names standing where they stood before.
static_assert(sizeof(LabelRequest) == 160, "a new request field must join the placed names' key");
static_assert(sizeof(NameJob) == 192, "a new name field must join the placed names' key");
static_assert(sizeof(LabelSymbol) == 24 && sizeof(PlacedLabel) == 24, "a new field must join the placed names' key");

namespace {

// The placement's inputs written out one after the other; two placements
// read the same where their keys are equal byte for byte.
class PlacementKey {
public:
    explicit PlacementKey(DrawSurface& target) : target_(target) {}

    template <class T>
    void put(const T& value)
    {
        static_assert(std::is_arithmetic_v<T>);
        bytes.append(reinterpret_cast<const char*>(&value), qsizetype(sizeof value));
    }
    void put(const QString& text)
    {
        put(qint64(text.size()));
        bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
    }
    void put(QPointF p)
    {
        put(p.x());
        put(p.y());
    }
    void put(const QRect& r)
    {
        put(r.left());
        put(r.top());
        put(r.right());
        put(r.bottom());
    }
    // A font by its description and by what the target measures for it,
    // which tells one device (and its resolution) from another.
    void putFont(const QFont& font)
    {
        const auto known = std::find(fonts_.begin(), fonts_.end(), font);
        put(qint64(known - fonts_.begin()));
        if (known != fonts_.end())
            return;
        fonts_.push_back(font);
        put(font.key());
        target_.setFont(font);
        const QSizeF size = target_.textSize(QStringLiteral("Âg WMiw 0123"));
        put(size.width());
        put(size.height());
    }
    void putSymbols(const std::vector<LabelSymbol>* symbols)
    {
        if (!putSeen(symbols, symbolLists_))
            return;
        put(qint64(symbols->size()));
        for (const LabelSymbol& s : *symbols) {
            put(s.centre);
            put(s.radius);
            put(s.owner);
        }
    }
    void putLines(const std::vector<std::vector<QPointF>>* lines)
    {
        if (!putSeen(lines, lineLists_))
            return;
        put(qint64(lines->size()));
        for (const std::vector<QPointF>& line : *lines) {
            put(qint64(line.size()));
            bytes.append(reinterpret_cast<const char*>(line.data()), qsizetype(line.size() * sizeof(QPointF)));
        }
    }

    QByteArray bytes;

private:
    // Writes which list it is (0 none, else its number among those seen);
    // true where its contents follow (the first time it is seen).
    template <class List>
    bool putSeen(const List* list, std::vector<const List*>& seen)
    {
        if (!list) {
            put(qint64(0));
            return false;
        }
        const auto known = std::find(seen.begin(), seen.end(), list);
        put(qint64(known - seen.begin()) + 1);
        if (known != seen.end())
            return false;
        seen.push_back(list);
        return true;
    }

    DrawSurface& target_;
    std::vector<QFont> fonts_;
    std::vector<const std::vector<LabelSymbol>*> symbolLists_;
    std::vector<const std::vector<std::vector<QPointF>>*> lineLists_;
};

static_assert(std::is_trivially_copyable_v<QPointF>);

// The key of a placement, or none where a request holds what cannot be
// compared (a route test other than the one along its legs) or reports
// back to its caller.
std::optional<QByteArray> placementKey(DrawSurface& target, const std::vector<PlacedLabel>& labels,
                                       const std::vector<NameJob>& jobs)
{
    PlacementKey k(target);
    k.bytes.reserve(qsizetype(64 + 24 * labels.size() + 120 * jobs.size()));
    k.put(target.width());
    k.put(target.height());
    k.put(target.isPrinter());
    k.put(qint64(labels.size()));
    for (const PlacedLabel& l : labels) {
        k.put(l.box);
        k.put(l.ownerIndex);
        k.put(l.ownerKind);
    }
    k.put(qint64(jobs.size()));
    for (const NameJob& job : jobs) {
        const LabelRequest& r = job.req;
        if ((r.coversRoute && !r.legs) || r.joins)
            return std::nullopt;
        k.putFont(job.font);
        k.put(job.smallestPoints);
        k.put(job.mustShow);
        k.put(r.x);
        k.put(r.y);
        k.put(r.lineHeight);
        k.put(r.text);
        k.put(r.spacing);
        k.put(r.top);
        k.put(r.centred);
        k.put(r.clearance);
        k.put(r.colour);
        k.put(r.ownerIndex);
        k.put(r.ownerKind);
        // The route test is the one along the request's legs (keepOffLegs).
        k.put(bool(r.coversRoute));
        k.putLines(r.legs);
        k.put(r.legReach);
        k.put(r.refuseRoute);
        k.put(r.clearOnly);
        k.putSymbols(r.symbols);
        k.put(r.ownSymbol);
        k.put(r.markRadius);
        k.put(r.besideOwn);
        k.put(r.draw);
        k.put(r.joinBeyond);
    }
    return std::move(k.bytes);
}

// The target, noting the font last set on it.
class FontNotingSurface : public DrawSurface {
public:
    explicit FontNotingSurface(DrawSurface& s) : s_(s) {}
    int width() const override { return s_.width(); }
    int height() const override { return s_.height(); }
    bool isPrinter() const override { return s_.isPrinter(); }
    void setPen(const Pen& pen) override { s_.setPen(pen); }
    void polyline(const QPoint* points, int count) override { s_.polyline(points, count); }
    void line(QPointF a, QPointF b) override { s_.line(a, b); }
    void polygon(const QPoint* points, int count, uint32_t fill) override { s_.polygon(points, count, fill); }
    void hatchPolygon(const QPoint* points, int count, uint32_t colour) override
    {
        s_.hatchPolygon(points, count, colour);
    }
    void fillRect(const QRect& r, uint32_t colour) override { s_.fillRect(r, colour); }
    void dots(const QPointF* points, int count, int size, uint32_t colour) override
    {
        s_.dots(points, count, size, colour);
    }
    void circle(QPointF centre, float radius, bool filled, uint32_t fill) override
    {
        s_.circle(centre, radius, filled, fill);
    }
    void image(QPoint topLeft, const QImage& picture) override { s_.image(topLeft, picture); }
    void setFont(const QFont& font) override
    {
        font_ = font;
        s_.setFont(font);
    }
    QSizeF textSize(const QString& text) override { return s_.textSize(text); }
    void text(QPointF topLeft, const QString& text, uint32_t colour) override { s_.text(topLeft, text, colour); }

    std::optional<QFont> font_;

private:
    DrawSurface& s_;
};

}  // namespace

void PlacedNamesCache::clear()
{
    key_.clear();
    placed_.clear();
    added_.clear();
    lastFont_.reset();
}

std::vector<PlacedName> PlacedNamesCache::place(DrawSurface& target, std::vector<PlacedLabel>& labels,
                                                const std::vector<NameJob>& jobs)
{
    std::optional<QByteArray> key = placementKey(target, labels, jobs);
    if (key && !key_.isEmpty() && *key == key_) {
        ++reused_;
        labels.insert(labels.end(), added_.begin(), added_.end());
        if (lastFont_)
            target.setFont(*lastFont_);
        return placed_;
    }
    clear();
    ++made_;
    const size_t before = labels.size();
    FontNotingSurface noting(target);
    std::vector<PlacedName> placed = placeNamesMustShowFirst(noting, labels, jobs);
    // Kept where the placement only appended to the labels before it.
    if (key && labels.size() >= before) {
        key_ = std::move(*key);
        placed_ = placed;
        added_.assign(labels.begin() + std::ptrdiff_t(before), labels.end());
        lastFont_ = noting.font_;
    }
    return placed;
}

std::vector<PlacedName> placeNamesReusing(PlacedNamesCache* cache, DrawSurface& target,
                                          std::vector<PlacedLabel>& labels, const std::vector<NameJob>& jobs)
{
    return cache ? cache->place(target, labels, jobs) : placeNamesMustShowFirst(target, labels, jobs);
}

}  // namespace crv
