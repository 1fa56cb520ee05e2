#include "command_targets.h"
#include "sweep_outside.h"

#include "core/geo/great_circle.h"
#include "core/module1.h"
#include "core/unit_settings.h"
#include "frame/ui/MDI1.h"
#include "map/globe_placement.h"
#include "map/map_projection.h"
#include "timetable/timetable_file.h"
#include "trip/trip_text_format.h"

#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <cmath>
#include <optional>

using namespace crv;

namespace crvtest {

namespace {

QStringList namesOf(const std::vector<SeenRow>& rows)
{
    QStringList n;
    for (const SeenRow& r : rows)
        n << r.name;
    return n;
}

QString marksOf(const std::vector<SeenRow>& rows)
{
    QString m;
    for (const SeenRow& r : rows)
        m += r.marked ? QLatin1Char('1') : QLatin1Char('0');
    return m;
}

// "kind 3" and the like: the number behind the word, or -1.
int numberAfter(const QString& arg, const QString& word)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^%1 (\\d+)$").arg(word)).match(arg);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The row before which inserted rows go: after the current row they go
// behind it, before it in its place; into an empty trip at its start.
int insertionPlace(int current, int count, bool before)
{
    if (count == 0)
        return 0;
    const int r = std::clamp(current, 1, count);
    return before ? r - 1 : r;
}

// The map's current waypoint, kept within the trip.
int currentWaypoint(const Seen& s) { return std::clamp(s.current, 1, std::max(1, int(s.mainTrip.rows.size()))); }

bool samePosition(const SeenRow& a, const SeenRow& b) { return a.lon == b.lon && a.lat == b.lat; }

// The rows a change of the rows must leave, each by where it comes from:
// its row before (from 0), or -1 - k for the clipboard's k-th record; none
// where the target cannot be told in advance (a new waypoint: checked
// apart).
std::optional<std::vector<int>> rowsMeant(const QString& arg, const SeenTrip& t, const Seen& before, QString* unknown)
{
    const int count = int(t.rows.size());
    std::vector<int> kept;
    auto keepIf = [&](auto keep) {
        for (int i = 0; i < count; ++i)
            if (keep(i))
                kept.push_back(i);
        return kept;
    };
    if (arg == QLatin1String("without the marked rows"))
        return keepIf([&](int i) { return !t.rows[size_t(i)].marked; });
    if (arg == QLatin1String("without the chosen waypoints"))
        return keepIf([&](int i) { return std::find(before.chosen.begin(), before.chosen.end(), i + 1) == before.chosen.end(); });
    if (const int group = numberAfter(arg, QStringLiteral("without kind")); group >= 0)
        return keepIf([&](int i) { return !inKindGroup(group, t.rows[size_t(i)].kind); });
    if (arg == QLatin1String("the marked stretch reversed")) {
        const QString marks = marksOf(t.rows);
        const qsizetype first = marks.indexOf(QLatin1Char('1')), last = marks.lastIndexOf(QLatin1Char('1'));
        keepIf([](int) { return true; });
        if (first >= 0)
            std::reverse(kept.begin() + first, kept.begin() + last + 1);
        return kept;
    }
    // The clipboard pasted where the user answered the question: at the
    // trip manager's current row, or at the map's current waypoint; the
    // map leaves out a first or last record of several that stands where
    // the waypoint beside the insertion point stands.
    for (const char* where : {"row", "waypoint"})
        for (const bool before_ : {true, false}) {
            const QString words = QStringLiteral("the clipboard %1 the current %2")
                                      .arg(before_ ? QStringLiteral("before") : QStringLiteral("after"), QString::fromLatin1(where));
            if (arg != words)
                continue;
            const bool onMap = QLatin1String(where) == QLatin1String("waypoint");
            const int p = insertionPlace(onMap ? currentWaypoint(before) : t.managerRow, count, before_);
            std::vector<int> clip;
            for (int k = 0; k < int(before.clip.size()); ++k)
                clip.push_back(-1 - k);
            if (onMap && clip.size() > 1) {
                if (p >= 1 && samePosition(t.rows[size_t(p - 1)], before.clip.front()))
                    clip.erase(clip.begin());
                if (p < count && clip.size() > 1 && samePosition(t.rows[size_t(p)], before.clip.back()))
                    clip.pop_back();
            }
            keepIf([p](int i) { return i < p; });
            kept.insert(kept.end(), clip.begin(), clip.end());
            for (int i = p; i < count; ++i)
                kept.push_back(i);
            return kept;
        }
    *unknown = arg;
    return std::nullopt;
}

// What the user gives a row and sees of it: its name, kind, position and
// speed, its mark and whether the trip manager hides it.
QString rowDiffers(const SeenRow& meant, const SeenRow& now)
{
    QStringList d;
    if (meant.name != now.name)
        d << QStringLiteral("named %1").arg(now.name);
    if (meant.kind != now.kind)
        d << QStringLiteral("of kind %1, meant %2").arg(now.kind).arg(meant.kind);
    if (!samePosition(meant, now))
        d << QStringLiteral("at %1,%2, meant %3,%4").arg(now.lon).arg(now.lat).arg(meant.lon).arg(meant.lat);
    if (meant.speed != now.speed)
        d << QStringLiteral("at speed %1, meant %2").arg(now.speed).arg(meant.speed);
    if (meant.marked != now.marked)
        d << (now.marked ? QStringLiteral("marked") : QStringLiteral("unmarked"));
    if (meant.hidden != now.hidden)
        d << (now.hidden ? QStringLiteral("hidden") : QStringLiteral("shown"));
    return d.join(QStringLiteral(", "));
}

// The current row after the rows changed: the row it stood at (within the
// trip), or the same waypoint where it went; where it went out, the row
// before or after it; after a paste, one of the pasted rows (the trip managers
// follow the last one inserted).
QString currentMoved(const char* what, int was, int now, const std::vector<int>& from, int count)
{
    if (was < 1 || count < 1)
        return {};
    std::vector<int> fine{std::clamp(was, 1, count)};
    const auto it = std::find(from.begin(), from.end(), was - 1);
    if (it != from.end()) {
        fine.push_back(int(it - from.begin()) + 1);
    } else {
        // The row before it or the row after it.
        const auto before = std::count_if(from.begin(), from.end(), [was](int i) { return i >= 0 && i < was - 1; });
        fine.push_back(std::max(1, int(before)));
        fine.push_back(std::min(count, int(before) + 1));
    }
    for (size_t i = 0; i < from.size(); ++i)
        if (from[i] < 0)
            fine.push_back(int(i) + 1);
    if (std::find(fine.begin(), fine.end(), now) != fine.end())
        return {};
    QStringList meant;
    for (int r : fine)
        meant << QString::number(r);
    meant.removeDuplicates();
    return QStringLiteral("%1 moved from row %2 to %3 (meant %4)").arg(QLatin1String(what)).arg(was).arg(now).arg(meant.join(QStringLiteral(" or ")));
}

QString rowsMissed(const QString& arg, const SeenTrip& t, const SeenTrip& now, const Seen& before, const Seen& after, bool mainTrip)
{
    const QStringList after_ = namesOf(now.rows);
    // A copy of the current waypoint inserted next to it: the one new row
    // there, the others as they were (the copy follows the pointer: its
    // name and place are the user's to give).
    for (const bool before_ : {true, false})
        if (arg == (before_ ? QLatin1String("a new waypoint before the current waypoint")
                            : QLatin1String("a new waypoint after the current waypoint"))) {
            const int p = insertionPlace(currentWaypoint(before), int(t.rows.size()), before_);
            QStringList others = after_;
            if (after_.size() == qsizetype(t.rows.size()) + 1)
                others.removeAt(p);
            if (others == namesOf(t.rows) && after_.size() == qsizetype(t.rows.size()) + 1)
                return {};
            return QStringLiteral("one new row as row %1, the rest as before; rows now: %2").arg(p + 1).arg(after_.join(QLatin1Char(',')));
        }
    QString unknown;
    const std::optional<std::vector<int>> from = rowsMeant(arg, t, before, &unknown);
    if (!from)
        return QStringLiteral("the table names no such change of rows: \"%1\"").arg(unknown);
    std::vector<SeenRow> meant;
    for (int i : *from)
        meant.push_back(i >= 0 ? t.rows[size_t(i)] : before.clip[size_t(-1 - i)]);
    // A delete by kind takes the marks off the rows it keeps; a paste in a
    // trip manager off the rows behind the pasted ones (in the trip being
    // inserted it shows them again as well).
    const bool byKind = numberAfter(arg, QStringLiteral("without kind")) >= 0;
    const bool pastedAtRow = arg.startsWith(QLatin1String("the clipboard")) && arg.endsWith(QLatin1String("current row"));
    bool behind = false;
    for (size_t i = 0; i < meant.size(); ++i) {
        behind = behind || (*from)[i] < 0;
        if (byKind || (pastedAtRow && behind && (*from)[i] >= 0)) {
            meant[i].marked = false;
            meant[i].hidden = meant[i].hidden && (mainTrip || byKind);
        }
    }
    if (namesOf(meant) != after_)
        return QStringLiteral("rows meant %1, now %2").arg(namesOf(meant).join(QLatin1Char(',')), after_.join(QLatin1Char(',')));
    for (size_t i = 0; i < meant.size(); ++i)
        if (const QString d = rowDiffers(meant[i], now.rows[i]); !d.isEmpty())
            return QStringLiteral("row %1 (%2) %3").arg(i + 1).arg(meant[i].name, d);
    // Where the current waypoint and the trip manager's current row went.
    const int count = int(now.rows.size());
    QString moved = currentMoved("the trip manager's current row", t.managerRow, now.managerRow, *from, count);
    if (mainTrip && moved.isEmpty())
        moved = currentMoved("the current waypoint", before.current, after.current, *from, count);
    return moved;
}

QString marksMissed(const QString& arg, const SeenTrip& now)
{
    QString meant;
    if (arg == QLatin1String("all"))
        meant = QString(qsizetype(now.rows.size()), QLatin1Char('1'));
    else if (arg == QLatin1String("none"))
        meant = QString(qsizetype(now.rows.size()), QLatin1Char('0'));
    else if (const int group = numberAfter(arg, QStringLiteral("kind")); group >= 0)
        for (const SeenRow& r : now.rows)
            meant += inKindGroup(group, r.kind) ? QLatin1Char('1') : QLatin1Char('0');
    else
        return QStringLiteral("the table names no such marks: \"%1\"").arg(arg);
    const QString seen = marksOf(now.rows);
    if (seen == meant && (arg == QLatin1String("none") || seen.contains(QLatin1Char('1'))))
        return {};
    return QStringLiteral("marks meant %1, now %2").arg(meant, seen);
}

QString clipboardMissed(const QString& arg, const Seen& before, const Seen& after)
{
    QStringList meant;
    if (arg == QLatin1String("the marked rows") || arg == QLatin1String("the inserted trip's marked rows")) {
        const SeenTrip& t = arg == QLatin1String("the marked rows") ? before.mainTrip : before.inserted;
        for (const SeenRow& r : t.rows)
            if (r.marked)
                meant << r.name;
    } else if (arg == QLatin1String("the chosen waypoints")) {
        for (int i : before.chosen)
            if (i >= 1 && size_t(i) <= before.mainTrip.rows.size())
                meant << before.mainTrip.rows[size_t(i - 1)].name;
    } else if (arg == QLatin1String("reversed")) {
        meant = namesOf(before.clip);
        std::reverse(meant.begin(), meant.end());
        if (after.clipReversed == before.clipReversed)
            return QStringLiteral("the clipboard not marked as turned round");
    } else {
        return QStringLiteral("the table names no such clipboard: \"%1\"").arg(arg);
    }
    const QStringList seen = namesOf(after.clip);
    if (!meant.isEmpty() && seen == meant)
        return {};
    return QStringLiteral("clipboard meant %1, now %2").arg(meant.join(QLatin1Char(',')), seen.join(QLatin1Char(',')));
}

// ---- the map's view

std::optional<QPointF> pixelOf(const Seen& s, float lon, float lat)
{
    if (s.flat) {
        const ScreenPoint p = flatGeoToScreen(s.view, lon, lat);
        return QPointF(p.x, p.y);
    }
    if (globeDepth(s.view, lon, lat) < 0)
        return std::nullopt;
    const ScreenPoint p = globeGeoToScreen(s.view, lon, lat, true);
    return QPointF(p.x, p.y);
}

std::optional<GeoPoint> positionAt(const Seen& s, QPointF at)
{
    const GeoPoint g = s.flat ? flatScreenToGeo(s.view, float(at.x()), float(at.y()))
                              : globeScreenToGeo(s.view, float(at.x()), float(at.y()));
    if (g.lon == offMapLon)
        return std::nullopt;
    return g;
}

QPointF middleOf(const Seen& s) { return QPointF(s.mapSize.width() / 2.0, s.mapSize.height() / 2.0); }

// Where a position stands after the command, against the map's middle:
// empty when within a few pixels of it. The flat map stops at the world's
// northern and southern edges: where it stands at one, a position near it
// comes as near to the middle as the edge lets it.
QString offMiddle(const Seen& after, std::optional<GeoPoint> g, const QString& what)
{
    if (!g)
        return what + QStringLiteral(" is not on the map");
    const std::optional<QPointF> p = pixelOf(after, g->lon, g->lat);
    if (!p)
        return what + QStringLiteral(" is on the globe's far side");
    const QPointF d = *p - middleOf(after);
    const bool northEdge = after.flat && after.view.offsetY == 0 && d.y() < 0;
    const bool southEdge = after.flat && after.view.offsetY == roundEven(after.mapSize.height() - double(after.view.scale)) && d.y() > 0;
    if (std::abs(d.x()) <= 2 && (std::abs(d.y()) <= 2 || northEdge || southEdge))
        return {};
    return QStringLiteral("%1 stands %2, %3 pixels from the middle").arg(what).arg(d.x(), 0, 'f', 0).arg(d.y(), 0, 'f', 0);
}

// A step of the zoom buttons, as a tap of Page Up and Page Down takes it:
// the flat map's scale grows or shrinks by a twelfth of itself, the globe's
// radius by 1.5 to the twelfth (some 130 pixels); the position in the
// map's middle stays there. Neither grows beyond its ceiling; the globe
// shrinks to a point at the least, the flat map no narrower than the
// window.
QString zoomMissed(bool in, const Seen& before, const Seen& after)
{
    if (before.flat != after.flat)
        return QStringLiteral("the map changed between the flat map and the globe");
    const double was = before.flat ? before.view.scale : before.view.globeRadius;
    const double now = before.flat ? after.view.scale : after.view.globeRadius;
    const double meant = before.flat ? std::clamp(was * (in ? 13.0 : 11.0) / 12.0, after.mapSize.width() / 2.0, double(flatZoomCeiling))
                                     : std::clamp(was + (in ? 1 : -1) * std::pow(1.5, 12), 1.0, double(globeZoomCeiling));
    if (std::abs(now - meant) > 2)
        return QStringLiteral("%1 meant %2, now %3 (before %4)")
            .arg(before.flat ? QStringLiteral("scale") : QStringLiteral("globe radius"))
            .arg(meant, 0, 'f', 0)
            .arg(now, 0, 'f', 0)
            .arg(was, 0, 'f', 0);
    // Where the globe does not reach the middle, no position stands there to keep.
    const std::optional<GeoPoint> middle = positionAt(before, middleOf(before));
    if (!middle)
        return {};
    return offMiddle(after, middle, QStringLiteral("the position in the middle before"));
}

// A step of the map-view undo (redo): the newest view of its stack shown
// again, its middle in the middle and its zoom where it was taken in the
// kind of map shown; that one entry gone from its stack and one more on the
// other, the rest of both as they were.
QString viewStepMissed(bool undo, const Seen& before, const Seen& after)
{
    const std::vector<MapViewEntry>& from = undo ? before.viewUndos : before.viewRedos;
    const std::vector<MapViewEntry>& to = undo ? before.viewRedos : before.viewUndos;
    const std::vector<MapViewEntry>& fromNow = undo ? after.viewUndos : after.viewRedos;
    const std::vector<MapViewEntry>& toNow = undo ? after.viewRedos : after.viewUndos;
    if (from.empty())
        return QStringLiteral("no view to step to");
    if (fromNow.size() + 1 != from.size() || !std::equal(fromNow.begin(), fromNow.end(), from.begin())
        || toNow.size() != to.size() + 1 || !std::equal(to.begin(), to.end(), toNow.begin()))
        return QStringLiteral("the views to undo %1 and to redo %2 became %3 and %4: not one step")
            .arg(before.viewUndos.size())
            .arg(before.viewRedos.size())
            .arg(after.viewUndos.size())
            .arg(after.viewRedos.size());
    const MapViewEntry& e = from.back();
    if (e.globe == !after.flat) {
        const int zoom = after.flat ? after.view.scale : after.view.globeRadius;
        if (zoom != std::clamp<int>(roundEven(e.scale), 1, after.flat ? flatZoomCeiling : globeZoomCeiling))
            return QStringLiteral("the zoom %1, the view stepped to had %2").arg(zoom).arg(double(e.scale));
    }
    return offMiddle(after, GeoPoint{e.lon, e.lat}, QStringLiteral("the middle of the view stepped to"));
}

// The whole globe as the screen shows it: on the map's middle row and
// column the globe's edges stand inside the window, the globe in its
// middle and as large as the window holds it (its nearer pair of edges a
// few pixels from the window's).
QString wholeGlobeMissed(const Seen& after)
{
    const int w = after.mapSize.width(), h = after.mapSize.height();
    const int ends[] = {after.globeLeft, after.globeRight, after.globeTop, after.globeBottom};
    const QString seen = QStringLiteral("the globe seen from %1 to %2 across and %3 to %4 down in a map of %5 x %6")
                             .arg(after.globeLeft)
                             .arg(after.globeRight)
                             .arg(after.globeTop)
                             .arg(after.globeBottom)
                             .arg(w)
                             .arg(h);
    for (int e : ends)
        if (e == -2)
            return seen + QStringLiteral(": another window covers the globe's edge");
    if (after.globeLeft < 1 || after.globeTop < 1 || after.globeRight > w - 2 || after.globeBottom > h - 2)
        return seen + QStringLiteral(": the globe cut by the window's edge");
    const int across = after.globeRight - after.globeLeft + 1, down = after.globeBottom - after.globeTop + 1;
    if (std::abs(after.globeLeft + after.globeRight - (w - 1)) > 6 || std::abs(after.globeTop + after.globeBottom - (h - 1)) > 6)
        return seen + QStringLiteral(": the globe not in the window's middle");
    if (std::abs(across - down) > 6 || std::min(across, down) < std::min(w, h) - 2 * int(crv::globeTripMargin) - 6)
        return seen + QStringLiteral(": not the whole globe as large as the window holds it");
    return {};
}

QString viewMissed(const QString& arg, const Seen& before, const Seen& after, QPoint popupAt)
{
    if (arg == QLatin1String("the view before the last view change") || arg == QLatin1String("the view undone last"))
        return viewStepMissed(arg == QLatin1String("the view before the last view change"), before, after);
    if (arg == QLatin1String("the flat map") || arg == QLatin1String("the globe"))
        return after.flat == (arg == QLatin1String("the flat map")) ? QString()
                                                                    : QStringLiteral("the map shows the %1").arg(after.flat ? "flat map" : "globe");
    if (arg == QLatin1String("zoomed in") || arg == QLatin1String("zoomed out"))
        return zoomMissed(arg == QLatin1String("zoomed in"), before, after);
    if (arg == QLatin1String("the whole map") && !after.flat)
        return wholeGlobeMissed(after);
    if (arg == QLatin1String("the whole map"))
        return showsWholeMap(after.view, after.mapSize, after.flat) ? QString() : QStringLiteral("the map does not show the whole world");
    // Centring moves the map (turns the globe) and keeps its size.
    if (arg.startsWith(QLatin1String("centred")) && before.flat == after.flat) {
        const int was = before.flat ? before.view.scale : before.view.globeRadius;
        const int now = after.flat ? after.view.scale : after.view.globeRadius;
        if (was != now)
            return QStringLiteral("centring changed the %1 from %2 to %3")
                .arg(before.flat ? QStringLiteral("scale") : QStringLiteral("globe radius"))
                .arg(was)
                .arg(now);
    }
    if (arg == QLatin1String("centred at the pointer"))
        return offMiddle(after, positionAt(before, popupAt), QStringLiteral("the point of the popup"));
    const SeenTrip* t = nullptr;
    int row = 0;
    if (arg == QLatin1String("centred on the current waypoint")) {
        t = &before.mainTrip;
        row = currentWaypoint(before);
    } else if (arg == QLatin1String("centred on the current row")) {
        t = &before.mainTrip;
        row = t->managerRow;
    } else if (arg == QLatin1String("centred on the inserted trip's current row")) {
        t = &before.inserted;
        row = t->managerRow;
    } else {
        return QStringLiteral("the table names no such view: \"%1\"").arg(arg);
    }
    if (row < 1 || size_t(row) > t->rows.size())
        return QStringLiteral("no current waypoint %1").arg(row);
    const SeenRow& w = t->rows[size_t(row - 1)];
    return offMiddle(after, GeoPoint{w.lon, w.lat}, QStringLiteral("waypoint %1 (%2)").arg(row).arg(w.name));
}

// ---- the documents' files

QString tripFileMissed(const QString& path, const SeenTrip& doc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read back").arg(path);
    try {
        const ParsedTrip read = parseTripText(file.readAll(), DocumentHeader{}, path);
        QStringList names;
        for (int i = 1; i <= read.header.count && size_t(i) < read.waypoints.size(); ++i)
            names << read.waypoints[size_t(i)].name;
        if (read.header.title.trimmed() != doc.title.trimmed() || names != namesOf(doc.rows))
            return QStringLiteral("the file holds \"%1\" (%2), the document is \"%3\" (%4)")
                .arg(read.header.title.trimmed(), names.join(QLatin1Char(',')), doc.title.trimmed(), namesOf(doc.rows).join(QLatin1Char(',')));
    } catch (...) {
        return QStringLiteral("%1 reads back as no trip").arg(path);
    }
    return {};
}

QString timetableFileMissed(const QString& path, const QStringList& ports)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read back").arg(path);
    const QByteArray bytes = file.readAll();
    try {
        const TimetableFormat format = timetableFormatOf(bytes);
        if (format == TimetableFormat::OldText)
            return QStringLiteral("the file holds no timetable of this program's own form");
        const TimetableFileContent read = parseTimetableBinary(bytes, format == TimetableFormat::Version40, path);
        QStringList legs;
        for (int i = 1; i <= read.header.count && size_t(i) < read.legs.size(); ++i)
            legs << read.legs[size_t(i)].portName;
        if (legs != ports)
            return QStringLiteral("the file holds the legs %1, the timetable %2").arg(legs.join(QLatin1Char(',')), ports.join(QLatin1Char(',')));
    } catch (...) {
        return QStringLiteral("%1 reads back as no timetable").arg(path);
    }
    return {};
}

// The document's file written and read back holding it (a save under a
// new name: the file it now stands in); the other documents' files left as
// they were.
QString writtenMissed(const QString& arg, const Seen& before, const Seen& after)
{
    QString was, path;
    if (arg == QLatin1String("trip"))
        was = before.mainTrip.path, path = after.mainTrip.path;
    else if (arg == QLatin1String("inserted trip"))
        was = before.inserted.path, path = after.inserted.path;
    else if (arg == QLatin1String("timetable"))
        was = before.timetablePath, path = after.timetablePath;
    else
        return QStringLiteral("the table names no such document: \"%1\"").arg(arg);
    if (path.isEmpty())
        path = was;
    if (path.isEmpty())
        return QStringLiteral("the %1 has no file").arg(arg);
    if (after.fileStamps.value(path) == before.fileStamps.value(path))
        return QStringLiteral("the %1's file %2 was not written").arg(arg, path);
    // The file it stood in before a save under a new name stays as it was
    // (the way back reads it from the disk).
    for (auto it = before.fileStamps.begin(); it != before.fileStamps.end(); ++it)
        if (it.key() != path && it.key() != was && after.fileStamps.value(it.key()) != it.value())
            return QStringLiteral("%1 was written as well").arg(it.key());
    if (arg == QLatin1String("timetable"))
        return timetableFileMissed(path, after.timetablePorts);
    return tripFileMissed(path, arg == QLatin1String("trip") ? after.mainTrip : after.inserted);
}

// The timetable read from the file the argument names ("read from PATH"):
// it stands in that file, its legs as the file holds them.
QString timetableMissed(const QString& arg, const Seen& after)
{
    static const QString readFrom = QStringLiteral("read from ");
    if (arg == QLatin1String("none")) {
        if (!after.timetable.startsWith(QLatin1String("-1 legs")) || after.shown.contains(QStringLiteral("frmFpM")))
            return QStringLiteral("a timetable stands open: %1").arg(after.timetable);
        return {};
    }
    if (!arg.startsWith(readFrom))
        return QStringLiteral("the table names no such timetable: \"%1\"").arg(arg);
    const QString path = arg.mid(readFrom.size());
    if (QFileInfo(after.timetablePath) != QFileInfo(path))
        return QStringLiteral("the timetable stands in \"%1\", not in \"%2\"").arg(after.timetablePath, path);
    return timetableFileMissed(path, after.timetablePorts);
}

// In front with the keyboard; where it stood so already, the command did
// not bring it there.
QString frontMissed(const QString& arg, const Seen& before, const Seen& after)
{
    const QStringList windows = arg.split(QLatin1Char('|'));
    if (windows.contains(before.active) && before.focus == before.active)
        return QStringLiteral("%1 stood in front already").arg(before.active);
    if (!windows.contains(after.active) || after.focus != after.active)
        return QStringLiteral("%1 on top, the keyboard with %2").arg(after.active, after.focus);
    return {};
}

// The trip beside the one acted on keeps its rows and marks.
QString otherTripMissed(const SeenTrip& before, const SeenTrip& after, const QString& which)
{
    if (namesOf(before.rows) == namesOf(after.rows) && marksOf(before.rows) == marksOf(after.rows))
        return {};
    return QStringLiteral("%1 changed as well (%2 %3 -> %4 %5)")
        .arg(which, namesOf(before.rows).join(QLatin1Char(',')), marksOf(before.rows), namesOf(after.rows).join(QLatin1Char(',')),
             marksOf(after.rows));
}

QString eitherMissed(const QString& a, const QString& b) { return a.isEmpty() ? b : a; }

// "the last marked row" (of the trip, or "the inserted trip's"): its
// manager's current row is the last row marked before.
QString lastMarkedMissed(const QString& arg, const Seen& before, const Seen& after)
{
    const bool inserted = arg == QLatin1String("the inserted trip's last marked row");
    if (!inserted && arg != QLatin1String("the last marked row"))
        return QStringLiteral("the table names no such current row: \"%1\"").arg(arg);
    const int last = int(marksOf((inserted ? before.inserted : before.mainTrip).rows).lastIndexOf(QLatin1Char('1'))) + 1;
    const int now = (inserted ? after.inserted : after.mainTrip).managerRow;
    if (now == last)
        return {};
    return QStringLiteral("the current row %1, the last marked %2").arg(now).arg(last);
}

// "all ticked: a|b" and "none ticked: a|b": the items' ticks after the command.
bool allOrNone(const QString& arg) { return arg.startsWith(QLatin1String("all ticked: ")) || arg.startsWith(QLatin1String("none ticked: ")); }

QString ticksMissed(const QString& arg, const Seen& after)
{
    const bool all = arg.startsWith(QLatin1String("all "));
    const QStringList ticked = after.ticks.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList wrong;
    for (const QString& item : arg.mid(arg.indexOf(QLatin1Char(':')) + 2).split(QLatin1Char('|')))
        if (ticked.contains(item) != all)
            wrong << item;
    if (wrong.isEmpty())
        return {};
    return (all ? QStringLiteral("not ticked: ") : QStringLiteral("ticked: ")) + wrong.join(QLatin1Char(','));
}

// The document opened since the look before: its path (and section) ends
// as the mark names it.
QString documentMissed(const QString& arg, const Seen& before, const Seen& after)
{
    const QStringList opened = after.documents.mid(before.documents.size());
    for (const QString& d : opened)
        if (d.endsWith(arg))
            return {};
    return QStringLiteral("opened: %1").arg(opened.isEmpty() ? QStringLiteral("nothing") : opened.join(QStringLiteral(", ")));
}

// ---- what the trip manager shows of the rows, and what a calculation
// wrote into them

QString hiddenOf(const std::vector<SeenRow>& rows)
{
    QString h;
    for (const SeenRow& r : rows)
        h += r.hidden ? QLatin1Char('1') : QLatin1Char('0');
    return h;
}

// The rows' filters of the Extras menu: which rows the trip manager leaves
// out afterwards; the rows themselves stay. Hiding the marked rows takes
// their marks away as well.
std::optional<QString> filterMissed(const QString& arg, const SeenTrip& t, const SeenTrip& now)
{
    const bool all = arg == QLatin1String("every row shown"), ports = arg == QLatin1String("only the ports shown"),
               marked = arg == QLatin1String("the marked rows hidden");
    if (!all && !ports && !marked)
        return std::nullopt;
    QString meant;
    for (const SeenRow& r : t.rows) {
        const bool hide = ports ? r.kind != DestinationPoint : marked && r.marked;
        meant += hide ? QLatin1Char('1') : QLatin1Char('0');
    }
    if (namesOf(now.rows) != namesOf(t.rows))
        return QStringLiteral("the rows changed: %1").arg(namesOf(now.rows).join(QLatin1Char(',')));
    const QString seen = hiddenOf(now.rows);
    if (seen != meant)
        return QStringLiteral("hidden rows meant %1, now %2").arg(meant, seen);
    const QString marks = marksOf(now.rows);
    const QString marksMeant = arg == QLatin1String("the marked rows hidden") ? QString(marks.size(), QLatin1Char('0')) : marksOf(t.rows);
    if (marks != marksMeant)
        return QStringLiteral("marks meant %1, now %2").arg(marksMeant, marks);
    return QString();
}

// What the user gives a row (its place and kind, its name) is not a
// calculation's to change.
QString givenChanged(const SeenRow& a, const SeenRow& b)
{
    if (a.name != b.name || a.kind != b.kind || !samePosition(a, b))
        return QStringLiteral("the row %1 became %2").arg(a.name, b.name);
    return {};
}

QString fuelChanged(const SeenRow& a, const SeenRow& b)
{
    if (a.fuelUsed != b.fuelUsed || a.fuelStock != b.fuelStock || a.meFuel != b.meFuel || a.aeFuel != b.aeFuel
        || a.portFuel != b.portFuel)
        return QStringLiteral("the fuel of %1 changed").arg(a.name);
    return {};
}

// The legs' distances along the great circle, in the trip's unit, tenths
// rounded: each row's distance from the start, and at the start and each
// port the distance to the next port (or the trip's end); the other rows'
// port distance nought. The fuel stays as it was.
QString distancesMissed(const SeenTrip& t, const SeenTrip& now)
{
    if (now.rows.size() != t.rows.size())
        return QStringLiteral("the trip has %1 rows, it had %2").arg(now.rows.size()).arg(t.rows.size());
    const double unit = unitSettings.distUnit.compare(QStringLiteral("km"), Qt::CaseInsensitive) == 0 ? 1.852 : 1.0;
    const size_t n = now.rows.size();
    double cum = 0;
    size_t stretch = 0;   // the row the stretch to the next port starts at
    std::vector<double> port(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const SeenRow& r = now.rows[i];
        if (const QString c = eitherMissed(givenChanged(t.rows[i], r), fuelChanged(t.rows[i], r)); !c.isEmpty())
            return c;
        if (i > 0)
            cum += unit * getDistance(now.rows[i - 1].lon, now.rows[i - 1].lat, r.lon, r.lat);
        // Each leg rounded to a tenth: the sum may stray by half a tenth a leg.
        if (std::abs(r.cumDist - cum) > 0.05 * double(i) + 0.051)
            return QStringLiteral("row %1 (%2) stands %3 from the start, meant %4").arg(i + 1).arg(r.name).arg(r.cumDist).arg(cum, 0, 'f', 1);
        if (i > 0 && (i + 1 == n || r.kind == DestinationPoint)) {
            port[stretch] = cum - now.rows[stretch].cumDist;
            stretch = i;
        }
    }
    for (size_t i = 0; i < n; ++i)
        if (std::abs(now.rows[i].portDist - port[i]) > 0.05 * double(n) + 0.051)
            return QStringLiteral("row %1 (%2) stands %3 from the next port, meant %4")
                .arg(i + 1)
                .arg(now.rows[i].name)
                .arg(now.rows[i].portDist)
                .arg(port[i], 0, 'f', 1);
    return {};
}

// The trip's results reset: the distances and the fuel a run wrote are
// nought again, but for the stock at the row the next run starts from (the
// first or the last) and the fuel bunkered in port, which the user gives.
// The warning and dead points a run set go; no other row.
QString resetMissed(const SeenTrip& t, const SeenTrip& now)
{
    std::vector<SeenRow> kept;
    for (const SeenRow& r : t.rows)
        if (now.rows.size() == t.rows.size() || (r.kind != WarningPoint && r.kind != DeadPoint))
            kept.push_back(r);
    if (namesOf(kept) != namesOf(now.rows))
        return QStringLiteral("rows meant %1, now %2").arg(namesOf(kept).join(QLatin1Char(',')), namesOf(now.rows).join(QLatin1Char(',')));
    int stocks = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        const SeenRow &a = kept[i], &b = now.rows[i];
        if (const QString c = givenChanged(a, b); !c.isEmpty())
            return c;
        if (b.cumDist != 0 || b.portDist != 0 || b.fuelUsed != 0 || b.meFuel != 0 || b.aeFuel != 0)
            return QStringLiteral("row %1 (%2) keeps results").arg(i + 1).arg(b.name);
        if (b.portFuel != a.portFuel)
            return QStringLiteral("the fuel bunkered at %1 changed").arg(b.name);
        if (b.fuelStock != 0) {
            const bool end = i == 0 || i + 1 == kept.size();
            if (!end || b.fuelStock != a.fuelStock || ++stocks > 1)
                return QStringLiteral("row %1 (%2) keeps a fuel stock of %3").arg(i + 1).arg(b.name).arg(b.fuelStock);
        }
    }
    return {};
}

