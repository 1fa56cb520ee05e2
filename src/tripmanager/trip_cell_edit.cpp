// The ending of a cell edit and the editor's key filter.
#include "tripmanager/trip_cell_edit.h"

#include "core/change_notifier.h"
#include "core/interaction.h"
#include "core/strings.h"
#include "core/settings_state.h"
#include "tripmanager/trip_cell_parse.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/trip_undo_seam.h"

#include <algorithm>

namespace crv {

TripEditTarget mainTripTarget()
{
    // The target holds references, so an edit through it changes the shared trip itself.
    return {tripHeader, tripWaypoints, true};
}

TripEditTarget insertTripTarget()
{
    return {insertTripHeader, insertTripWaypoints, false};
}

QString runHoldsCellHint()
{
    // The status text goes on with the calculation's keys after three blanks.
    return resText(1590).section(QStringLiteral("   "), 0, 0).trimmed();
}

bool rowHeldByRun(const TripEditTarget& target)
{
    return target.mainTrip && calcRunning != 0;
}

bool cellHeldByRun(const TripEditTarget& target, int column)
{
    // Columns not listed below count as held, so a new column is locked during a run until it is
    // added here.
    if (!rowHeldByRun(target))
        return false;
    switch (TripGridColumn(column)) {
    case TripGridColumn::Name:
    case TripGridColumn::Speed:
    case TripGridColumn::TimeShift:
        return false;
    default:
        return true;
    }
}

int editableCount(const TripEditTarget& target)
{
    // Record 0 is no waypoint, so an array of 4 records allows 3 at most, even when the count says
    // 5; a negative count gives 0.
    const int inArray = target.waypoints.empty() ? 0 : int(target.waypoints.size()) - 1;
    return std::clamp<int>(target.header.count, 0, inArray);
}

QString cellEditorText(const TripEditTarget& target, int row, int column)
{
    if (row < 1 || row > editableCount(target))
        return {};
    return tripGridCellText(target.waypoints[size_t(row)], row, column).trimmed();
}

std::optional<QChar> filterCellKey(int column, const QString& text, QChar key)
{
    if (column == int(TripGridColumn::Name))
        return key;
    // Without a configured mark the point is the decimal mark and the comma the other one.
    const QChar sep = decimalSep.isEmpty() ? QLatin1Char('.') : decimalSep[0];
    const QChar alt = altDecimalSep.isEmpty() ? QLatin1Char(',') : altDecimalSep[0];
    // This comes before the tests below, so both marks share the single place: with "," as the
    // mark, "." typed into "1,5" turns into "," and is swallowed.
    if (key == alt)
        key = sep;
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9'))
        return key;
    if (key == QLatin1Char('/'))
        return column == int(TripGridColumn::MeRate) && !text.contains(key) ? std::optional(key) : std::nullopt;
    if (key == sep)
        return text.contains(sep) ? std::nullopt : std::optional(key);
    if (key == QLatin1Char('-'))
        return text.trimmed().startsWith(key) ? std::nullopt : std::optional(key);
    return std::nullopt;
}

bool refusedAsNoNumber(int column, QChar key)
{
    // Blanks and control keys may be swallowed by the filter, but they bring up no message.
    if (column == int(TripGridColumn::Name) || key.isSpace() || !key.isPrint())
        return false;
    const QChar sep = decimalSep.isEmpty() ? QLatin1Char('.') : decimalSep[0];
    const QChar alt = altDecimalSep.isEmpty() ? QLatin1Char(',') : altDecimalSep[0];
    const bool numberCharacter = (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == sep || key == alt ||
                                 key == QLatin1Char('-') || key == QLatin1Char('/');
    return !numberCharacter;
}

bool askNotANumberRetry(const QString& text)
{
    const int answer =
        userInteraction().messageBox(resText(3925).arg(text.trimmed()), MsgBox::RetryCancel | MsgBox::Exclamation, resText(3800));
    return answer == int(MsgBoxResult::Retry);
}

bool askRangeRetry(int rangeTextId)
{
    const int answer = userInteraction().messageBox(resText(3801) + QChar(13) + resText(rangeTextId),
                                                    MsgBox::RetryCancel | MsgBox::Exclamation, resText(3800));
    return answer == int(MsgBoxResult::Retry);
}

CellEditEnd endCellEdit(const TripEditTarget& target, int row, int column, const QString& text,
                        const QString& openingText)
{
    using Kind = CellEditEnd::Kind;
    // The tests run from cheap to final: row and column, unchanged text, a running calculation,
    // then the parse. Only a parsed value that differs from the waypoint gets as far as the undo
    // entry and the write.
    if (row < 1 || row > editableCount(target) || !isEditableTripColumn(column))
        return {};
    // The cell shows rounded figures. A speed of 12.345 appears with two decimals, and parsing
    // that text again would overwrite the exact value though the user typed nothing. Tested before
    // the run's hold, so leaving an untouched cell is not reported as cancelled.
    if (text.trimmed() == openingText.trimmed())
        return {};
    if (cellHeldByRun(target, column))
        return {Kind::Cancelled};
    // A reference into the array, which must not be resized before the write below. The parser
    // works on a copy, so a refused text leaves this record alone.
    TripWaypoint& w = target.waypoints[size_t(row)];
    const TripCellParse parsed = parseTripCell(w, column, text);
    switch (parsed.status) {
    case TripCellParse::Status::WrongInput:
        return {Kind::WrongInput};
    case TripCellParse::Status::OutOfRange:
        return {askRangeRetry(parsed.rangeTextId) ? Kind::Retry : Kind::Cancelled};
    case TripCellParse::Status::Stored:
        break;
    }
    // The text differs but the value may not, such as "12.0" typed over 12; then there is no undo
    // entry and no modified flag.
    if (parsed.waypoint == w)
        return {};
    // Recorded while the waypoint still has its old values, so it must stay ahead of the
    // assignment.
    if (target.mainTrip)
        recordTripUndo(TripUndoAction::Change, QString::number(row) + QLatin1Char(';'));
    w = parsed.waypoint;
    target.header.modified = true;
    // Announced after the write, so that listeners reading the row find the new value.
    if (target.mainTrip)
        changeNotifier().tripEdited(row, row);
    const bool moved = column == int(TripGridColumn::Lon) || column == int(TripGridColumn::Lat);
    return {Kind::Written, moved};
}

}  // namespace crv
