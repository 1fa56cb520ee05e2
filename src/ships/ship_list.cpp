/*
 * Looks up, renames and removes ship types by name, and checks figures both from the file and from
 * the dialog's boxes. Lookups, removal and the search for a free name share one comparison, so
 * they agree on which names are equal. File figures are checked as a whole list and end in an
 * exception; a typed figure gives a result the dialog can answer.
 */
#include "ships/ship_list.h"

#include "core/failure.h"
#include "core/record_codec.h"

#include <QRegularExpression>
#include <cfloat>
#include <cmath>

namespace crv {

namespace {

// Encoding and decoding gives the name as it would come back from the file, so two names that
// differ only in what the stored form loses count as equal.
QString storedShipName(const QString& name) { return decodeStoredText(encodeStoredText(name)); }

}  // namespace

bool sameShipName(const QString& a, const QString& b)
{
    return storedShipName(a).compare(storedShipName(b), Qt::CaseInsensitive) == 0;
}

int findShipByName(const std::vector<ShipRecord>& ships, const QString& name)
{
    for (size_t i = 0; i < ships.size(); ++i)
        if (sameShipName(ships[i].name, name))
            return int(i);
    return -1;
}

bool removeShipByName(std::vector<ShipRecord>& ships, const QString& name)
{
    const int i = findShipByName(ships, name);
    if (i < 0)
        return false;
    ships.erase(ships.begin() + i);
    return true;
}

QString uniqueShipName(const QStringList& names, int exceptIndex, const QString& typed)
{
    auto taken = [&](const QString& candidate) {
        for (int i = 0; i < names.size(); ++i)
            if (i != exceptIndex && sameShipName(names[i], candidate))
                return true;
        return false;
    };
    QString candidate = typed;
    // The number goes after the typed text each time, not after the last candidate: with "tanker"
    // and "Tanker (1)" taken, "Tanker" becomes "Tanker (2)".
    for (int n = 1; taken(candidate); ++n)
        candidate = typed + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
    return candidate;
}

bool shipNameFits(const QString& name) { return encodeStoredText(name).size() <= 32767; }

void checkShipFigures(const std::vector<ShipRecord>& ships, const QString& source)
{
    for (size_t i = 0; i < ships.size(); ++i) {
        const ShipRecord& s = ships[i];
        const float notNegative[] = {s.sfc, s.maxPower, s.maxSpeed, s.cylOilFeed, s.minPower, s.maxDisplacement,
                                     s.maxRpm, s.powerExponent, s.wpDisplacement, s.wpRpm, s.wpSpeed};
        const float anySign[] = {s.speedChange, s.wpResistance};
        bool bad = false;
        // NaN passes a test for being below 0, so it has to be caught by isfinite.
        for (float v : notNegative)
            bad = bad || !std::isfinite(v) || v < 0;
        for (float v : anySign)
            bad = bad || !std::isfinite(v);
        if (bad)
            throw Failure(FailureNo::LoadFromFileError,
                          QStringLiteral("The ship type %1 (\"%2\") holds a figure that is no usable number")
                              .arg(i)
                              .arg(s.name),
                          source);
    }
}

// Gives a reference into the record, so assigning to the result changes the ship. An index outside
// 0 to 5 ends at maxRpm.
float& shipField(ShipRecord& s, int field)
{
    switch (field) {
    case 0: return s.sfc;
    case 1: return s.maxPower;
    case 2: return s.maxSpeed;
    case 3: return s.cylOilFeed;
    case 4: return s.minPower;
    case 5: return s.maxDisplacement;
    default: return s.maxRpm;
    }
}

FieldEntry checkShipField(int field, const QString& text, QChar decimal)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {FieldCheck::Empty, 0};
    const QString sep = QRegularExpression::escape(QString(decimal));
    // With a comma as separator "12,5", "12," and ",5" match, while "1,2,3" and a lone "," do not.
    // The separator is escaped because a bare point would match any character.
    const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(%1\\d*)?|%1\\d+)$").arg(sep));
    if (!number.match(t).hasMatch()) {
        // A minus sign anywhere makes a figure below 0, or none: refused
        // with the range message as a negative figure is.
        if (t.contains(QLatin1Char('-')))
            return {FieldCheck::OutOfRange, 0};
        return {FieldCheck::NotANumber, 0};
    }
    QString c = t;
    c.replace(decimal, QLatin1Char('.'));
    bool ok = false;
    const double v = c.toDouble(&ok);
    // Too many digits for a double reads as infinite: out of range.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
        return {FieldCheck::OutOfRange, 0};
    // An overflow clears ok as well, so this test has to follow the range test, or a figure with
    // too many digits would be reported as no number.
    if (!ok)
        return {FieldCheck::NotANumber, 0};
    const float f = float(v);
    // A four-stroke engine has no cylinder oil of its own: its feed is 0,
    // as the minimum power of a model that starts from nothing.
    const bool zeroAllowed = field == minPowerField || field == cylOilFeedField;
    // Tested on the narrowed value: a figure too small for a float has become 0 by now and is
    // refused where 0 is.
    const bool refused = zeroAllowed ? f < 0 : !(f > 0);
    if (refused)
        return {FieldCheck::OutOfRange, f};
    return {FieldCheck::Accepted, f};
}

}  // namespace crv