// The trip's first waypoint made a port, every row else as it was.
QString firstPortMissed(const SeenTrip& t, const SeenTrip& now)
{
    if (now.rows.size() != t.rows.size() || t.rows.empty())
        return QStringLiteral("the trip has %1 rows, it had %2").arg(now.rows.size()).arg(t.rows.size());
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const SeenRow &a = t.rows[i], &b = now.rows[i];
        const int kind = i == 0 ? int(DestinationPoint) : a.kind;
        if (a.name != b.name || b.kind != kind || !samePosition(a, b) || a.marked != b.marked)
            return QStringLiteral("row %1 (%2) of kind %3, meant %4").arg(i + 1).arg(b.name).arg(b.kind).arg(kind);
    }
    return {};
}

// The trip (or the trip being inserted) closed: it stands open no more,
// its manager gone; every other window (but the calculation's output,
// which goes with the trip) stays.
QString closedMissed(const Seen& before, const Seen& after, bool inserted)
{
    const QString& rows = inserted ? after.insertTrip : after.trip;
    const QString manager = inserted ? QStringLiteral("insertTripManager") : QStringLiteral("frmTrpM");
    if (!rows.startsWith(QLatin1String("-1:")))
        return QStringLiteral("the trip stands open: %1").arg(namesOf((inserted ? after.inserted : after.mainTrip).rows).join(QLatin1Char(',')));
    if (after.shown.contains(manager))
        return QStringLiteral("%1 stays").arg(manager);
    for (const QString& w : before.shown)
        if (w != manager && (inserted || w != QLatin1String("frmberech")) && !after.shown.contains(w))
            return QStringLiteral("%1 closed as well").arg(w);
    return {};
}

