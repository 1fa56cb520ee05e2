// The settings file `\config.fil` and the standard settings file
// `\TD_stnd.fil`: eighteen items in a fixed order with no header, so the order
// alone fixes the layout. Reading goes item by item: an item is taken only
// when it was read whole, and the items a short or damaged file does not
// reach keep the values the caller passed in (the defaults).
#pragma once

#include "core/module1.h"
#include "core/settings_records.h"
#include "core/ship_record.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace crv {

constexpr int configItemCount = 18;
constexpr int recentFileCount = 12;
constexpr int recentPathWidth = 300;

// Everything one settings file holds, in file order.
struct ConfigSettings {
    int16_t languageOffset = 0;                            // 1
    int16_t portDatabaseMode = -1;                         // 2
    MapView mapView;                                       // 3
    MapStyle screenMapStyle;                               // 4
    CalcSettings calcSettings;                             // 5
    std::array<QString, recentFileCount> recentTrips;      // 6, trimmed paths, "" = none
    std::array<bool, 9> viewSwitches1{};                   // 7
    MapStyle printMapStyle;                                // 8
    UnitSettings unitSettings;                             // 9
    float litmapHeight = 0;                                // 10, twips
    float plotPrintOn = 0;                                 // 11
    float plotScale = 0;
    DocumentHeader tripHeader;                             // 12
    DocumentHeader insertTripHeader;
    DocumentHeader timetableHeader;
    ShipRecord currentShip;                                // 13
    QString toolbarIconSize = QStringLiteral(" ");         // 14, "G" = large icons
    std::array<bool, 14> viewSwitches2{};                  // 15
    ScheduleLeg timetableDefaults;                         // 16
    float calcWindowTop = 0;                               // 17, twips
    float calcWindowLeft = 0;
    std::array<QString, recentFileCount> recentTimetables; // 18

    friend bool operator==(const ConfigSettings&, const ConfigSettings&) = default;
};

// What reading a settings file found.
struct ConfigReadResult {
    int itemsRead = 0;        // items taken, 0 to 18
    QString problem;          // empty when every requested item was read
    int failureNo = 0;        // the failure's number, with the problem
    bool complete() const { return problem.isEmpty(); }
};

// Encodes all eighteen items. The three headers are stored with
// modified = 0 and lockFileNo = 0; a recent path that its 300-byte field
// cannot hold whole is left out of its list (stored as no path), never cut.
QByteArray encodeConfig(const ConfigSettings& s);

// Reads items 1 to maxItems into `s`. Items are committed one by one; the
// first item that does not fit stops the reading and names the problem. The
// headers read with modified = 0 and lockFileNo = 0, as they are written.
ConfigReadResult decodeConfig(const QByteArray& data, ConfigSettings& s,
                              int maxItems = configItemCount, const QString& source = {});

}  // namespace crv
