#include "trip/trip_text_format.h"

#include "core/record_codec.h"
#include "trip/trip_number_form.h"
#include "trip/waypoint_line.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>
#include <latch>
#include <memory>
#include <optional>

namespace crv {

namespace {

// The waypoint lines from..to. A cp1252 sink stops at a text cp1252 lacks
// (the file is then written as UTF-8), and so do the other parts of the same
// trip once one of them has met such a text (`lacking`).
void appendWaypointLines(ByteSink& s, const std::vector<TripWaypoint>& waypoints, int from, int to,
                         std::atomic<bool>& lacking)
{
    WaypointNumberTexts last;
    for (int i = from; i <= to; ++i) {
        appendWaypointLine(s, waypoints[size_t(i)], last);
        s.put("\r\n", 2);
        if (s.lacksCharacters()) {
            lacking.store(true, std::memory_order_relaxed);
            return;
        }
        if (lacking.load(std::memory_order_relaxed))
            return;
    }
}

// How many parts a trip of `count` lines is written in, and how many of the
// program's worker threads help with them.
constexpr int linesPerPart = 1250;
int waypointLineParts(int count) { return std::clamp(count / linesPerPart, 1, 16); }
int waypointLineHelpers(int parts)
{
    return std::clamp(std::min(QThreadPool::globalInstance()->maxThreadCount(), 8) - 1, 0, parts - 1);
}

// The parts of a trip's lines still to be taken. A helper that starts late,
// after the writer has taken every part and returned, finds none left here
// and touches nothing else.
struct PartsToTake {
    std::atomic<int> next{1};
    std::function<void(int)> write;   // set while parts are left
};

// The waypoint lines 1..count. A long trip's lines are written in parts:
// the first here, the others taken in turn by this thread and by the
// program's worker threads, whichever comes first (the writing of numbers is
// most of a save; a worker that starts late leaves its parts to the others),
// and joined in order. False when a cp1252 sink met a text cp1252 lacks (the
// lines are then incomplete).
bool appendAllWaypointLines(ByteSink& s, const std::vector<TripWaypoint>& waypoints, int count)
{
    std::atomic<bool> lacking{false};
    const int parts = waypointLineParts(count);
    if (parts <= 1) {
        appendWaypointLines(s, waypoints, 1, count, lacking);
        return !lacking;
    }
    const auto first = [&](int part) { return 1 + int(qint64(count) * part / parts); };
    std::vector<QByteArray> tails(size_t(parts - 1));
    std::vector<std::exception_ptr> failures(size_t(parts - 1));
    std::latch done(parts - 1);
    auto toTake = std::make_shared<PartsToTake>();
    toTake->write = [&](int part) {
        try {
            const int from = first(part), to = first(part + 1) - 1;
            ByteSink t(qsizetype(to - from + 1) * 170);
            t.setUtf8(s.utf8());
            appendWaypointLines(t, waypoints, from, to, lacking);
            tails[size_t(part - 1)] = t.take();
        } catch (...) {
            failures[size_t(part - 1)] = std::current_exception();
        }
        done.count_down();
    };
    const auto takeParts = [parts](PartsToTake& p) {
        for (int part = p.next.fetch_add(1); part < parts; part = p.next.fetch_add(1))
            p.write(part);
    };
    QThreadPool* pool = QThreadPool::globalInstance();
    for (int i = waypointLineHelpers(parts); i > 0; --i)
        if (!pool->tryStart([toTake, takeParts] { takeParts(*toTake); }))
            break;
    std::exception_ptr own;
    try {
        appendWaypointLines(s, waypoints, 1, first(1) - 1, lacking);
    } catch (...) {
        own = std::current_exception();
    }
    takeParts(*toTake);
    done.wait();
    if (own)
        std::rethrow_exception(own);
    for (const std::exception_ptr& f : failures)
        if (f)
            std::rethrow_exception(f);
    if (lacking)
        return false;
    for (const QByteArray& t : tails)
        s.put(t);
    return true;
}

[[noreturn]] void badFile(const QString& source, const QString& why)
{
    throw Failure(FailureNo::TypeMismatch, QStringLiteral("Not a trip file: %1").arg(why), source);
}

// Splits the text into lines; CR LF, a lone CR and a lone LF each end a line,
// so files with any of these line ends read the same.
std::vector<QStringView> splitLines(const QString& text)
{
    std::vector<QStringView> lines;
    lines.reserve(size_t(text.size() / 64 + 8));
    const QChar* d = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = d[i].unicode();
        if (c == u'\r' || c == u'\n') {
            lines.emplace_back(d + start, i - start);
            if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.emplace_back(d + start, n - start);
    return lines;
}

// The comma-separated fields of a line; a last piece after the final comma
// counts only when the line does not end with a comma.
std::vector<QStringView> splitFields(QStringView s)
{
    std::vector<QStringView> out;
    if (s.trimmed().isEmpty())
        return out;
    qsizetype start = 0;
    for (;;) {
        qsizetype c = s.indexOf(u',', start);
        if (c < 0) {
            if (!s.mid(start).trimmed().isEmpty())
                out.push_back(s.mid(start));
            break;
        }
        out.push_back(s.mid(start, c - start));
        start = c + 1;
    }
    return out;
}

// One item of the title lines: leading blanks skipped; a quoted item runs to
// the last quote of the line, any other is the whole line (a hand-written
// title keeps its end). Either way its commas read as ";", the way the writer
// writes them.
QString readItem(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    QStringView rest = line.mid(i);
    QString item;
    if (rest.startsWith(u'"')) {
        qsizetype close = rest.lastIndexOf(u'"');
        item = close > 0 ? rest.mid(1, close - 1).toString() : rest.mid(1).toString();
    } else {
        item = rest.toString();
    }
    item.replace(u',', u';');
    return item;
}

// The item form of a free text: quoted when it begins with a quote or a
// blank, which an unquoted item would lose.
QString itemText(const QString& text)
{
    QString t = fileText(text);
    if (t.startsWith(u'"') || t.startsWith(u' ') || t.startsWith(u'\t'))
        return u'"' + t + u'"';
    return t;
}

// Control characters inside a line read as the blanks the writer turns them
// into, so that no field reads one way now and another once saved (a unit
// or a "UNIT" beside one that trims differently, a text that changes).
void blankControlCharacters(QString& text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n')
            c = u' ';
    }
}

bool equalsNoCase(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

ParsedTrip parseTripText(const QByteArray& bytes, const DocumentHeader& base, const QString& source)
{
    if (bytes.isEmpty())
        badFile(source, QStringLiteral("the file is empty"));
    if (bytes.size() > maxTripFileBytes)
        badFile(source, QStringLiteral("the file is too large"));
    if (bytes.contains('\0'))
        badFile(source, QStringLiteral("the file is not text"));

    // UTF-8 with its mark, or cp1252 as every older file.
    QString text = bytes.startsWith(utf8Mark) ? QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3)
                                              : fromCp1252(bytes);
    blankControlCharacters(text);
    const std::vector<QStringView> lines = splitLines(text);
    size_t next = 0;
    auto line = [&]() -> QStringView {
        if (next >= lines.size())
            throw Failure(FailureNo::InputPastEndOfFile,
                          QStringLiteral("Input past end of file (line %1)").arg(next + 1), source);
        return lines[next++];
    };

    ParsedTrip p;
    DocumentHeader& h = p.header;
    h = base;
    h.linkedPath.clear();
    h.fuelUnit.clear();
    h.speedUnit.clear();
    h.distUnit.clear();
    std::copy(defaultTripColumnWidths.begin(), defaultTripColumnWidths.end(), h.colWidths.begin());

    // Title lines.
    QString first = readItem(line());
    if (equalsNoCase(QStringView(first).trimmed(), tripFileMagic)) {
        p.newFormat = true;
        h.title = readItem(line());
    } else {
        h.title = first;
    }
    h.description = readItem(line());

    // Settings line.
    QStringView settings = line();
    qsizetype comma = settings.indexOf(u',');
    QStringView key = (comma < 0 ? settings : settings.left(comma)).trimmed();
    if (equalsNoCase(key, u"TimeTableFile:") && comma >= 0) {
        std::vector<QStringView> f = splitFields(settings.mid(comma + 1));   // f[0] is field 2
        // A linked path written with raw commas by an older writer: the
        // literal "UNIT" shows where it ends.
        QString linked = f.empty() ? QString() : f[0].toString();
        if (f.size() > 1 && !equalsNoCase(f[1].trimmed(), u"UNIT")) {
            for (size_t k = 2; k < f.size(); ++k) {
                if (equalsNoCase(f[k].trimmed(), u"UNIT")) {
                    for (size_t j = 1; j < k; ++j)
                        linked += u',' + f[j].toString();
                    f.erase(f.begin() + 1, f.begin() + qsizetype(k));
                    break;
                }
            }
        }
        auto field = [&](int n) -> const QStringView* {
            size_t i = size_t(n - 2);
            return i < f.size() ? &f[i] : nullptr;
        };
        if (field(2))
            h.linkedPath = linked.trimmed();
        if (auto v = field(4)) h.fuelUnit = v->trimmed().toString();
        if (auto v = field(5)) h.speedUnit = v->trimmed().toString();
        if (auto v = field(6)) h.distUnit = v->trimmed().toString();
        if (auto v = field(7)) h.density = leadingFloat(*v);
        if (field(8) || field(9) || field(10)) {
            p.hasCalcValues = true;
            if (auto v = field(8)) p.fuelStock = leadingFloat(*v);
            if (auto v = field(9)) p.stockLimit = leadingFloat(*v);
            if (auto v = field(10)) p.specCons = leadingFloat(*v);
        }
        for (int n = 11; n <= 30; ++n)
            if (auto v = field(n))
                h.colWidths[size_t(n - 11)] = leadingInt16(*v);
    }
    if (h.fuelUnit.isEmpty()) h.fuelUnit = QStringLiteral("t");
    if (h.distUnit.isEmpty()) h.distUnit = QStringLiteral("sm");
    if (h.speedUnit.isEmpty()) h.speedUnit = QStringLiteral("kn");
    if (h.density == 0) h.density = 1.0f;

    // Info line: the count, then ship and view fields.
    QStringView info = line();
    double count = 0;
    if (info.contains(u',')) {
        std::vector<QStringView> f = splitFields(info);
        count = f.empty() ? 0 : leadingNumber(f[0]);
        for (size_t i = 1; i < f.size() && i < 28; ++i)
            p.infoFields.append(f[i].toString());
    } else {
        count = leadingNumber(info);
    }
    count = std::nearbyint(count);
    if (!(count >= 1 && count <= maxTripWaypoints))
        badFile(source, QStringLiteral("waypoint count %1 outside 1 to %2").arg(count).arg(maxTripWaypoints));
    h.count = int16_t(count);

    // Every waypoint line must be there before any is decoded.
    const size_t firstLine = next;
    if (lines.size() - firstLine < size_t(h.count)) {
        next = lines.size();
        line();   // fails with "input past end of file"
    }
    p.waypoints.assign(size_t(h.count) + 3, TripWaypoint{});
    for (int i = 1; i <= h.count; ++i) {
        const QStringView l = lines[firstLine + size_t(i - 1)];
        TripWaypoint wp = p.newFormat ? parseWaypointLine(l) : parseOldWaypointLine(l);
        // A fixed-column line may hold commas in its texts: read as the
        // writer will write them.
        wp.name = fileText(wp.name);
        wp.timeShift = fileText(wp.timeShift);
        restoreTimeShiftComma(wp.timeShift);
        wp.number = int16_t(i);
        wp.hidden = false;
        wp.selected = false;
        p.waypoints[size_t(i)] = std::move(wp);
    }
    return p;
}

void applyInfoFields(const QStringList& infoFields, ShipRecord* ship, MapView* view)
{
    auto field = [&](int n) -> const QString* {
        qsizetype i = n - 2;
        return i < infoFields.size() ? &infoFields[i] : nullptr;
    };
    if (ship) {
        if (auto v = field(2)) ship->name = *v;
        if (auto v = field(3)) ship->maxPower = leadingFloat(*v);
        if (auto v = field(4)) ship->maxSpeed = leadingFloat(*v);
        if (auto v = field(5)) ship->calcSpecCons = equalsNoCase(QStringView(*v).trimmed(), u"False") ? 0 : -1;
        if (auto v = field(6)) ship->sfc = leadingFloat(*v);
        if (auto v = field(7)) ship->cylOilFeed = leadingFloat(*v);
        if (auto v = field(18)) ship->minPower = leadingFloat(*v);
        if (auto v = field(19)) ship->reservedInt = leadingInt16(*v);
        if (auto v = field(20)) ship->maxDisplacement = leadingFloat(*v);
        if (auto v = field(21)) ship->maxRpm = leadingFloat(*v);
        if (auto v = field(22)) ship->powerExponent = leadingFloat(*v);
        if (auto v = field(23)) ship->speedChange = leadingFloat(*v);
        if (auto v = field(24)) ship->wpResistance = leadingFloat(*v);
        if (auto v = field(25)) ship->wpRpm = leadingFloat(*v);
        if (auto v = field(26)) ship->wpSpeed = leadingFloat(*v);
        if (auto v = field(27)) ship->wpDisplacement = leadingFloat(*v);
        if (auto v = field(28)) ship->spareValue1 = leadingFloat(*v);
    }
    if (view) {
        if (auto v = field(8)) view->scale = leadingInt32(*v);
        if (auto v = field(9)) view->offsetX = leadingInt32(*v);
        if (auto v = field(10)) view->offsetY = leadingInt32(*v);
        if (auto v = field(11)) {
            view->globeRadius = leadingInt32(*v);
            if (view->globeRadius == 0)
                view->globeRadius = 100;
        }
        if (auto v = field(12)) view->globeCenterX = leadingInt32(*v);
        if (auto v = field(13)) view->globeCenterY = leadingInt32(*v);
        if (auto v = field(14)) view->globeAngleX = leadingFloat(*v);
        if (auto v = field(15)) view->globeAngleY = leadingFloat(*v);
        if (auto v = field(16)) view->globeAngleZ = leadingFloat(*v);
        if (auto v = field(17)) view->centralMeridian = leadingInt16(*v);
    }
}

namespace {

// The file's bytes in one encoding; in cp1252, nothing when any of its texts
// holds a character cp1252 lacks.
std::optional<QByteArray> formatTripTextAs(bool utf8, const DocumentHeader& h,
                                           const std::vector<TripWaypoint>& waypoints, const CalcSettings& calc,
                                           const ShipRecord& ship, const MapView& view)
{
    const int count = qMax<int>(0, qMin<int>(h.count, int(waypoints.size()) - 1));
    ByteSink s(1024 + qsizetype(count) * 170);
    s.setUtf8(utf8);
    if (utf8)
        s.put(utf8Mark, 3);
    auto text = [&](const QString& t) { s.putText(t); };
    auto eol = [&] { s.put("\r\n", 2); };
    auto comma = [&] { s.put(','); };

    text(tripFileMagic);
    eol();
    text(itemText(h.title));
    eol();
    text(itemText(h.description));
    eol();

    s.put("TimeTableFile:,", 15);
    // The reader finds the path's end by "UNIT" and trims it, as the units;
    // the blanks trimmed off count for the encoding all the same.
    s.noteText(h.linkedPath);
    text(fileTextKeepingCommas(h.linkedPath).trimmed());
    s.put(",UNIT,", 6);
    for (const QString* u : {&h.fuelUnit, &h.speedUnit, &h.distUnit}) {
        s.noteText(*u);
        text(fileText(*u).trimmed());
        comma();
    }
    appendBlankNumber(s, h.density);
    for (float v : {calc.fuelStock, calc.stockLimit, calc.specCons}) {
        comma();
        appendBlankNumber(s, v);
    }
    for (int i = 0; i < 16; ++i) {
        comma();
        appendPlainNumber(s, h.colWidths[size_t(i)]);
    }
    eol();

    appendPlainNumber(s, count);
    comma();
    text(fileText(ship.name));
    for (float v : {ship.maxPower, ship.maxSpeed}) {
        comma();
        appendBlankNumber(s, v);
    }
    comma();
    if (ship.calcSpecCons)
        s.put("True", 4);
    else
        s.put("False", 5);
    for (float v : {ship.sfc, ship.cylOilFeed}) {
        comma();
        appendBlankNumber(s, v);
    }
    for (int v : {view.scale, view.offsetX, view.offsetY, view.globeRadius, view.globeCenterX, view.globeCenterY}) {
        comma();
        appendBlankNumber(s, v);
    }
    for (float v : {view.globeAngleX, view.globeAngleY, view.globeAngleZ}) {
        comma();
        appendBlankNumber(s, v);
    }
    comma();
    appendBlankNumber(s, int(view.centralMeridian));
    comma();
    appendBlankNumber(s, ship.minPower);
    comma();
    appendBlankNumber(s, int(ship.reservedInt));
    for (float v : {ship.maxDisplacement, ship.maxRpm, ship.powerExponent, ship.speedChange, ship.wpResistance,
                    ship.wpRpm, ship.wpSpeed, ship.wpDisplacement, ship.spareValue1}) {
        comma();
        appendBlankNumber(s, v);
    }
    eol();
    if (s.lacksCharacters() || !appendAllWaypointLines(s, waypoints, count))
        return std::nullopt;
    return s.take();
}

}  // namespace

QByteArray formatTripText(const DocumentHeader& h, const std::vector<TripWaypoint>& waypoints,
                          const CalcSettings& calc, const ShipRecord& ship, const MapView& view)
{
    // A trip whose texts all fit cp1252 is written in it, as trips always
    // were; one that holds any other character as UTF-8 with its mark. The
    // cp1252 writing finds out on its way, so that no pass over the trip's
    // texts comes before it.
    if (std::optional<QByteArray> bytes = formatTripTextAs(false, h, waypoints, calc, ship, view))
        return std::move(*bytes);
    return *formatTripTextAs(true, h, waypoints, calc, ship, view);
}

}  // namespace crv