// ---- the windows' arrangement

struct PlacedWindow {
    QString name;
    QRect at;
};

// The document windows shown in their own places (not minimised), as the
// look notes them: "name@x,y,wxh" and " max" or " min" behind.
std::vector<PlacedWindow> documentWindows(const QString& windows)
{
    std::vector<PlacedWindow> docs;
    for (const ShownWindowPlace& p : shownWindowPlaces(windows))
        if (p.state != QLatin1String("min") && !MDI1::isToolWindowName(p.name))
            docs.push_back({p.name, p.at});
    return docs;
}

// Where the small map stands among the windows shown; empty where it is
// hidden.
QRect smallMapIn(const QString& windows)
{
    static const QRegularExpression small(QStringLiteral("(?:^| )litmap@(-?\\d+),(-?\\d+),(\\d+)x(\\d+)"));
    const QRegularExpressionMatch m = small.match(windows);
    return m.hasMatch() ? QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt())
                        : QRect();
}

QString placesText(const std::vector<PlacedWindow>& docs)
{
    QStringList t;
    for (const PlacedWindow& d : docs)
        t << QStringLiteral("%1 %2,%3 %4x%5").arg(d.name).arg(d.at.x()).arg(d.at.y()).arg(d.at.width()).arg(d.at.height());
    return t.join(QStringLiteral("; "));
}

