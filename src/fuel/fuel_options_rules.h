// The rules of the fuel dialogs' value boxes: what a box keeps of typed or
// pasted text, how its value is checked when the user leaves it, the linked
// steam and fuel boxes of the boiler, the figures of the reefer grid and the
// units in which the fuel constants are shown and stored.
#pragma once

#include "core/settings_records.h"
#include "core/timetable_state.h"
#include "fuel/fuel_computation.h"

#include <QValidator>
#include <optional>

namespace crv {

// A numeric box: digits and one decimal separator, the other separator
// turned into the locale's, blanks dropped; anything else (letters, signs,
// a second separator, a value above `maxValue`) is refused whole, so a paste
// either fits or leaves the box as it was.
class FuelNumberValidator : public QValidator {
public:
    // With `signStands` a minus sign stands where it is typed, for the
    // box's check to refuse the figure with its message, rather than the
    // figure being taken without it ("1-2" as 12).
    explicit FuelNumberValidator(double maxValue, QObject* parent = nullptr, bool signStands = false);
    State validate(QString& input, int& pos) const override;

private:
    double maxValue_;
    bool signStands_;
};

// Values above this are refused by the boxes.
constexpr double fuelBoxMaxValue = 1.0e9;

// What leaving a value box does with its text.
enum class FuelBoxCheck : uint8_t {
    Restore,      // empty: the box shows the stored value again
    Refuse,       // out of range: the retry or cancel message
    Store,        // the value goes into its record member
    NotANumber,   // the focus goes back into the box without a message
};
struct FuelBoxOutcome {
    FuelBoxCheck check = FuelBoxCheck::Restore;
    double value = 0;
};
// `zeroRefused` for the boxes whose value a computation divides by
// (efficiencies, heating value, enthalpy difference, chart scale).
FuelBoxOutcome checkFuelBox(const QString& text, bool zeroRefused);

// The shortest text of a 32-bit value with the locale's separator.
QString fuelBoxText(double value);

// The boiler's linked boxes: the fuel per hour for a steam output, and back
// (rounded to at most seven decimals); nothing for a value of 0 or less, 0
// when the constants give no finite quotient.
std::optional<float> boilerFuelForSteam(double steam, const FuelOptions& boiler);
std::optional<float> boilerSteamForFuel(double fuel, const FuelOptions& boiler);

// One row of the reefer grid: the cooling power of its containers and air
// conditioning, the average generator power over the leg and the stay in
// port plus the cooling (the cooling alone when the row has no hours), and
// the generators' fuel per hour (nothing without a generator efficiency).
struct ReeferGridFigures {
    double cooling = 0;
    double total = 0;
    std::optional<double> consumption;
};
ReeferGridFigures reeferGridFigures(const FuelRow& row, double seaKw, double portKw, const QString& reefers,
                                    const QString& airConditioning, const FuelOptions& generator);

// The boxes of the fuel constants dialog, in box order.
enum class FuelConstant : uint8_t {
    HeatingValue,          // boiler, kJ/kg
    BoilerEfficiency,      // shown in percent
    EnthalpyDifference,    // boiler, kJ/kg
    GeneratorEfficiency,   // shown in percent
    SpecificConsumption,   // shown in g/kWh, stored in t/kWh
    ReeferPower,           // kW
    ChartScale,            // generator, kW of the full column height
};
constexpr int fuelConstantCount = 7;
// The value a box shows (in its unit).
double fuelConstantShown(FuelConstant c, const FuelOptions& generator, const FuelOptions& boiler);
// The text a box shows: the shortest text, the specific consumption with two
// decimals when the dialog opens.
QString fuelConstantText(FuelConstant c, const FuelOptions& generator, const FuelOptions& boiler, bool opening);
// Stores a value typed in the box's unit.
void storeFuelConstant(FuelConstant c, double shown, FuelOptions& generator, FuelOptions& boiler);
// A value of 0 is refused for this box.
bool fuelConstantRefusesZero(FuelConstant c);

}  // namespace crv

namespace crv {

// The reefer cells a new options dialog starts with: for each leg row of
// `built` (1..count-1) the containers and air conditioning of the earlier
// table's row of the same port (the row at the same place when its name
// matches, else the first unused row of that name); empty where the earlier
// table has no such row or held zero.
std::vector<ReeferCells> reeferCellsFromRows(const std::vector<FuelRow>& built, int count,
                                             const std::vector<FuelRow>& previous, int previousCount);

}  // namespace crv

namespace crv {

// Leaving a value box as the user sees it: an accepted value to store, the
// stored value to show again (an empty box, or a refused value whose
// message was answered with Cancel), or the focus to stay in the box (a
// text that is no number, or a refused value answered with Retry). A
// refused value asks the retry or cancel message ("out of the valid range
// (>0)") first.
enum class FuelBoxLeave : uint8_t { Store, Restore, Stay };
FuelBoxLeave leaveFuelBox(const QString& text, bool zeroRefused, double& value);

}  // namespace crv
