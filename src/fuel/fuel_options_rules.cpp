/*
 * Filters typed figures, judges them when a box is left, and converts fuel constants between their
 * shown and stored units. Text passes through the validator while it is edited; checkFuelBox then
 * sorts it into an outcome, and leaveFuelBox turns that into an action, asking the user where a
 * figure is refused. The remaining functions compute on the records handed in, reading options
 * through one guard that turns non-finite values into 0. The separators come from program-wide
 * settings, so validation and the opening text of a constant follow the same choice.
 */
#include "fuel/fuel_options_rules.h"

#include "core/module1_helpers.h"
#include "core/settings_state.h"
#include "core/vb_numbers.h"
#include "fuel/fuel_computation.h"

#include <cmath>

namespace crv {

namespace {

QChar fuelSep() { return decimalSep.isEmpty() ? localeDecimalSep() : decimalSep.at(0); }
QChar fuelAltSep() { return altDecimalSep.isEmpty() ? localeAltDecimalSep() : altDecimalSep.at(0); }

// A 0 put in for a non-finite option can still end up as a divisor, so callers test their quotient
// or divisor as well.
double finiteOptionValue(float v) { return std::isfinite(v) ? double(v) : 0.0; }

}  // namespace

FuelNumberValidator::FuelNumberValidator(double maxValue, QObject* parent, bool signStands)
    : QValidator(parent), maxValue_(maxValue), signStands_(signStands)
{
}

// The cleaned text is built apart from input, so a refused character or second separator returns
// with input and cursor untouched. cleanPos counts the kept characters left of the cursor: with a
// comma as separator, "  1.5" with the cursor at 5 becomes "1,5" with the cursor at 3.
QValidator::State FuelNumberValidator::validate(QString& input, int& pos) const
{
    const QChar sep = fuelSep();
    const QChar alt = fuelAltSep();
    QString clean;
    int cleanPos = 0;
    int seps = 0;
    bool sign = false;
    // Blanks around the figure are left out; a blank inside it ("7 8")
    // makes no figure, rather than two figures run together.
    qsizetype first = 0;
    qsizetype end = input.size();
    while (first < end && input.at(first) == QLatin1Char(' '))
        ++first;
    while (end > first && input.at(end - 1) == QLatin1Char(' '))
        --end;
    for (int i = 0; i < input.size(); ++i) {
        QChar c = input.at(i);
        if (c == QLatin1Char(' ')) {
            if (i > first && i < end)
                return Invalid;
            continue;
        }
        // Without signStands_ a minus falls through to the digit test below and is refused there.
        if (c == QLatin1Char('-') && signStands_) {
            sign = true;
            clean.append(c);
            if (i < pos)
                ++cleanPos;
            continue;
        }
        // Converting before counting makes mixed separators count together, so "1.234,5" has two
        // and is refused.
        if (c == alt)
            c = sep;
        // isDigit also accepts digits of other scripts, hence the additional ASCII limit.
        if (c == sep)
            ++seps;
        else if (!c.isDigit() || c.unicode() > 0x7f)
            return Invalid;
        clean.append(c);
        if (i < pos)
            ++cleanPos;
    }
    if (seps > 1)
        return Invalid;
    input = clean;
    pos = std::min<int>(cleanPos, int(clean.size()));
    // Intermediate lets typing go on from a lone separator or an emptied box. A text with a minus
    // also stops here, before the parse and the upper limit.
    if (sign || clean.isEmpty() || clean == QString(sep))
        return Intermediate;
    const std::optional<double> v = parseInputNumber(clean);
    if (!v || *v > maxValue_)
        return Invalid;
    return Acceptable;
}

FuelBoxOutcome checkFuelBox(const QString& text, bool zeroRefused)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {FuelBoxCheck::Restore, 0};
    const std::optional<double> v = parseInputNumber(t);
    // A minus sign makes a figure below 0, or none: refused as one below 0.
    if (!v && t.contains(QLatin1Char('-')))
        return {FuelBoxCheck::Refuse, 0};
    // The bound lies just under the largest 32-bit float, about 3.4e38, so an accepted value stays
    // finite when narrowed to a record member.
    if (!v || !std::isfinite(*v) || std::fabs(*v) > 3.0e38)
        return {FuelBoxCheck::NotANumber, 0};
    if (*v < 0 || (zeroRefused && *v == 0))
        return {FuelBoxCheck::Refuse, *v};
    return {FuelBoxCheck::Store, *v};
}