bool anyOverlap(const std::vector<PlacedWindow>& docs)
{
    for (size_t i = 0; i < docs.size(); ++i)
        for (size_t j = i + 1; j < docs.size(); ++j)
            if (docs[i].at.intersects(docs[j].at))
                return true;
    return false;
}

// The standard arrangement's own places, by the document windows shown, in
// a window area of W x H: the timetable and the fuel table across the top
// (a quarter of the height each, or a third with the map below them, or
// half each where no trip has rows), a trip manager (or the trip being
// inserted) at the left edge below them, just wide enough for its first
// columns (at most half the width), and the map beside it to the right
// edge; the trip manager and the trip being inserted side by side over the
// map in the lower half; a table alone above the map, each half the height;
// the trip being inserted alone left of the map, half the width each; the
// map alone maximised. A window the arrangement has no place for (the trip
// being inserted beside the trip manager and a table) keeps its own.
QString standardMissed(const std::vector<PlacedWindow>& docs, const Seen& after)
{
    const int W = after.area.width(), H = after.area.height();
    auto shown = [&docs](const char* n) {
        return std::any_of(docs.begin(), docs.end(), [n](const PlacedWindow& d) { return d.name == QLatin1String(n); });
    };
    auto placeOf = [&docs](const char* n) {
        for (const PlacedWindow& d : docs)
            if (d.name == QLatin1String(n))
                return d.at;
        return QRect();
    };
    const bool T = shown("frmTrpM"), I = shown("insertTripManager"), P = shown("frmFpM"), F = shown("frmFuelC");
    std::vector<std::pair<const char*, QRect>> places;
    // A manager at the left edge from `top`, `h` high, the map beside it.
    QString managerFault;
    auto managerBeside = [&](const char* manager, int top, int h) {
        const int g = placeOf(manager).width();
        if (g < 200 || g > std::max(200, W / 2))
            managerFault = QStringLiteral("%1 is %2 wide, not 200 to %3").arg(QLatin1String(manager)).arg(g).arg(std::max(200, W / 2));
        places.push_back({manager, QRect(0, top, g, h)});
        places.push_back({"main", QRect(g, top, W - g, h)});
    };
    if ((T || I) && P && F) {
        places = {{"frmFuelC", QRect(0, 0, W, H / 4)}, {"frmFpM", QRect(0, H / 4, W, H / 4)}};
        managerBeside(T ? "frmTrpM" : "insertTripManager", H / 2, H / 2);
    } else if (P && F) {
        if (!after.mainTrip.rows.empty())
            places = {{"frmFuelC", QRect(0, 0, W, int(0.333 * H))},
                      {"frmFpM", QRect(0, int(0.333 * H), W, int(0.333 * H))},
                      {"main", QRect(0, int(0.666 * H), W, int(0.333 * H))}};
        else
            places = {{"frmFuelC", QRect(0, 0, W, H / 2)}, {"frmFpM", QRect(0, H / 2, W, H / 2)}};
    } else if (T && (P || F)) {
        places = {{P ? "frmFpM" : "frmFuelC", QRect(0, 0, W, H / 4)}};
        managerBeside("frmTrpM", H / 4, int(0.75 * H));
    } else if (P || F) {
        places = {{P ? "frmFpM" : "frmFuelC", QRect(0, 0, W, H / 2)}, {"main", QRect(0, H / 2, W, H / 2)}};
    } else if (T && I) {
        places = {{"frmTrpM", QRect(0, 0, W / 2, H / 2)}, {"insertTripManager", QRect(W / 2, 0, W / 2, H / 2)},
                  {"main", QRect(0, H / 2, W, H / 2)}};
    } else if (T) {
        managerBeside("frmTrpM", 0, H);
    } else if (I) {
        places = {{"insertTripManager", QRect(0, 0, W / 2, H)}, {"main", QRect(W / 2, 0, W / 2, H)}};
    } else if (!after.windows.contains(QLatin1String("main@")) || !after.windows.contains(QLatin1String(" max"))) {
        return QStringLiteral("the map alone not maximised: %1").arg(after.windows);
    }
    QStringList off;
    if (!managerFault.isEmpty())
        off << managerFault;
    // A place that reaches under the small map is cut back out of it, by
    // its width or by its height (the map window's only where its title bar
    // would go under it).
    const QRect small = smallMapIn(after.windows);
    auto cutBack = [&small](QRect want, QRect at) {
        if (small.isEmpty() || !want.intersects(small))
            return false;
        QRect narrowed = want, shortened = want;
        narrowed.setRight(small.left() - 1);
        shortened.setBottom(small.top() - 1);
        return at == narrowed || at == shortened;
    };
    for (const auto& [name, want] : places)
        if (shown(name) && placeOf(name) != want && !cutBack(want, placeOf(name)))
            off << QStringLiteral("%1 at %2,%3 %4x%5, its place %6,%7 %8x%9")
                       .arg(QLatin1String(name))
                       .arg(placeOf(name).x())
                       .arg(placeOf(name).y())
                       .arg(placeOf(name).width())
                       .arg(placeOf(name).height())
                       .arg(want.x())
                       .arg(want.y())
                       .arg(want.width())
                       .arg(want.height());
    if (!off.isEmpty())
        return QStringLiteral("not in the standard places (area %1x%2): %3").arg(W).arg(H).arg(off.join(QStringLiteral("; ")));
    return {};
}

