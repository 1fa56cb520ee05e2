// The map window's geographic names, hidden places and pointer queries: the
// list's store and search, the nearest name, the pointer information, and
// the flags of the hidden places with their file.
#include "map/ui/map_window.h"

#include "core/error_report.h"
#include "core/file_io.h"
#include "core/interaction.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_numbers.h"
#include "map/geo_name_list.h"
#include "core/position_text.h"
#include "map/ui/map_kind.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace crv {

namespace {

// The file of the flags or the names in the data folder, as spelt on disk.
QString filesPath(const QString& dir, const QString& name)
{
    return findPathIgnoringCase(QDir(dir).filePath(name));
}

// Unlike the tag reader of the fuel pulse, an unreadable field counts as 0 here, so the caller
// gets a position in any case.
float tagNumber(const QString& tag, int from)
{
    bool ok = false;
    const float v = tag.mid(from, 10).trimmed().toFloat(&ok);
    return ok ? v : 0.f;
}

}  // namespace

// gSize chooses the job: -2000 searches for names containing gName, -1000 lists a category, and 0
// to 255 changes the stored list. Only the two searches return rows; a change returns an empty
// list whether it succeeded or not.
std::vector<GeoNameRow> main::setNewGeoN(const QString& gName, int16_t gSize, float gL, float gB, int32_t insertPO)
{
    if (gSize == -2000)
        return geoNamesContaining(data_.geoNames, gName);
    if (gSize == -1000)
        return geoNamesOfCategory(data_.geoNames, gName);
    if (gSize < 0 || gSize > 255)
        return {};
    // A refused change ends here, before the file, the picture or the listeners are touched.
    if (!storeGeoName(data_.geoNames, gName, gSize, gL, gB, insertPO, editedGeoName))
        return {};
    // The list keeps the change even when the file cannot be written.
    const QString path = filesPath(filesDir_, QStringLiteral("wwGeoN"));
    runStep(3610, path, [&] {
        RecordWriter w;
        writeGeoNames(w, data_.geoNames);
        writeFileSafely(path, w.data());
    });
    // A change can shift the positions in the list, so the index is looked up again; a negative
    // result leaves the previous one in place.
    if (int large = firstLargeScaleName(data_.geoNames); large >= 0)
        data_.firstLargeScaleName = large;
    detail(0);
    // The list may have become shorter than the hovered index. For an empty list upper is -1,
    // which getHoveredPlace turns away with its own range check.
    const int32_t upper = int32_t(data_.geoNames.size()) - 1;
    if (hovered_.kind == HoverGeoName && hovered_.index > upper)
        hovered_.index = upper;
    if (hooks.geoNamesChanged)
        hooks.geoNamesChanged();
    return {};
}

// With typePort the result is the number of the nearest database place as text, not its name;
// otherwise it is a geographic name, with the distance on request. An empty string means nothing
// was found.
QString main::getNearestGeoN(float wpLong, float wpLat, bool typePort, bool withDist) const
{
    if (typePort) {
        const int32_t i = nearestDatabasePlace(dbPlaces, dbPlaceCount, wpLong, wpLat);
        // Database places are numbered from 1, so anything lower means no place.
        return i >= 1 ? QString::number(i) : QString();
    }
    const int i = nearestGeoName(data_.geoNames, wpLong, wpLat);
    if (i < 0)
        return {};
    const GeoName& g = data_.geoNames[size_t(i)];
    return withDist ? nameWithDistance(g, wpLong, wpLat, unitSettings.distUnit) : g.name;
}

QString main::getPosInfoX(bool onlyType, int32_t& geonI) const
{
    // The sign column is kept as a blank: kind 3 gives " 3", while a negative kind brings its own
    // minus sign.
    if (onlyType)
        return (hovered_.kind >= 0 ? QStringLiteral(" ") : QString()) + QString::number(hovered_.kind);
    // -1 asks for the hovered name, and the index used is written back to the caller through the
    // reference.
    if (geonI == -1)
        geonI = hovered_.index;
    return geoNameInfoLine(data_.geoNames, geonI);
}

