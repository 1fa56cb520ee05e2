/*
 * Presents a decoded GPS log in two read-only tables and turns its fixes into the trip being
 * inserted. The table models keep only a pointer to the log, so the log must outlive its use
 * there, and setLog has to be called again when its contents change. importGpsFixes works directly
 * from the log, not from the tables: it first gets the previous insert-from trip closed, checks
 * the limit, and then builds header and records apart before putting both into the shared
 * insertTrip variables.
 */
#include "dialogs/gps_import.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/units.h"
#include "core/vb_numbers.h"
#include "core/waypoint_limit.h"
#include "trip/document_lock.h"
#include "trip/trip_frame.h"

namespace crv {

void NmeaLogModel::setLog(const NmeaLog* log)
{
    // Rows, titles and alignments change within one reset, so a view does not pair new rows with
    // old headers.
    beginResetModel();
    log_ = log;
    logSet();
    endResetModel();
}

int NmeaLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !log_ ? 0 : rowsOf(*log_);
}

int NmeaLogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns();
}

QVariant NmeaLinesModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !log_ || !index.isValid())
        return {};
    return log_->lineText(index.row());
}

QVariant NmeaLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Vertical)
        return section + 1;
    return {};
}

void RmcFixModel::logSet()
{
    // The column titles with their alignment marks: "^" centred, ">" right,
    // "<" left.
    titles_.clear();
    alignments_.clear();
    for (QString t : resText(2463).split(QLatin1Char('|'))) {
        Qt::Alignment a = Qt::AlignLeft;
        if (t.startsWith(QLatin1Char('^')))
            a = Qt::AlignHCenter;
        else if (t.startsWith(QLatin1Char('>')))
            a = Qt::AlignRight;
        // The mark goes once it has been read: ">Speed" becomes "Speed", aligned right.
        if (!t.isEmpty() && QStringLiteral("^<>").contains(t.front()))
            t.remove(0, 1);
        titles_ << t;
        alignments_.push_back(a | Qt::AlignVCenter);
    }
    // data() indexes alignments_ by column without a check, so a resource text with fewer than
    // eight titles must be padded.
    while (titles_.size() < 8) {
        titles_ << QString();
        alignments_.push_back(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

QVariant RmcFixModel::data(const QModelIndex& index, int role) const
{
    if (!log_ || !index.isValid() || size_t(index.row()) >= log_->fixes.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignments_[size_t(index.column())]);
    if (role != Qt::DisplayRole)
        return {};
    const RmcFix& f = log_->fixes[size_t(index.row())];
    switch (index.column()) {
    case 0: return index.row() + 1;
    // The log counts lines from 0, the line table's row header from 1, so both tables name the
    // same line.
    case 1: return f.line + 1;
    case 2: return singleToLocaleText(f.lon);
    case 3: return singleToLocaleText(f.lat);
    case 4: return fixTimeText(f.utc);
    case 5: return singleToLocaleText(f.speed);
    case 6: return singleToLocaleText(f.variation);
    case 7: return singleToLocaleText(f.course);
    default: return {};
    }
}

QVariant RmcFixModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= titles_.size())
        return {};
    if (role == Qt::DisplayRole)
        return titles_[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignments_[size_t(section)]);
    return {};
}

QString skippedSentencesText(const NmeaLog& log)
{
    return resText(3979).arg(log.badChecksum).arg(log.noFix).arg(log.unreadable);
}

namespace {

// The speed unit of the trip being inserted and the factor that turns a speed
// over ground (knots) into it: the display unit, like the trip's other units,
// so that waypoints pasted into the trip keep their true speed. Knots when
// the display unit is not known.
std::pair<QString, float> gpsSpeedUnit()
{
    const QString knots = QStringLiteral("kn");
    // Only the speed unit differs between source and target here; distance and fuel units are
    // passed as both, since only the speed factor is used.
    const std::optional<UnitFactors> f = unitFactors(unitSettings.density, unitSettings.speedUnit, knots,
                                                     unitSettings.distUnit, unitSettings.distUnit,
                                                     unitSettings.fuelUnit, unitSettings.fuelUnit);
    if (!f)
        return {knots, 1.0f};
    return {unitSettings.speedUnit, f->speed};
}

}  // namespace

GpsImportResult importGpsFixes(const NmeaLog& log)
{
    TripFrame& frame = tripFrame();
    if (frame.isInsertTripManagerLoaded()) {
        frame.closeInsertTripManager();
        // A count above -1 after closing means the trip is still open, so nothing of it may be
        // overwritten.
        if (insertTripHeader.count > -1)
            return GpsImportResult::KeptOpen;
    }
    // The fixes replace the trip rather than extend it, hence the count of 0.
    if (!admitWaypointInsertion(0, int64_t(log.fixes.size())))
        return GpsImportResult::TooMany;
    // A previous insert-from trip's file is let go of with it.
    releaseDocumentLock(insertTripHeader.lockFileNo);
    // Fields not set below carry over from the previous header.
    DocumentHeader h = insertTripHeader;
    h.filePath.clear();
    h.linkedPath.clear();
    h.title.clear();
    h.description.clear();
    h.modified = true;
    h.fuelUnit = unitSettings.fuelUnit;
    const auto [speedUnit, speedFactor] = gpsSpeedUnit();
    h.speedUnit = speedUnit;
    h.distUnit = unitSettings.distUnit;
    h.density = unitSettings.density;
    h.lockFileNo = 0;
    h.count = int16_t(log.fixes.size());
    // Records are numbered from 1: ten fixes give 13 records, with the fixes at 1 to 10 and blank
    // ones at 0, 11 and 12.
    std::vector<TripWaypoint> waypoints(log.fixes.size() + 3);
    for (size_t i = 0; i < log.fixes.size(); ++i) {
        const RmcFix& f = log.fixes[i];
        TripWaypoint& w = waypoints[i + 1];
        w.kind = SeaWaypoint;
        w.lon = f.lon;
        w.lat = f.lat;
        // If the display unit is km/h, the factor is 1.852, so 10 knots become 18.52.
        w.speed = f.speed * speedFactor;
        w.number = int16_t(i + 1);
        w.name = QStringLiteral("WP ") + QString::number(i + 1) + QStringLiteral(": ") + fixTimeText(f.utc);
    }
    insertTripHeader = std::move(h);
    insertTripWaypoints = std::move(waypoints);
    return GpsImportResult::Imported;
}

}  // namespace crv