// Whether the windows stand in lines side by side (`rows`) or one above
// another: each line of one height (width) from the area's edge, the lines
// one after another from the top (left), at least one line holding more
// than one window where there are several. Where one line cannot give
// every window the room its title needs, the windows take more lines. The
// window at the end of the last line may be thinner: cut back out of the
// small map's corner at the area's lower right.
bool inTiledLines(const std::vector<PlacedWindow>& docs, bool rows)
{
    const auto across = [rows](QRect r) { return rows ? r.y() : r.x(); };
    const auto thick = [rows](QRect r) { return rows ? r.height() : r.width(); };
    const auto along = [rows](QRect r) { return rows ? r.x() : r.y(); };
    std::map<int, std::vector<QRect>> lines;
    for (const PlacedWindow& d : docs)
        lines[across(d.at)].push_back(d.at);
    int next = 0;
    bool shared = docs.size() < 2;
    for (const auto& [from, line] : lines) {
        int thickness = 0, end = 0;
        for (QRect r : line) {
            thickness = std::max(thickness, thick(r));
            end = std::max(end, along(r));
        }
        const bool last = from == lines.rbegin()->first;
        const auto fits = [&](QRect r) { return thick(r) == thickness || (last && along(r) == end); };
        if (from != next || std::none_of(line.begin(), line.end(), [&](QRect r) { return along(r) == 0; }) ||
            !std::all_of(line.begin(), line.end(), fits))
            return false;
        next = from + thickness;
        shared = shared || line.size() > 1;
    }
    return shared;
}

