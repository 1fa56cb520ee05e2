// What the place database asks of windows of other subsystems: the map's
// hidden-place flags, geographic names and preview, and the waypoint dialog.
// Each is installed by the subsystem that owns it; while one is not
// installed the place database does without it (documented per hook).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace crv {

struct TripWaypoint;

// One geographic name found for the names grid: its text and its index in
// the map's name table.
struct GeoNameRow {
    QString name;
    int32_t index = 0;
};

struct PlaceDatabaseHooks {
    // main.getPutHidenObj: true saves the hidden-place flags, false reads
    // them back and fits them to the place counts. Installed by the map
    // while it is loaded; not installed: nothing is saved or read.
    std::function<void(bool save)> getPutHidenObj;
    // main.killHidenObj: drops the flag of a place just deleted (1 or more
    // a database record) and saves. Not installed: nothing.
    std::function<void(int32_t objNr)> killHidenObj;

    // main.setNewGeoN with gSize -2000 (the names containing `text`, any
    // case) or -1000 (the names of the category whose menu caption is
    // `text`): the rows to list, sorted or not. Not installed: no names.
    std::function<std::vector<GeoNameRow>(const QString& text, int gSize)> setNewGeoN;

    // main.getPosInfoX(0, index): the 480-character info line of a
    // geographic name (category word 1..100, name 101..400, longitude
    // 401..430, latitude 431..460, code 461..470, index 471..480); index -1
    // is the name under the pointer. Not installed or unknown index: "".
    std::function<QString(int32_t index)> getPosInfoX;

    // main.setNewGeoN storing a name: insertPO -10 inserts it, -20 deletes
    // the name at `editIndex`, any other value replaces the name at that
    // index (taken out and inserted again by its code); then the names file
    // is written, the map redrawn and the names grid emptied. Not
    // installed: nothing is stored.
    std::function<void(const QString& name, int code, float lon, float lat, int32_t insertPO, int32_t editIndex)>
        storeGeoName;

    // main.getNearestGeoN(lon, lat, True, False): the index of the database
    // place nearest to the position (the lower index on equal distances, 1
    // when none is nearer). Not installed: 1.
    std::function<int32_t(float lon, float lat)> nearestDatabasePlace;

    // main.getAMP(False): the last position of the pointer on the map, the
    // longitude in characters 1..15 and the latitude in 16..30. Not
    // installed: "".
    std::function<QString()> pointerPosition;

    // main.frmKeyDo(True, 83, n): hides place n from the map. Not
    // installed: nothing.
    std::function<void(int32_t n)> hidePlace;

    // frmInfo.actualizeMe(0, 0, False, True) after a saved change: the info
    // window returns to its prompt. Not installed (no info window): nothing.
    std::function<void()> infoWindowPrompt;

    // main.DBViewP: shows (view true) or hides the map preview of a place
    // (dbP > 0 database, < 0 list), a geographic name (fileN "###GeoN###",
    // index in `l`) or a route file (fileN its path). Not installed: no
    // preview.
    std::function<void(int32_t dbP, const QString& fileN, float l, float b, const QString& nam, bool view)> DBViewP;

    // main.detail(0): redraws the map's overlays. Not installed: nothing.
    std::function<void()> detail;

    // frmWpEing on an ordinary waypoint: edits `wp` in place; false when the
    // user cancelled (wp then as it was). Not installed: taken unchanged.
    std::function<bool(TripWaypoint& wp)> frmWpEing;
};

PlaceDatabaseHooks& placeDatabaseHooks();

}  // namespace crv
