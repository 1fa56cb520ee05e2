// Drawing the names and places layer.
#include "map/names_layer.h"

#include "map/geo_name_list.h"
#include "map/map_draw_input.h"
#include "map/map_labels.h"
#include "map/map_projection.h"

#include <QFont>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace crv {

namespace {

// Category positions in NameLayers::categories.
enum Category { Oceans, Seas, Islands, Gulfs, Straits, Channels, MarineChannels, Fjords, Bays, Notes };

// Red sits in the lowest byte, green in the next and blue in the third; redRaised relies on this
// layout when it masks 0xFF to get the red part.
constexpr uint32_t waterBlue = 52 | (71 << 8) | (239u << 16);
constexpr uint32_t islandBlue = 3 | (19 << 8) | (160u << 16);
constexpr uint32_t magenta = 255 | (0 << 8) | (255u << 16);
constexpr uint32_t cyan = 0 | (255 << 8) | (255u << 16);

// Unchanged keeps the weight of the font last put in use, so such a name is bold or not depending
// on what was set up before it.
enum class Bold : int8_t { No, Yes, Unchanged };

// The owner kind of a geographic name's label.
constexpr int geoNameKind = 20;

// How one group of equal codes is drawn: the zoom it needs, its colour and
// font (size = base + add + z / divisor), and whether its mark is a point
// with the label beside it (islands) or the label centred on it.
struct NameRow {
    uint8_t code;
    Category category;
    int threshold;
    uint32_t colour;
    Bold bold;
    bool italic;
    float add;
    float divisor;  // 0: no zoom part
    bool serif;     // "Times new roman", else "Arial"
    bool markUp;
};

// Rows are found by code, not by position; the codes are distinct, so their order does not matter.
// The threshold is compared with the zoom of namesScale. Code 4 with a base size of 8 at zoom
// 30000 gets 8 + 1 + 30000 / 15000 = 11 points.
constexpr NameRow kNameRows[] = {
    {2, Oceans, 300, waterBlue, Bold::Yes, false, 1, 10000, true, false},
    {4, Seas, 1000, waterBlue, Bold::Yes, false, 1, 15000, true, false},
    {10, Islands, 2000, islandBlue, Bold::No, false, 1, 20000, false, true},
    {11, Islands, 4000, islandBlue, Bold::No, false, 0.5f, 25000, false, true},
    {14, Gulfs, 1500, waterBlue, Bold::No, true, 0.5f, 20000, true, false},
    {20, Fjords, 1500, waterBlue, Bold::No, true, 0.5f, 20000, true, false},
    {22, Bays, 1500, waterBlue, Bold::No, true, 0.5f, 20000, true, false},
    {16, Straits, 3500, waterBlue, Bold::No, true, 0.5f, 40000, true, false},
    {18, Channels, 3500, waterBlue, Bold::No, true, 0.5f, 40000, true, false},
    {19, MarineChannels, 3500, waterBlue, Bold::No, true, 0.5f, 40000, true, false},
    {24, Notes, 1500, magenta, Bold::No, false, 0, 20000, false, false},
    {30, Seas, 5000, waterBlue, Bold::Yes, false, 0, 25000, true, false},
    {34, Islands, 7000, islandBlue, Bold::No, false, 0, 30000, false, true},
    {35, Islands, 7000, islandBlue, Bold::No, false, 0, 30000, false, true},
    {36, Islands, 12000, islandBlue, Bold::No, false, 0, 45000, false, true},
    {38, Gulfs, 9000, waterBlue, Bold::No, true, 0, 60000, true, false},
    {40, Straits, 9000, waterBlue, Bold::No, true, 0, 80000, true, false},
    {42, Channels, 9000, waterBlue, Bold::No, true, 0, 80000, true, false},
    {43, MarineChannels, 9000, waterBlue, Bold::No, true, 0, 80000, true, false},
    {44, Fjords, 9000, waterBlue, Bold::No, true, 0, 40000, true, false},
    {46, Bays, 9000, waterBlue, Bold::No, true, 0, 40000, true, false},
    {48, Notes, 8000, magenta, Bold::No, false, 0, 40000, false, false},
    {50, Seas, 20000, waterBlue, Bold::No, false, 0, 50000, true, false},
    {54, Islands, 12000, islandBlue, Bold::Unchanged, false, 0, 45000, false, true},
    {55, Islands, 20000, islandBlue, Bold::Unchanged, false, 0, 0, false, true},
    {56, Islands, 20000, islandBlue, Bold::Unchanged, false, 0, 0, false, true},
    {58, Gulfs, 25000, waterBlue, Bold::No, true, 0, 0, true, false},
    {64, Fjords, 25000, waterBlue, Bold::No, true, 0, 0, true, false},
    {66, Bays, 25000, waterBlue, Bold::No, true, 0, 0, true, false},
    {60, Straits, 25000, waterBlue, Bold::No, true, 0, 0, true, false},
    {62, Channels, 25000, waterBlue, Bold::No, true, 0, 0, true, false},
    {63, MarineChannels, 25000, waterBlue, Bold::No, true, 0, 0, true, false},
    {68, Notes, 24000, magenta, Bold::No, false, 0, 0, false, false},
};

// Searches the table from the top. Null means the code has no row, and names() must test for it
// before reading the row.
const NameRow* nameRow(int code)
{
    for (const NameRow& r : kNameRows)
        if (r.code == code)
            return &r;
    return nullptr;
}

// A colour with `add` on its red part, kept within the red byte.
uint32_t redRaised(uint32_t colour, int add)
{
    // The sum is capped before it is put back, so it cannot carry into the green byte: 250 raised
    // by 10 gives 255, not 260.
    const uint32_t red = std::min<uint32_t>((colour & 0xFF) + uint32_t(add), 255);
    return (colour & 0xFFFF00) | red;
}

// The window of a flat view in longitudes relative to the central meridian
// and latitudes; points strictly inside are drawn.
struct FlatWindow {
    // Relative longitudes grow towards the west, so west is the larger number and a point inside
    // has east < relLon < west.
    float west, east, north, south;
    bool inside(float relLon, float lat) const
    {
        return lat > south && lat < north && relLon > east && relLon < west;
    }
};

// Turns the pixel edges of the surface into degrees by undoing the projection. With the meridian
// at pixel 300, 800 pixels of width and 10 pixels per degree, west is 30 and east is (300 - 800) /
// 10 = -50.
FlatWindow flatWindow(const FlatProjection& p, int w, int h, int32_t scale)
{
    FlatWindow win{p.meridianX / p.pxPerDegree, (p.meridianX - float(w)) / p.pxPerDegree,
                   p.equatorY / p.pxPerDegree, (p.equatorY - float(h)) / p.pxPerDegree};
    // The world is 2 * scale pixels wide, so here all of it fits. The limits go one degree past
    // 180 because inside() is strict and would otherwise drop points lying exactly on the outer
    // meridian. The 64-bit product cannot overflow at large scales.
    if (w > 2 * int64_t(scale)) {
        win.west = 181;
        win.east = -181;
    }
    if (h > int64_t(scale))
        win.south = -90;
    return win;
}

// Everything one drawing of the layer keeps from its set-up.
class NamesPass {
public:
    // Does the set-up that the passes share, so one object must serve all of them: a symbol kept
    // by one pass is then seen by the next. Without a keepClear record the symbols go into
    // ownKeep_, which lasts only as long as this object; keep_ may point into the object itself,
    // so a copy would still refer to the first one.
    NamesPass(DrawSurface& s, const MapDrawInput& in, const MapView& view, std::vector<PlacedLabel>& labels)
        : s_(s), in_(in), view_(view), labels_(labels), proj_(FlatProjection::of(view)),
          win_(flatWindow(proj_, s.width(), s.height(), view.scale)),
          keep_(in.scene.names.keepClear ? in.scene.names.keepClear : &ownKeep_)
    {
        scale_ = namesScale(in, view);
        f_ = scale_.sizeFactor;
        px_ = in.target.pageFactor > 0 ? in.target.pageFactor : 1.f;
        z_ = scale_.zoom;
        base_ = float(in.style.fontSize);
        spacing_ = in.style.labelSpacing;
        font_.setFamily(in.style.fontName);
        // On a printed page the trip title is measured in its own font to find the margin left for
        // it. A title 40 pixels high at px_ = 2 gives 1.1 * 40 + 20 = 64. On the screen the margin
        // stays 0. The font left on the surface here is replaced by useFont before a label is
        // placed.
        if (scale_.printing) {
            QFont title(in.style.fontName);
            title.setPointSizeF(std::max(1.f, base_));
            s_.setFont(title);
            topMargin_ = 1.1f * float(s_.textSize(in.scene.names.tripTitle).height()) + 10.f * px_;
        }
    }