// "side by side": rows of windows of one height from the top, none over
// another (inTiledLines); "one above the other": columns from the left;
// "cascaded": of one size, each a step right and down from another, so
// that every title bar shows; "standard": each window in its standard
// place (above).
}  // namespace

QString arrangedAs(const QString& arg, const Seen& after)
{
    const std::vector<PlacedWindow> docs = documentWindows(after.windows);
    const QString where = placesText(docs);
    if (docs.empty())
        return QStringLiteral("no document window shown");
    const bool overlap = anyOverlap(docs);
    auto all = [&docs](auto same) { return std::all_of(docs.begin(), docs.end(), [&](const PlacedWindow& d) { return same(d.at, docs.front().at); }); };
    if (arg == QLatin1String("side by side") || arg == QLatin1String("one above the other")) {
        if (overlap || !inTiledLines(docs, arg == QLatin1String("side by side")))
            return QStringLiteral("not %1: %2").arg(arg, where);
        return {};
    }
    if (arg == QLatin1String("cascaded")) {
        std::vector<QPoint> corners;
        for (const PlacedWindow& d : docs)
            corners.push_back(d.at.topLeft());
        std::sort(corners.begin(), corners.end(), [](QPoint a, QPoint b) { return a.x() + a.y() < b.x() + b.y(); });
        bool stepped = all([](QRect a, QRect b) { return a.size() == b.size(); });
        for (size_t i = 1; i < corners.size(); ++i)
            stepped = stepped && corners[i].x() >= corners[i - 1].x() && corners[i].y() > corners[i - 1].y();
        if (!stepped || (docs.size() > 1 && !overlap))
            return QStringLiteral("not cascaded: %1").arg(where);
        return {};
    }
    if (arg == QLatin1String("standard"))
        return standardMissed(docs, after);
    return QStringLiteral("the table names no such arrangement: \"%1\"").arg(arg);
}

