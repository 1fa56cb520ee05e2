/*
 * Collects the chosen place, geographic name or route as waypoints in wpClipboard, then lets
 * waypeinF put them into the trip. The questions to the user and the limit check come before that
 * call, so a refusal returns without reaching it. Shared state changed on the way (clipboard, map
 * insert mode, file buffer flag) is restored by the destructor of Borrowed, whichever return is
 * taken. placeWaypoint can also be used alone, as it only reads the place arrays.
 */
#include "placedb/place_insert.h"

#include "core/change_notifier.h"

#include "core/rtf.h"
#include "core/def_txt.h"
#include "core/error_report.h"
#include "core/failure.h"
#include "core/file_command_state.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/units.h"
#include "core/waypoint_limit.h"
#include "placedb/duplicate_check.h"
#include "placedb/place_collation.h"
#include "placedb/place_database_state.h"
#include "placedb/place_hooks.h"
#include "placedb/place_list_state.h"
#include "trip/clipboard_loan.h"
#include "trip/trip_file_io.h"
#include "trip/trip_frame.h"
#include "trip/units_question.h"
#include "trip/waypoint_insert.h"

#include <QLocale>
#include <cstdlib>

namespace crv {

namespace {

// Everything the insertion borrows, given back by its destructor.
struct Borrowed {
    ClipboardLoan clipboard;
    bool insertMode = mapInsertMode;