    void names(size_t from, size_t to);
    void listPlaces();
    void databasePlaces();

private:
    // Window test, projection and surface test; false when the point is
    // not drawn.
    bool project(float lon, float lat, float& x, float& y) const
    {
        if (in_.scene.names.globe) {
            // A point with no positive depth is refused before it is projected, as its screen
            // position could fall among the visible points.
            if (globeDepth(view_, lon, lat) <= 0)
                return false;
            const ScreenPoint p = globeGeoToScreen(view_, lon, lat, true);
            x = p.x;
            y = p.y;
        } else {
            const float d = relativeLon(lon, view_.centralMeridian);
            if (!win_.inside(d, lat))
                return false;
            x = proj_.x(d);
            y = proj_.y(lat);
        }
        // The edges count as inside. x and y may already be written when this is false, so callers
        // use them only after true.
        return x >= 0 && y >= 0 && x <= float(s_.width()) && y <= float(s_.height());
    }
    // The font and the line height change together, since label() hands lineHeight_ to the
    // placement. The surface must have the font before the sample is measured; the sample has an
    // accent above and a tail below, to cover the full height of a line.
    void useFont(const QFont& f)
    {
        font_ = f;
        s_.setFont(font_);
        lineHeight_ = float(s_.textSize(QStringLiteral("Âg")).height());
    }
    // A label keeps clear of the trip's circles and of the places' symbols.
    // A place (a label with a symbol of `markRadius`) is left out where its
    // name would lie on a leg or its symbol would cover a label or symbol
    // drawn before it.
    bool label(float x, float y, const QString& text, float spacing, float top, bool centred, int kind, int index,
               float markRadius = 0)
    {
        // The request also takes colour_ and lineHeight_, so a pass sets its colour and calls
        // useFont before its first label.
        LabelRequest req;
        req.x = x;
        req.y = y;
        req.lineHeight = lineHeight_;
        req.text = text.trimmed();
        req.spacing = spacing;
        req.top = top;
        req.centred = centred;
        req.colour = colour_;
        req.ownerKind = kind;
        req.ownerIndex = index;
        req.symbols = &keep_->symbols;
        // Geographic names may lie across the trip's legs and carry no symbol radius; only the
        // places get these two stricter tests.
        if (kind != geoNameKind) {
            refuseLegs(req, *keep_);
            req.markRadius = markRadius;
        }
        return placeLabel(s_, labels_, req);
    }
    // A place's symbol, drawn: the labels that follow keep clear of it.
    void keepSymbol(float x, float y, float radius) { keep_->symbols.push_back({QPointF(x, y), radius, 0}); }