bool inKindGroup(int group, int kind)
{
    switch (group) {
    case 0: return kind == 1;
    case 1: return kind == 0 || kind == 5;
    case 2: return kind == 2;
    case 3: return kind == 3 || kind == 4;
    case 4: return kind == 0;
    case 5: return kind == 5;
    case 6: return kind == 6;
    }
    return false;
}

bool showsWholeMap(const MapView& v, QSize map, bool flat)
{
    // Half the window, the half rounded to the even neighbour.
    const auto half = [](int n) { return int(std::nearbyint(n / 2.0)); };
    // The globe whole in the window's middle, as large as the window holds
    // it (narrower than tall, its width sets the size).
    if (!flat)
        return crv::globeStandsWhole(v, map.width(), map.height())
            && v.globeRadius == crv::globeWholeRadius(map.width(), map.height()) && v.globeCenterX == half(map.width())
            && v.globeCenterY == half(map.height());
    return v.scale == half(map.width()) && v.offsetX == 0 && v.offsetY == 0;
}

bool namesTarget(const Mark& m)
{
    switch (m.sign) {
    case Sign::TripRows:
    case Sign::InsertRows:
    case Sign::Marks:
    case Sign::InsertMarks:
    case Sign::Clipboard:
    case Sign::MapView:
    case Sign::Written:
    case Sign::Arranged:
        return !m.arg.isEmpty();
    case Sign::Timetable:
        return !m.arg.isEmpty();
    case Sign::Selection:
        return !m.arg.isEmpty();
    case Sign::Front:
    case Sign::Document:
        return true;
    case Sign::Tick:
        return allOrNone(m.arg);
    default:
        return false;
    }
}