// Narrowing to float drops the digits that widening and scaling bring in: an efficiency stored as
// 0.85f comes out as about 85.0000024 in percent and is shown as 85.
QString fuelBoxText(double value) { return singleToLocaleText(float(value)); }

// Balances the heat in the steam against the heat gained from the fuel: steam 1000, enthalpy
// difference 2500, heating value 40000 and efficiency 0.5 give 2500000 / 20000 = 125.
// boilerSteamForFuel turns 125 back into 1000. The negated comparison also sends NaN to the empty
// result.
std::optional<float> boilerFuelForSteam(double steam, const FuelOptions& boiler)
{
    if (!(steam > 0))
        return std::nullopt;
    const double q = steam * finiteOptionValue(boiler.extraValue)
                     / (finiteOptionValue(boiler.heatingValue) * finiteOptionValue(boiler.efficiency));
    return std::isfinite(q) ? roundSingle(q) : 0.0f;
}

std::optional<float> boilerSteamForFuel(double fuel, const FuelOptions& boiler)
{
    if (!(fuel > 0))
        return std::nullopt;
    const double q = fuel * finiteOptionValue(boiler.efficiency) * finiteOptionValue(boiler.heatingValue)
                     / finiteOptionValue(boiler.extraValue);
    return std::isfinite(q) ? roundSingle(q) : 0.0f;
}

// Weights the two powers by their hours, then adds the cooling, so seaKw and portKw must come
// without it or it counts twice. With 300 kW for 30 h and 500 kW for 10 h the average is 14000 /
// 40 = 350; a cooling of 50 makes the total 400. At efficiency 0.5 and 0.0002 t/kWh that is 0.16 t
// per hour.
ReeferGridFigures reeferGridFigures(const FuelRow& row, double seaKw, double portKw, const QString& reefers,
                                    const QString& airConditioning, const FuelOptions& generator)
{
    ReeferGridFigures f;
    f.cooling = finiteOptionValue(generator.reeferPower) * double(reeferCellValue(reefers))
                + double(reeferCellValue(airConditioning));
    const double legHours = finiteOptionValue(row.legHours);
    const double portHours = finiteOptionValue(row.portHours);
    const double hours = legHours + portHours;
    const double average = hours != 0 ? (seaKw * legHours + portKw * portHours) / hours : 0.0;
    f.total = (std::isfinite(average) ? average : 0.0) + f.cooling;
    const double efficiency = finiteOptionValue(generator.efficiency);
    if (efficiency > 0) {
        const double c = f.total / efficiency * finiteOptionValue(generator.specificConsumption);
        if (std::isfinite(c))
            f.consumption = c;
    }
    return f;
}

// Must stay the inverse of storeFuelConstant, factor for factor. extraValue has two meanings: the
// enthalpy difference in the boiler record, the chart scale in the generator record.
double fuelConstantShown(FuelConstant c, const FuelOptions& generator, const FuelOptions& boiler)
{
    switch (c) {
    case FuelConstant::HeatingValue: return boiler.heatingValue;
    case FuelConstant::BoilerEfficiency: return double(boiler.efficiency) * 100.0;
    case FuelConstant::EnthalpyDifference: return boiler.extraValue;
    case FuelConstant::GeneratorEfficiency: return double(generator.efficiency) * 100.0;
    case FuelConstant::SpecificConsumption: return double(generator.specificConsumption) * 1.0e6;
    case FuelConstant::ReeferPower: return generator.reeferPower;
    case FuelConstant::ChartScale: return generator.extraValue;
    }
    return 0;
}

QString fuelConstantText(FuelConstant c, const FuelOptions& generator, const FuelOptions& boiler, bool opening)
{
    const double v = fuelConstantShown(c, generator, boiler);
    if (opening && c == FuelConstant::SpecificConsumption)
        return formatNumber(v, QStringLiteral("0.00"), fuelSep(), QChar());
    return fuelBoxText(v);
}