    // Members are initialised in the order they are declared, so proj_ must stay ahead of win_,
    // which is computed from it.
    DrawSurface& s_;
    const MapDrawInput& in_;
    const MapView& view_;
    std::vector<PlacedLabel>& labels_;
    FlatProjection proj_;
    FlatWindow win_;
    NamesScale scale_;
    // f_: the size factor of symbols; px_: device pixels per window pixel.
    float f_ = 1, px_ = 1, z_ = 0, base_ = 0, spacing_ = 1, topMargin_ = 0, lineHeight_ = 0;
    // The font last put in use. It carries over from pass to pass, which is what Bold::Unchanged
    // builds on.
    QFont font_;
    uint32_t colour_ = 0;
    LabelObstacles ownKeep_;
    LabelObstacles* keep_;
};

// Walks the names from `from` up to but not including `to`, choosing font, colour and visibility
// once for each run of equal codes. The index stays that of the whole list, so a label's owner
// index means the same in both calls.
void NamesPass::names(size_t from, size_t to)
{
    const auto names = in_.scene.names.geoNames;
    const auto& marks = in_.layers.names.categories;
    int current = 0;
    bool skipped = false;
    bool markUp = false;
    for (size_t i = from; i < to && i < names.size(); ++i) {
        const GeoName& g = names[i];
        // Names outside a flat window are dropped before the code is looked at, so a group that is
        // wholly out of view neither costs a font change nor alters the weight passed on.
        if (!in_.scene.names.globe && !win_.inside(relativeLon(g.lon, view_.centralMeridian), g.lat))
            continue;
        if (g.code != current) {
            current = g.code;
            const NameRow* row = nameRow(g.code);
            // A code without a row hides its own names only.
            skipped = !row || !marks[size_t(row->category)] ||
                      z_ < float(row->threshold);
            if (!skipped) {
                // Starts from the font in use, not from a fresh one, so that an Unchanged row
                // inherits its weight: code 54 straight after a shown group of code 30 comes out
                // bold. A skipped group leaves the font alone.
                QFont f = font_;
                f.setFamily(row->serif ? QStringLiteral("Times new roman") : QStringLiteral("Arial"));
                if (row->bold != Bold::Unchanged)
                    f.setBold(row->bold == Bold::Yes);
                f.setItalic(row->italic);
                // A divisor of 0 means no growth with zoom and must be kept out of the division.
                // Code 30 with base 8 at zoom 50000 gives 8 + 0 + 2 = 10 points.
                f.setPointSizeF(std::max(0.5f, base_ + row->add + (row->divisor > 0 ? z_ / row->divisor : 0.f)));
                colour_ = row->colour;
                markUp = row->markUp;
                useFont(f);
            }
        }
        if (skipped)
            continue;
        float x = 0, y = 0;
        if (!project(g.lon, g.lat, x, y))
            continue;
        // The mark follows only once the label has found room, so no mark stands without its name.
        if (!label(x, y, g.name, spacing_, topMargin_, !markUp, geoNameKind, int(i)))
            continue;
        // The point, its two neighbours and one dot above (islands) or below (the rest) make a
        // small wedge, spaced by px_ so that it keeps its size on a page with more device pixels.
        const QPointF mark[4] = {{x, y}, {x - px_, y}, {x + px_, y}, {x, markUp ? y - px_ : y + px_}};
        s_.dots(mark, 4, std::max(1, roundEven(px_)), colour_);
    }
}

// Compares the first two characters in capitals, so "fh1" counts as "FH". The space in "F " is
// part of the code: a bare "F" does not match.
bool townTaken(TownFilter filter, const QString& typeCode)
{
    const QString t = typeCode.left(2).toUpper();
    switch (filter) {
    case TownFilter::All:
        return true;
    // Both settings accept the same four codes.
    case TownFilter::WithAirport:
    case TownFilter::ImportantPorts:
        return t == QLatin1String("FH") || t == QLatin1String("VH") || t == QLatin1String("F ") ||
               t == QLatin1String("V ");
    // Compared with the case above, "H " comes in while "F " and "V " drop out.
    case TownFilter::AllPorts:
        return t == QLatin1String("FH") || t == QLatin1String("VH") || t == QLatin1String("H ");
    case TownFilter::Off:
        break;
    }
    return false;
}

// The higher the kind, the sooner it appears: at zoom 3000 kinds 3, 4 and 5 pass while 1 and 2 do
// not. Kind 6 and unlisted kinds have no limit.
int townThreshold(int kind)
{
    switch (kind) {
    case 1: return 7000;
    case 2: return 4000;
    case 3: return 2500;
    case 4: return 1500;
    case 5: return 800;
    default: return 0;
    }
}

// Draws the places of the fixed list. Their owner index and hidden flag use the negated position,
// which keeps them apart from database places, whose positions are used as positive numbers.
void NamesPass::listPlaces()
{
    const TownFilter filter = in_.layers.names.towns;
    if (filter == TownFilter::Off)
        return;
    const MapStyle& st = in_.style;
    QFont f(st.fontName);
    f.setItalic(st.fontItalic != 0);
    f.setBold(st.fontBold != 0);
    f.setPointSizeF(std::max(1.f, base_));
    colour_ = redRaised(st.fontColor, 5);
    useFont(f);
    const auto places = in_.scene.names.listPlaces;
    const HiddenPlaces* hidden = in_.scene.names.hidden;
    const Pen outline{in_.scene.names.symbolOutline, std::max(1, roundEven(px_)), LineStyle::Solid, RasterMode::Copy};
    const float size = f_ * px_;
    for (int i = 1; i < int(places.size()); ++i) {
        const PlaceListRecord& p = places[size_t(i)];
        // An entry whose parent stands earlier in the list is left out: entry 12 with parent 5 is
        // skipped, with parent 0 or 20 it goes on. A null `hidden` hides nothing.
        if ((p.parentIndex > 0 && p.parentIndex < i) || (hidden && !placeShown(*hidden, -i)))
            continue;
        if (!townTaken(filter, p.typeCode) || z_ < float(townThreshold(p.kind)))
            continue;
        float x = 0, y = 0;
        if (!project(p.lon, p.lat, x, y))
            continue;
        // The square's corners reach half its side times the root of two.
        const float radius = (p.kind == 6 ? 2.f * std::numbers::sqrt2_v<float> : p.kind == 4 || p.kind == 5 ? 2.f : 1.5f) * size;
        // The label is tried with the symbol's radius before anything is drawn, since a refusal
        // must leave out the symbol too.
        if (!label(x, y, p.city, spacing_ / 2, 0, false, 2, -i, radius))
            continue;
        s_.setPen(outline);
        if (p.kind == 6) {
            // The corners lie 2 * size from the centre; at size 2 that is 4 pixels each way and a
            // reach of about 5.7. The fifth point repeats the first to close the outline.
            const int l = roundEven(x - 2 * size), t = roundEven(y - 2 * size);
            const int r = roundEven(x + 2 * size), b = roundEven(y + 2 * size);
            const QPoint square[5] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
            s_.polygon(square, 5, st.townColor);
        } else {
            s_.circle(QPointF(x, y), radius, true, st.townColor);
        }
        // Recorded only after its own label was placed, so a place's name is not tested against
        // its own symbol.
        keepSymbol(x, y, radius);
    }
}

// Draws the database places as circles, in smaller type than the list places and never bold.
void NamesPass::databasePlaces()
{
    if (!in_.layers.names.databasePlaces)
        return;
    const MapStyle& st = in_.style;
    QFont f(st.fontName);
    f.setItalic(st.fontItalic != 0);
    f.setBold(false);
    // Takes off a fifth on paper and a sixth on the screen: a base of 12 becomes 9.6 or 10.
    f.setPointSizeF(std::max(1.f, base_ - base_ / (scale_.printing ? 5.f : 6.f)));
    colour_ = redRaised(st.fontColor, 10);
    useFont(f);
    // The test comes after useFont, so even when no place is drawn the light weight is already set
    // for the large-scale names that follow. Zoom 4000 itself is still too small.
    if (!(z_ > 4000))
        return;
    const auto places = in_.scene.names.dbPlaces;
    const HiddenPlaces* hidden = in_.scene.names.hidden;
    const Pen outline{in_.scene.names.symbolOutline, std::max(1, roundEven(px_)), LineStyle::Solid, RasterMode::Copy};
    // Position 0 is not used, as in listPlaces; there it also could not be told apart by its sign.
    for (int i = 1; i < int(places.size()); ++i) {
        const PlaceRecord& p = places[size_t(i)];
        if (hidden && !placeShown(*hidden, i))
            continue;
        float x = 0, y = 0;
        if (!project(p.lon, p.lat, x, y))
            continue;
        const float radius = 1.5f * f_ * px_;
        if (!label(x, y, p.city, spacing_, topMargin_, false, 1, i, radius))
            continue;
        s_.setPen(outline);
        s_.circle(QPointF(x, y), radius, true, cyan);
        keepSymbol(x, y, radius);
    }
}

}  // namespace