QString targetMissed(const Mark& m, const Seen& before, const Seen& after, QPoint popupAt)
{
    if (!namesTarget(m))
        return {};
    const QString main = QStringLiteral("the trip"), inserted = QStringLiteral("the inserted trip");
    switch (m.sign) {
    case Sign::TripRows: {
        QString own;
        if (const std::optional<QString> filtered = filterMissed(m.arg, before.mainTrip, after.mainTrip))
            own = *filtered;
        else if (m.arg == QLatin1String("closed"))
            own = closedMissed(before, after, false);
        else if (m.arg == QLatin1String("the legs' distances"))
            own = distancesMissed(before.mainTrip, after.mainTrip);
        else if (m.arg == QLatin1String("the results reset"))
            own = resetMissed(before.mainTrip, after.mainTrip);
        else if (m.arg == QLatin1String("the first waypoint a port"))
            own = firstPortMissed(before.mainTrip, after.mainTrip);
        else
            own = rowsMissed(m.arg, before.mainTrip, after.mainTrip, before, after, true);
        return eitherMissed(own, otherTripMissed(before.inserted, after.inserted, inserted));
    }
    case Sign::InsertRows:
        return eitherMissed(m.arg == QLatin1String("closed") ? closedMissed(before, after, true)
                                                              : rowsMissed(m.arg, before.inserted, after.inserted, before, after, false),
                            otherTripMissed(before.mainTrip, after.mainTrip, main));
    case Sign::Marks:
        return eitherMissed(marksMissed(m.arg, after.mainTrip), otherTripMissed(before.inserted, after.inserted, inserted));
    case Sign::InsertMarks:
        return eitherMissed(marksMissed(m.arg, after.inserted), otherTripMissed(before.mainTrip, after.mainTrip, main));
    case Sign::Clipboard: return clipboardMissed(m.arg, before, after);
    case Sign::MapView: return viewMissed(m.arg, before, after, popupAt);
    case Sign::Written: return writtenMissed(m.arg, before, after);
    case Sign::Front: return frontMissed(m.arg, before, after);
    case Sign::Arranged: return arrangedAs(m.arg, after);
    case Sign::Tick: return ticksMissed(m.arg, after);
    case Sign::Document: return documentMissed(m.arg, before, after);
    case Sign::Selection: return lastMarkedMissed(m.arg, before, after);
    case Sign::Timetable: return timetableMissed(m.arg, after);
    default: return {};
    }
}

}  // namespace crvtest