// Builds a place record for whatever is under the pointer, with the caption text in city. An index
// outside its list returns the record as default constructed, so callers cannot count on a filled
// one.
PlaceListRecord main::getHoveredPlace() const
{
    PlaceListRecord r;
    const int32_t i = hovered_.index;
    auto at = [&r](float lon, float lat) {
        r.lon = lon;
        r.lat = lat;
    };
    switch (hovered_.kind) {
    case HoverDatabasePlace:
        if (i >= 1 && i <= dbPlaceCount && size_t(i) < dbPlaces.size()) {
            at(dbPlaces[size_t(i)].lon, dbPlaces[size_t(i)].lat);
            r.city = dbPlaces[size_t(i)].city;
        }
        return r;
    case HoverListPlace:
        // List places are hovered under negative numbers: index -5 reads listPlaces[5].
        if (-i >= 0 && -i <= listPlaceCount && size_t(-i) < listPlaces.size()) {
            const PlaceListRecord& p = listPlaces[size_t(-i)];
            at(p.lon, p.lat);
            const QString land = hooks.countryName ? hooks.countryName(p.country) : p.country;
            r.city = p.city.trimmed() + QStringLiteral(" (") + land.trimmed() + QLatin1Char(')');
        }
        return r;
    case HoverWaypoint:
        if (i >= 1 && i <= tripHeader.count && size_t(i) < tripWaypoints.size()) {
            const TripWaypoint& w = tripWaypoints[size_t(i)];
            at(w.lon, w.lat);
            // The inner text is trimmed first and the two blanks are added afterwards, so they
            // survive: number 3 named Kiel gives "WP 3 Kiel" and two blanks.
            r.city = (QStringLiteral("WP ") + QString::number(w.number) + QLatin1Char(' ') + w.name.trimmed())
                         .trimmed() +
                     QStringLiteral("  ");
        }
        return r;
    case HoverFuelStock:
    case HoverFuelOut: {
        // Marker 0 is the stock and marker 1 the other kind. The tag holds longitude, latitude
        // and, from character 20, the amount, in fields of ten characters.
        const QString& tag = fuelMarkers[hovered_.kind == HoverFuelStock ? 0 : 1].tag;
        at(tagNumber(tag, 0), tagNumber(tag, 10));
        r.city = hovered_.kind == HoverFuelStock
                     ? resText(3175) + tag.mid(20, 10).trimmed() + unitSettings.fuelUnit
                     : resText(3176);
        return r;
    }
    case HoverGeoName:
        if (i >= 0 && size_t(i) < data_.geoNames.size()) {
            at(data_.geoNames[size_t(i)].lon, data_.geoNames[size_t(i)].lat);
            r.city = data_.geoNames[size_t(i)].name.trimmed();
        }
        return r;
    default: {
        // With no object under the pointer, the pointer's own position is returned, with its text
        // as the name.
        const GeoPoint p = screenToGeo(pointerX_, pointerY_);
        at(p.lon, p.lat);
        r.city = positionName(p);
        return r;
    }
    }
}

// true writes the hidden flags to their file, false reads those of the database now in use. The
// place counts must already belong to that database when reading, because the flags are fitted to
// them.
void main::getPutHidenObj(bool saveProc)
{
    if (saveProc) {
        // The flags go back to the file of the database they were read for,
        // also after the database was switched; before the first read there
        // is nothing of ours to save.
        if (!hiddenPlacesPortMode_)
            return;
        const QString path = filesPath(filesDir_, hiddenPlacesFileName(*hiddenPlacesPortMode_));
        try {
            writeFileSafely(path, encodeHiddenPlaces(hiddenPlaces));
        } catch (const Failure&) {
            // The file keeps its old flags.
        }
        return;
    }
    const bool portMode = portDatabaseMode != 0;
    const QString path = filesPath(filesDir_, hiddenPlacesFileName(portMode));
    HiddenPlaces read;
    try {
        bool ok = false;
        read = decodeHiddenPlaces(readWholeFile(path), &ok);
        if (!ok) {
            // Every place is shown; the next save would write over the
            // user's flags, so the damaged file is put aside first.
            const QString kept = keepDamagedFileAside(path);
            userInteraction().messageBox(
                kept.isEmpty() ? resText(3982).arg(QDir::toNativeSeparators(path),
                                                   QDir::toNativeSeparators(damagedFileBackupName(path)))
                               : resText(3981).arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(kept)),
                MsgBox::OkOnly | MsgBox::Exclamation, resText(1785));
        }
    } catch (const Failure&) {
        // No file: every place is shown.
    }
    // This runs after a missing or damaged file too, so the flags match the current place counts
    // in each case.
    fitHiddenPlaces(read, dbPlaceCount, listPlaceCount);
    hiddenPlaces = std::move(read);
    // Remembered together with the flags, so that a later save goes to the file they came from
    // even if portDatabaseMode has changed by then.
    hiddenPlacesPortMode_ = portMode;
}

// The file is written only when a flag was really removed.
void main::killHidenObj(int32_t objNr)
{
    if (removeHiddenPlace(hiddenPlaces, objNr, dbPlaceCount, listPlaceCount))
        getPutHidenObj(true);
}

// With setOnlyMnuButton this is a pure query that changes nothing. Otherwise it clears the flags
// in memory and redraws; the file is left to a later getPutHidenObj(true).
bool main::viewAllHidenObj(bool setOnlyMnuButton)
{
    if (setOnlyMnuButton)
        return anyPlaceHidden(hiddenPlaces);
    showAllPlaces(hiddenPlaces);
    detail(0);
    return false;
}

void main::hidePlace(int32_t place)
{
    // Redraws only if the flag was accepted; the file is not written here.
    if (hidePlaceFlag(hiddenPlaces, place))
        detail(0);
}

}  // namespace crv