    // The map insert mode is off for the whole insertion; the member initializer has already saved
    // its value when this body runs.
    Borrowed() { mapInsertMode = false; }
    ~Borrowed()
    {
        // The overlays are redrawn while the insert mode is still off; the saved mode comes back
        // after that.
        if (placeDatabaseHooks().detail)
            placeDatabaseHooks().detail();
        mapInsertMode = insertMode;
        // Keeps the current waypoint inside the trip; a count of -1 gives selection 0.
        if (selection[1] > tripHeader.count)
            selection[1] = std::max<int16_t>(tripHeader.count, 0);
        // Given back here and not left to the member's own destructor, which runs after this body:
        // refreshCommandState below must already see the restored clipboard and the released
        // buffer.
        clipboard.giveBack();
        tripBufferInUse = false;
        tripFrame().refreshCommandState();
    }
};

// At most 7 significant digits, cut to 6 characters: with a decimal point, -12.345 becomes
// "-12.34".
QString timeShiftText(float hours) { return QLocale().toString(double(hours), 'g', 7).left(6); }

bool sameUnits()
{
    // Unit names match in any case, but the density must be exactly equal; a single difference
    // brings up the unit question.
    return ioTripHeader.distUnit.compare(unitSettings.distUnit, Qt::CaseInsensitive) == 0 &&
           ioTripHeader.density == unitSettings.density &&
           ioTripHeader.speedUnit.compare(unitSettings.speedUnit, Qt::CaseInsensitive) == 0 &&
           ioTripHeader.fuelUnit.compare(unitSettings.fuelUnit, Qt::CaseInsensitive) == 0;
}

// The unit question; true to go on (converted or kept), false to stop.
bool settleUnits()
{
    if (sameUnits())
        return true;
    // Answer 0 converts, 1 keeps the numbers as they are, and anything else stops the insertion. A
    // failed conversion is reported here and also stops it, so the caller needs no handler.
    const int answer = showMessage(unitsQuestionText(getFileName(ioTripHeader.filePath)), resText(1302), resText(1303), QStringLiteral("AA"), resText(1420), 2,
                                   QStringLiteral("2"), 1);
    if (answer == 1)
        return true;  // keep the values
    if (answer != 0)
        return false;  // cancelled or closed: the default, cancel
    try {
        convertTripUnits(3);
    } catch (const Failure& f) {
        showErrorReport(f, QString());
        return false;
    }
    return true;
}

// The geographic name's waypoint from its info line; false when the map
// knows no such name.
bool geoNameWaypoint(int32_t index, TripWaypoint& w)
{
    const auto& hook = placeDatabaseHooks().getPosInfoX;
    const QString line = hook ? hook(index) : QString();
    // The latitude field ends at character 460, so a shorter line, including the empty one given
    // without a hook, cannot hold both coordinates. Offsets count from 0: characters 401..430 are
    // mid(400, 30).
    if (line.size() < 460)
        return false;
    bool okL = false, okB = false;
    const QLocale locale;
    double lon = locale.toDouble(line.mid(400, 30).trimmed(), &okL);
    double lat = locale.toDouble(line.mid(430, 30).trimmed(), &okB);
    // The C locale is tried only for a coordinate the user's locale could not read, each one
    // separately.
    if (!okL)
        lon = QLocale::c().toDouble(line.mid(400, 30).trimmed(), &okL);
    if (!okB)
        lat = QLocale::c().toDouble(line.mid(430, 30).trimmed(), &okB);
    if (!okL || !okB)
        return false;
    w = TripWaypoint{};
    w.name = line.mid(100, 300).trimmed();
    w.lon = roundSingle(lon);
    w.lat = roundSingle(lat);
    w.setTimeShift(QStringLiteral(" "));
    w.kind = DestinationPoint;
    return true;
}

}  // namespace

bool placeWaypoint(int32_t key, TripWaypoint& w)
{
    // `w` is reset before the key is checked, so on false the caller has a blank destination
    // waypoint and not its old contents.
    w = TripWaypoint{};
    w.kind = DestinationPoint;
    if (key > 0) {
        // The count and the array are separate variables, so the key is checked against both.
        if (key > dbPlaceCount || size_t(key) >= dbPlaces.size())
            return false;
        const PlaceRecord& p = dbPlaces[size_t(key)];
        w.name = p.city.trimmed();
        w.lon = roundSingle(p.lon);
        w.lat = roundSingle(p.lat);
        w.setTimeShift(timeShiftText(p.timeShift));
        return true;
    }
    // Widened before the sign change, because the lowest int32_t has no positive counterpart in 32
    // bits. Key 0 ends up here as 0 and is refused.
    const int64_t i = -int64_t(key);
    if (i < 1 || i > listPlaceCount || size_t(i) >= listPlaces.size())
        return false;
    const PlaceListRecord& p = listPlaces[size_t(i)];
    w.name = p.city.trimmed();
    w.lon = roundSingle(p.lon);
    w.lat = roundSingle(p.lat);
    w.setTimeShift(QString::number(p.timeShift));
    return true;
}

InsertOutcome insertFromDatabase(const DatabaseInsertRequest& q)
{
    // With the map insert mode on, an insertion may start without a trip (count -1). This has to
    // be tested before Borrowed switches the mode off.
    if ((!mapInsertMode && tripHeader.count == -1) || calcRunning != 0)
        return InsertOutcome::NothingToDo;
    // The choice among stacked waypoints may change the selection. A count of 0 afterwards means
    // no choice was made, and the old selection is put back.
    const auto savedSelection = selection;
    const int16_t savedCount = selectionCount;
    const bool before = q.before;
    if (selectionCount > 1 && waypointInsertHooks().chooseStackedWaypoint) {
        waypointInsertHooks().chooseStackedWaypoint(QStringLiteral("1") + resText(1496) +
                                                    resText(before ? 1494 : 1495) + resText(1497));
        if (selectionCount == 0) {
            selection = savedSelection;
            selectionCount = savedCount;
            return InsertOutcome::NotInserted;
        }
    }
    // Built after the early returns above, which have nothing to give back.
    Borrowed borrowed;
    tripFrame().ensureTripLinesShown();
    prepareTripForInsertion();

    int16_t offset = before ? 1 : 0;
    if (q.tab == 0 || q.tab == 4) {
        TripWaypoint w;
        if (q.tab == 0) {
            if (!placeWaypoint(q.rowData, w))
                return InsertOutcome::NotInserted;
            // placeWaypoint has accepted the key, so it can index the arrays directly here.
            const bool db = q.rowData > 0;
            const QString city = db ? dbPlaces[size_t(q.rowData)].city.trimmed()
                                    : listPlaces[size_t(-int64_t(q.rowData))].city.trimmed();
            const QString kind = resText(portDatabaseMode != 0 ? 2337 : 2338);
            const QString text = db ? duplicateDatabasePlace(kind, city) : duplicateListTown(city);
            if (!confirmDuplicateInsert(text, db ? kind : resText(1851), selection[1], offset, w.name, w.lon, w.lat))
                return InsertOutcome::NotInserted;
        } else {
            if (!geoNameWaypoint(q.rowData, w))
                return InsertOutcome::NotInserted;
            const QString name = q.name.trimmed();
            if (!confirmDuplicateInsert(duplicateGeoName(name), resText(1853), selection[1], offset, name, w.lon, w.lat))
                return InsertOutcome::NotInserted;
        }
        // Checked before the dialog opens, so the user does not edit a waypoint that is then
        // refused.
        if (!admitWaypointInsertion(tripHeader.count, 1))
            return InsertOutcome::NotInserted;
        if (const auto& dialog = placeDatabaseHooks().frmWpEing) {
            // The dialog names the waypoint by the place it will take.
            w.number = int16_t(insertionIndex(before));
            // Cleared first, so that a cancel left from an earlier action does not count against
            // this dialog.
            actionCancelled = false;
            const bool cancelled = !dialog(w) || actionCancelled;
            // The answer goes no further than this insertion.
            actionCancelled = false;
            if (cancelled)
                return InsertOutcome::NotInserted;
        }
        wpClipboard.assign(1, w);
        // The upper bound is inclusive: 0 stands for one waypoint.
        wpClipboardUBound = 0;
    } else {
        // Set before loading, as the route passes through the shared ioTrip buffer; Borrowed
        // clears it on each way out.
        tripBufferInUse = true;
        ioTripHeader.filePath = q.path;
        if (!LoadDat(false, false, false))
            return InsertOutcome::NotInserted;
        const int n = std::max<int>(0, std::min<int>(ioTripHeader.count, int(ioTripWaypoints.size()) - 1));
        // Evaluated left to right: once the user stops at the unit question, the limit is not
        // checked any more.
        if (!settleUnits() || n < 1 || !admitWaypointInsertion(tripHeader.count, n)) {
            ioTripWaypoints.assign(2, TripWaypoint{});
            return InsertOutcome::NotInserted;
        }
        wpClipboard.assign(size_t(n) + 2, TripWaypoint{});
        wpClipboardUBound = int16_t(n - 1);
        // The clipboard counts from 0, the file buffer from 1. Reversed with n = 3, k = 1 takes
        // waypoint 3 and k = 3 takes waypoint 1.
        for (int k = 1; k <= n; ++k)
            wpClipboard[size_t(k - 1)] = ioTripWaypoints[size_t(q.reversed ? n + 1 - k : k)];
        ioTripWaypoints.assign(2, TripWaypoint{});
    }
    // A waypoint still named "Neuer Wegpunkt", in any case, gets the default name from getDefTxt.
    const QString defaultName = getDefTxt(DefTxtEntry::WaypointName);
    for (int k = 0; k <= wpClipboardUBound; ++k)
        if (wpClipboard[size_t(k)].name.compare(QStringLiteral("Neuer Wegpunkt"), Qt::CaseInsensitive) == 0)
            wpClipboard[size_t(k)].name = defaultName;
    // Position and count are taken before waypeinF changes the trip. A count of -1 is taken as 0,
    // or the difference below would be one too large.
    const int p = insertionIndex(before) - 1;
    const int countBefore = std::max<int>(tripHeader.count, 0);
    if (!waypeinF(before, true, true))
        return InsertOutcome::NotInserted;
    // The last waypoint inserted is the current one, as the trip manager
    // shows it: the next place the user inserts follows it, also while no
    // trip manager is open.
    selectionCount = 1;
    // If insertion starts at 4 and the count goes from 5 to 7, p is 3 and the selection becomes 3
    // + 7 - 5 = 5, the second of the two new waypoints.
    selection[1] = int16_t(std::clamp<int>(p + tripHeader.count - countBefore, 1, std::max<int>(tripHeader.count, 1)));
    emit changeNotifier().selectionChanged();
    return InsertOutcome::Inserted;
}

}  // namespace crv