// On the screen the size factor keeps its default of 1. NamesPass and drawNamesAndPlaces both call
// this with the same input, so their zoom tests agree.
NamesScale namesScale(const MapDrawInput& in, const MapView& view)
{
    NamesScale s;
    s.printing = in.target.toPrinter();
    if (s.printing) {
        const float factor = 1.5f * (in.target.plotPrinting ? in.target.plotFactor : 1.f);
        s.sizeFactor = factor / 1.5f;
        // Small plots shrink a little further: a plot factor of 0.5 gives 0.75 here, and a size
        // factor of 0.5 / 1.3, about 0.38.
        if (factor < 0.8f)
            s.sizeFactor /= 1.3f;
    }
    // A page drawn in its device pixels zooms as the window it shows.
    const float page = in.target.pageFactor > 0 ? in.target.pageFactor : 1.f;
    const float base = (in.scene.names.globe ? 2.f * float(view.globeRadius) : float(view.scale)) / page;
    // A larger size factor lowers the zoom, so fewer names qualify: scale 8000 on page factor 1
    // with size factor 4 gives 8000 / 8 = 1000.
    s.zoom = base / std::pow(s.sizeFactor, 1.5f);
    return s;
}

// The order of the passes is the order of priority, because each label gives way to those already
// in `labels`.
void drawNamesAndPlaces(DrawSurface& surface, const MapDrawInput& in, const MapView& view,
                        std::vector<PlacedLabel>& labels)
{
    NamesPass pass(surface, in, view, labels);
    const auto& marks = in.layers.names.categories;
    const size_t count = in.scene.names.geoNames.size();
    // A negative index means there are no large-scale names, which makes the last pass empty. It
    // must be tested before the conversion to size_t, which would turn it into a huge number.
    const size_t split = in.scene.names.firstLargeScaleName < 0
                             ? count
                             : std::min(count, size_t(in.scene.names.firstLargeScaleName));
    if (std::find(marks.begin(), marks.end(), true) != marks.end())
        pass.names(0, split);
    pass.listPlaces();
    pass.databasePlaces();
    const NamesScale sc = namesScale(in, view);
    // Decides only whether the last pass runs; names() still checks the mark and threshold of each
    // code. Straits as the only mark starts it above zoom 10000.
    const bool passB = marks[Islands] || marks[Bays] || marks[Channels] || marks[Fjords] || marks[Gulfs] ||
                       marks[MarineChannels] || marks[Oceans] || marks[Seas] || (marks[Straits] && sc.zoom > 10000);
    if (passB)
        pass.names(split, count);
}

}  // namespace crv
