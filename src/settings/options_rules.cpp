/*
 * Holds the options dialog's rules as functions that mostly map one value to another: tab
 * visibility, paper sizes, unit buttons, colours and number fields. A number field passes through
 * two stages, filterOptionsInput while typing and checkOptionsField on leaving, where the second
 * catches what the first lets through. The snapshot functions are the ones that touch shared
 * state: taking copies parts of the screen style, print style and map view, and restoring writes
 * them back.
 */
#include "settings/options_rules.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "core/vb_numbers.h"

#include <cmath>
#include <limits>

namespace crv {

bool optionsTabVisible(OptionsOpenMode mode, OptionsTab tab, bool calculationRunning)
{
    // Tested before the mode, so a running calculation hides the units tab even when the dialog
    // was opened for the units.
    if (tab == OptionsTab::Units && calculationRunning)
        return false;
    switch (mode) {
    case OptionsOpenMode::Full:
        return true;
    case OptionsOpenMode::Units:
        return tab == OptionsTab::Units || tab == OptionsTab::DefaultTexts || tab == OptionsTab::Folders;
    case OptionsOpenMode::MapPrintSetup:
        return tab == OptionsTab::Printer;
    }
    return true;
}

// ---------------------------------------------------------------- paper

namespace {
// The position in this array is the list entry, and so the number in the "DIN A" name. The values
// are float literals because stored scales are compared exactly; a double 0.8 would not equal a
// stored 0.8f.
constexpr std::array<float, paperSizeCount> kPaperScales{0.4f, 0.5f, 0.6f, 0.8f, 1.0f};
}

std::optional<int> paperIndexOfPlotScale(float scale)
{
    for (int i = paperSizeCount - 1; i >= 0; --i)
        if (scale == kPaperScales[size_t(i)])
            return i;
    return std::nullopt;
}

std::optional<float> plotScaleOfPaperIndex(int index)
{
    if (index < 0 || index >= paperSizeCount)
        return std::nullopt;
    return kPaperScales[size_t(index)];
}

QString paperSizeName(int index)
{
    return QStringLiteral("DIN A%1").arg(index);
}

// ---------------------------------------------------------------- units

namespace {

// Pairs a unit text with its button index. The indexes have gaps and follow no order, so both
// directions search the table instead of using the array position.
struct UnitButton {
    const char* unit;
    int button;
};
constexpr UnitButton kDistanceButtons[] = {{"sm", 1}, {"nm", 3}, {"km", 0}};
constexpr UnitButton kSpeedButtons[] = {{"km/h", 0}, {"kn", 1}};
constexpr UnitButton kFuelButtons[] = {{"t", 1}, {"m3", 3}, {"kg", 0}, {"l", 4}};

template <size_t N>
std::optional<int> buttonOf(const UnitButton (&table)[N], const QString& unit)
{
    for (const UnitButton& b : table)
        if (unit.compare(QLatin1String(b.unit), Qt::CaseInsensitive) == 0)
            return b.button;
    return std::nullopt;
}

// Gives an empty text for an index the table does not list, such as 2 for the distances.
template <size_t N>
QString unitOf(const UnitButton (&table)[N], int button)
{
    for (const UnitButton& b : table)
        if (b.button == button)
            return QString::fromLatin1(b.unit);
    return {};
}

}  // namespace

std::optional<int> distanceButtonOf(const QString& unit) { return buttonOf(kDistanceButtons, unit); }
std::optional<int> speedButtonOf(const QString& unit) { return buttonOf(kSpeedButtons, unit); }
std::optional<int> fuelButtonOf(const QString& unit) { return buttonOf(kFuelButtons, unit); }
QString distanceUnitOfButton(int button) { return unitOf(kDistanceButtons, button); }
QString speedUnitOfButton(int button) { return unitOf(kSpeedButtons, button); }
QString fuelUnitOfButton(int button) { return unitOf(kFuelButtons, button); }

// Joins two language texts, the fuel part and the distance part. Fuel button 3 with distance
// button 3 gives text 2741 followed by text 2736; an unknown fuel button gives an empty caption
// whatever the distance is.
QString fuelUnitCaption(int fuelButton, std::optional<int> distanceButton)
{
    QString word;
    if (distanceButton == 1)
        word = resText(2735);
    else if (distanceButton == 3)
        word = resText(2736);
    else if (distanceButton == 0)
        word = resText(2737);
    switch (fuelButton) {
    case 1: return resText(2739) + word;
    case 0: return resText(2740) + word;
    case 3: return resText(2741) + word;
    case 4: return resText(2742) + word;
    default: return {};
    }
}

// ---------------------------------------------------------------- colours

namespace {
// The order here defines the list positions used by mapColorAt and setMapColorAt, for example 6
// for landColor. A changed order would make a list entry edit another colour.
uint32_t MapStyle::*const kColorFields[mapColorCount] = {
    &MapStyle::townColor, &MapStyle::seaColor,   &MapStyle::routeColor1,
    &MapStyle::routeColor2, &MapStyle::gridColor, &MapStyle::coastColor,
    &MapStyle::landColor, &MapStyle::riverColor, &MapStyle::backColor,
};
}

// A position outside the list reads as 0, which is also the value of black, so the result cannot
// tell the two apart.
uint32_t mapColorAt(const MapStyle& style, int position)
{
    if (position < 0 || position >= mapColorCount)
        return 0;
    return style.*kColorFields[position];
}

void setMapColorAt(MapStyle& style, int position, uint32_t color)
{
    if (position >= 0 && position < mapColorCount)
        style.*kColorFields[position] = color;
}

uint32_t colorFromRgb(int red, int green, int blue)
{
    // Each part is cut to its low eight bits, so it cannot spill into its neighbour. Red 255,
    // green 128, blue 0 gives 0x000080FF.
    return uint32_t(red & 0xFF) | uint32_t(green & 0xFF) << 8 | uint32_t(blue & 0xFF) << 16;
}
int redOf(uint32_t color) { return int(color & 0xFF); }
int greenOf(uint32_t color) { return int(color >> 8 & 0xFF); }
int blueOf(uint32_t color) { return int(color >> 16 & 0xFF); }

int16_t storedFontSize(double points)
{
    // Infinity and NaN are caught first, since a NaN would pass through the clamp and has no valid
    // conversion to an integer.
    if (!std::isfinite(points))
        return 1;
    const double r = roundHalfEven(points);
    // Clamping before the cast keeps the value within int16_t. 10.5 is stored as 10, 11.5 as 12,
    // and 0.4 rounds to 0 and is raised to 1.
    return int16_t(std::clamp(r, 1.0, 32767.0));
}

// ---------------------------------------------------------------- fields

QString filterOptionsInput(OptionsField field, const QString& remainingText, const QString& typed, QChar sep,
                           QChar alt)
{
    const QString& text = remainingText;
    QString out;
    for (QChar c : typed) {
        if (c == alt)
            c = sep;
        // The second test keeps out digits of other scripts, which isDigit accepts as well.
        if (c.isDigit() && c.unicode() < 0x80) {
            out += c;
        } else if (c == sep) {
            // Both the remaining text and the characters already passed are searched, so pasting
            // "1.2.3" into an empty field with "." as separator gives "1.23".
            if (!text.contains(sep) && !out.contains(sep))
                out += c;
        } else if (c == QLatin1Char('-')) {
            // A minus sign stands where it is typed, in every field: the
            // leave check refuses "-1" or "1-2" with its message, where a
            // dropped sign would leave 1 or 12.
            out += c;
        }
        // everything else is dropped
    }
    return out;
}

int optionsRangeTextId(OptionsField field)
{
    return field == OptionsField::UtcOffset ? 3804 : 3805;
}

QString optionsNumberText(float value)
{
    if (!std::isfinite(value))
        return {};
    // Tries one significant digit more each time until the text reads back to the same Single;
    // nine digits are enough for any Single. 0.1f already stops at "0.1" instead of showing the
    // digits of its double value.
    for (int digits = 1; digits <= 9; ++digits) {
        const QString s = QString::number(double(value), 'g', digits);
        bool ok = false;
        if (float(s.toDouble(&ok)) == value && ok) {
            QString t = s;
            // Few digits can produce an exponent: 100 already matches at one digit as "1e+02".
            // Such a text is replaced by the locale formatting.
            if (!t.contains(QLatin1Char('e')))
                t.replace(QLatin1Char('.'), localeDecimalSep());
            else
                t = singleToLocaleText(value);
            return t;
        }
    }
    return singleToLocaleText(value);
}

OptionsLeave checkOptionsField(OptionsField field, const QString& text, float stored)
{
    OptionsLeave r;
    r.text = text;
    // An empty field falls back to the stored value, which is accepted without a range check. The
    // angle has no such fallback and is reported as unreadable.
    if (trimBlanks(text).isEmpty()) {
        if (field == OptionsField::Angle) {
            r.kind = OptionsLeave::Unreadable;
            return r;
        }
        r.text = optionsNumberText(stored);
        r.value = stored;
        return r;
    }
    const std::optional<double> read = parseInputNumber(text);
    // Finiteness is tested after narrowing to float, because a number can fit a double and still
    // exceed the Single range.
    if (!read || !std::isfinite(float(*read))) {
        r.kind = OptionsLeave::Unreadable;
        return r;
    }
    const float v = float(*read);
    r.value = v;
    switch (field) {
    case OptionsField::UtcOffset:
        if (v < -13.0f || v > 14.0f)
            r.kind = OptionsLeave::OutOfRange;
        break;
    case OptionsField::Positive:
        if (v <= 0.0f)
            r.kind = OptionsLeave::OutOfRange;
        break;
    case OptionsField::Density:
        // The order of the tests matters: 0 and below is refused before the question for low
        // values is considered. Both limits belong to the questions, so exactly 0.4 and exactly
        // 1.2 are asked about.
        if (v <= 0.0f)
            r.kind = OptionsLeave::OutOfRange;
        else if (v <= 0.4f)
            r.kind = OptionsLeave::AskLow;
        else if (v >= 1.2f)
            r.kind = OptionsLeave::AskHigh;
        break;
    case OptionsField::Angle:
        // An angle is corrected, not refused: 200 becomes 180 and 0.5 becomes 1. The text is
        // changed along with the value so that the field shows what is taken.
        if (v > 180.0f) {
            r.text = QStringLiteral("180");
            r.value = 180;
        }
        if (r.value < 1.0f) {
            r.text = QStringLiteral("1");
            r.value = 1;
        }
        break;
    }
    return r;
}

// ---------------------------------------------------------------- reset

OptionsSnapshot takeOptionsSnapshot()
{
    OptionsSnapshot s;
    s.screenStyle = screenMapStyle;
    s.printStyle = printMapStyle;
    s.fastScroll = mapView.fastScroll;
    s.editSelectedOnly = mapView.editSelectedOnly;
    s.showWpNames = mapView.showWpNames;
    s.wpNamesPortsOnly = mapView.wpNamesPortsOnly;
    s.systemUtcOffset = mapView.systemUtcOffset;
    s.wpCirclesTargetsOnly = mapView.wpCirclesTargetsOnly;
    return s;
}

void restoreOptionsSnapshot(const OptionsSnapshot& s)
{
    // The current profile id is kept across the assignment of the whole style, so a reset does not
    // move the screen style to the id it had when the snapshot was taken.
    const int16_t id = screenMapStyle.profileId;
    screenMapStyle = s.screenStyle;
    screenMapStyle.profileId = id;
    printMapStyle = s.printStyle;
    mapView.fastScroll = s.fastScroll;
    mapView.editSelectedOnly = s.editSelectedOnly;
    mapView.showWpNames = s.showWpNames;
    mapView.wpNamesPortsOnly = s.wpNamesPortsOnly;
    mapView.systemUtcOffset = s.systemUtcOffset;
    mapView.wpCirclesTargetsOnly = s.wpCirclesTargetsOnly;
}

bool overviewColorsChanged(const MapStyle& before, const MapStyle& after)
{
    return before.landColor != after.landColor || before.coastColor != after.coastColor
           || before.seaColor != after.seaColor;
}

}  // namespace crv
