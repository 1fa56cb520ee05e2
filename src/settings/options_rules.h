// The rules of the options dialog that need no window: which paper size a
// plot scale means, which unit button a unit text selects, the fuel-unit
// captions, the nine map colours in list order, the character filter and the
// leave checks of its number fields, and the snapshot that the dialog's
// reset puts back.
#pragma once

#include "core/settings_records.h"

#include <QString>
#include <array>
#include <optional>

namespace crv {

// The tabs of the options dialog, in order.
enum class OptionsTab : int {
    General = 0,
    Map = 1,
    Printer = 2,
    Database = 3,
    Units = 4,
    Country = 5,
    DefaultTexts = 6,
    Folders = 7,
};
constexpr int optionsTabCount = 8;

// How the dialog was opened: from the Extras menu (every tab), from the trip
// properties (units, default texts and folders), or as the map printout's
// set-up (the printer tab alone).
enum class OptionsOpenMode { Full, Units, MapPrintSetup };

// Whether a tab is shown in a mode; the units tab is hidden while a route
// calculation runs.
bool optionsTabVisible(OptionsOpenMode mode, OptionsTab tab, bool calculationRunning);

// ---- paper sizes ----
constexpr int paperSizeCount = 5;  // "DIN A0" .. "DIN A4"
// The list entry of a plot scale (exact comparisons): 1.0 A4, 0.8 A3, 0.6 A2,
// 0.5 A1, 0.4 A0; any other scale is not a paper size (nullopt).
std::optional<int> paperIndexOfPlotScale(float scale);
// The plot scale of list entry 0..4; nullopt for no entry.
std::optional<float> plotScaleOfPaperIndex(int index);
QString paperSizeName(int index);

// ---- unit buttons ----
// The button index a unit text selects (compared ignoring case); nullopt
// when the text matches none. Distances: sm 1, nm 3, km 0. Speeds: km/h 0,
// kn 1. Fuel: t 1, m3 3, kg 0, l 4.
std::optional<int> distanceButtonOf(const QString& unit);
std::optional<int> speedButtonOf(const QString& unit);
std::optional<int> fuelButtonOf(const QString& unit);
QString distanceUnitOfButton(int button);
QString speedUnitOfButton(int button);
QString fuelUnitOfButton(int button);
// The caption of fuel button `fuelButton` for the chosen distance button
// (nullopt: none chosen, the caption ends after "pro "), in the current
// language.
QString fuelUnitCaption(int fuelButton, std::optional<int> distanceButton);

// ---- map colours ----
constexpr int mapColorCount = 9;
// List position 0..8: town, sea, route 1, route 2, grid, coast, land, river,
// background.
uint32_t mapColorAt(const MapStyle& style, int position);
void setMapColorAt(MapStyle& style, int position, uint32_t color);
// 0x00BBGGRR to and from red, green and blue.
uint32_t colorFromRgb(int red, int green, int blue);
int redOf(uint32_t color);
int greenOf(uint32_t color);
int blueOf(uint32_t color);

// A font size chosen in points, rounded to whole points (a half to the
// even neighbour) and kept within the record's range.
int16_t storedFontSize(double points);

// ---- number fields ----
enum class OptionsField {
    UtcOffset,   // the computer's offset to UT: -13 .. +14, a minus allowed
    Positive,    // line widths, circle sizes, stretch factors: above 0
    Density,     // fuel density: above 0, a question outside 0.4 .. 1.2
    Angle,       // rotation step: brought into 1 .. 180
};
// What a field inserts for `typed`, given its text without the part the
// insertion replaces: the other separator becomes `sep`; digits pass; one
// separator passes while the text has none; a minus sign passes wherever
// it is typed, for the leave check to refuse it with its message where it
// makes no figure of the field; everything else is dropped.
QString filterOptionsInput(OptionsField field, const QString& remainingText, const QString& typed, QChar sep,
                           QChar alt);

// The check when the focus leaves a field.
struct OptionsLeave {
    enum Kind {
        Accept,        // take `value`
        Unreadable,    // no number: named in a message, the focus goes back
        OutOfRange,    // the range message, then Retry or Cancel
        AskLow,        // density: the "very low" question
        AskHigh,       // density: the "very high" question
    };
    Kind kind = Accept;
    float value = 0;
    QString text;   // the field's text afterwards (an empty field gets the stored value)
};
OptionsLeave checkOptionsField(OptionsField field, const QString& text, float stored);
// The range text of a field's message ("(-13 / +14)" or "(>0)"), string id.
int optionsRangeTextId(OptionsField field);
// A Single as a field shows it: the shortest text in the locale's format
// that reads back to the same Single.
QString optionsNumberText(float value);

// ---- the reset ----
// What the options dialog changes at once and its reset puts back.
struct OptionsSnapshot {
    MapStyle screenStyle;     // fonts, colours, widths, sizes, towns
    MapStyle printStyle;      // the whole print style
    int16_t fastScroll = 0;
    int16_t editSelectedOnly = 0;
    int16_t showWpNames = 0;
    int16_t wpNamesPortsOnly = 0;
    float systemUtcOffset = 0;
    int16_t wpCirclesTargetsOnly = 0;
};
OptionsSnapshot takeOptionsSnapshot();
// Puts the snapshot back into screenMapStyle (the edited values only, the
// profile id stays), printMapStyle (whole) and the six view switches.
void restoreOptionsSnapshot(const OptionsSnapshot& s);

// True when the land, coast or sea colour differs between the two styles:
// the overview's world picture has to be drawn anew.
bool overviewColorsChanged(const MapStyle& before, const MapStyle& after);

}  // namespace crv