// Scales in double and narrows last; 200 g/kWh is stored as 0.0002. One member changes per call.
void storeFuelConstant(FuelConstant c, double shown, FuelOptions& generator, FuelOptions& boiler)
{
    switch (c) {
    case FuelConstant::HeatingValue: boiler.heatingValue = float(shown); break;
    case FuelConstant::BoilerEfficiency: boiler.efficiency = float(shown / 100.0); break;
    case FuelConstant::EnthalpyDifference: boiler.extraValue = float(shown); break;
    case FuelConstant::GeneratorEfficiency: generator.efficiency = float(shown / 100.0); break;
    case FuelConstant::SpecificConsumption: generator.specificConsumption = float(shown / 1.0e6); break;
    case FuelConstant::ReeferPower: generator.reeferPower = float(shown); break;
    case FuelConstant::ChartScale: generator.extraValue = float(shown); break;
    }
}

// The two exempt constants are only multiplied in the formulas here, so 0 simply gives a zero
// result.
bool fuelConstantRefusesZero(FuelConstant c)
{
    return c != FuelConstant::SpecificConsumption && c != FuelConstant::ReeferPower;
}

}  // namespace crv

namespace crv {

// Each earlier row is handed out once, so repeated calls at a port keep separate cells. With
// earlier ports A, B, A and new legs B, A, A, the first takes row 2, the second row 1 and the
// third matches row 3 in place.
std::vector<ReeferCells> reeferCellsFromRows(const std::vector<FuelRow>& built, int count,
                                             const std::vector<FuelRow>& previous, int previousCount)
{
    std::vector<ReeferCells> cells(size_t(std::max(count, 1)));
    // Element 0 of previous is unused, so the last usable index is size - 1; an empty vector gives
    // -1 and no row matches.
    const int oldCount = std::min(previousCount, int(previous.size()) - 1);
    std::vector<bool> used(size_t(std::max(oldCount, 0)) + 1, false);
    auto take = [&](int i, int k) {
        used[size_t(k)] = true;
        const FuelRow& old = previous[size_t(k)];
        const double ac = std::isfinite(old.coolingPower) ? double(old.coolingPower) : 0.0;
        // The range test comes before the qint64 conversion, which would be undefined for a value
        // too large; a fraction is cut off, 12.7 giving "12".
        cells[size_t(i)] = ReeferCells{old.reefers > 0 ? QString::number(old.reefers) : QString(),
                                       ac > 0 && ac <= fuelBoxMaxValue ? QString::number(qint64(ac)) : QString()};
    };
    for (int i = 1; i < count && size_t(i) < built.size(); ++i) {
        const QString& name = built[size_t(i)].portName;
        if (i <= oldCount && !used[size_t(i)] && previous[size_t(i)].portName == name) {
            take(i, i);
            continue;
        }
        for (int k = 1; k <= oldCount; ++k) {
            if (!used[size_t(k)] && previous[size_t(k)].portName == name) {
                take(i, k);
                break;
            }
        }
    }
    return cells;
}

}  // namespace crv

#include "core/interaction.h"
#include "core/strings.h"

namespace crv {

// Writes value only when it returns Store, so the caller's figure survives the other outcomes.
FuelBoxLeave leaveFuelBox(const QString& text, bool zeroRefused, double& value)
{
    const FuelBoxOutcome o = checkFuelBox(text, zeroRefused);
    switch (o.check) {
    case FuelBoxCheck::Restore:
        return FuelBoxLeave::Restore;
    case FuelBoxCheck::Refuse:
        return userInteraction().messageBox(resText(3801) + QLatin1Char('\r') + resText(3805),
                                            MsgBox::RetryCancel | MsgBox::Exclamation, resText(3800))
                       == int(MsgBoxResult::Retry)
                   ? FuelBoxLeave::Stay
                   : FuelBoxLeave::Restore;
    case FuelBoxCheck::Store:
        value = o.value;
        return FuelBoxLeave::Store;
    case FuelBoxCheck::NotANumber:
        break;
    }
    return FuelBoxLeave::Stay;
}

}  // namespace crv
