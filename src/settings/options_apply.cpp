/*
 * Connects a change of display units with the trip it concerns, and restores the head of the
 * standard settings file. The unit functions form a chain: whether to ask, what to ask, what the
 * button meant, and settling the answer in the shared unitSettings and the target's header.
 * settleUnitAnswer expects unitSettings to hold the new units already. Restoring has two steps:
 * readStandardHead only reads and reports, and takeStandardHead then alters the shared settings.
 */
#include "settings/options_apply.h"

#include "core/failure.h"
#include "core/file_io.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/rtf.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/units.h"

#include <QFile>

namespace crv {

DocumentHeader* unitsTargetHeader(OptionsUnitsTarget target)
{
    switch (target) {
    case OptionsUnitsTarget::Trip: return &tripHeader;
    case OptionsUnitsTarget::InsertTrip: return &insertTripHeader;
    case OptionsUnitsTarget::None: break;
    }
    return nullptr;
}

int unitsTargetConversion(OptionsUnitsTarget target)
{
    return target == OptionsUnitsTarget::Trip ? 1 : target == OptionsUnitsTarget::InsertTrip ? 2 : 0;
}

bool unitQuestionNeeded(const DocumentHeader& header, const UnitSettings& units)
{
    if (header.count == -1)
        return false;
    // Unit texts that differ only in case, such as "KG" and "kg", raise no question; the density
    // has no tolerance, so the smallest difference does.
    auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    return !(same(header.fuelUnit, units.fuelUnit) && same(header.speedUnit, units.speedUnit)
             && same(header.distUnit, units.distUnit) && header.density == units.density);
}

QString unitQuestionText(const DocumentHeader& header)
{
    // The question is rich text: the name is text, never markup. A trip
    // that has no file yet is named as such.
    const QString cr(QChar(13));
    QString name = documentFileName(header);
    if (name.trimmed().isEmpty())
        name = resText(1374);
    // The name is escaped after the fallback is chosen, so a backslash or brace in either one is
    // shown and not read as RTF control text.
    return resText(2700) + rtfEscape(name) + cr + resText(2701) + cr + resText(2702);
}

UnitAnswer unitAnswerOf(int button)
{
    switch (button) {
    case 0: return UnitAnswer::Convert;
    case 1: return UnitAnswer::Keep;
    default: return UnitAnswer::Cancel;
    }
}

void settleUnitAnswer(UnitAnswer answer, OptionsUnitsTarget target, const UnitSettings& before)
{
    DocumentHeader* h = unitsTargetHeader(target);
    if (answer == UnitAnswer::Cancel || !h) {
        unitSettings = before;
        return;
    }
    // The conversion has to come before the header is overwritten: until then the header still
    // names the units the trip's values are in. Because h is not null here, the selector passed on
    // is 1 or 2.
    if (answer == UnitAnswer::Convert) {
        try {
            convertTripUnits(unitsTargetConversion(target));
        } catch (const Failure&) {
            unitSettings = before;
            throw;
        }
    }
    h->fuelUnit = unitSettings.fuelUnit;
    h->speedUnit = unitSettings.speedUnit;
    h->distUnit = unitSettings.distUnit;
    h->density = unitSettings.density;
    h->modified = true;
}

StandardRead readStandardHead(const QString& path)
{
    StandardRead out;
    if (!QFile::exists(path)) {
        out.missing = true;
        return out;
    }
    QByteArray bytes;
    try {
        bytes = readWholeFile(path);
    } catch (const Failure& f) {
        out.problem = failureTextForUser(f);
        return out;
    }
    // Decoding goes into a local copy, so a file that breaks off at item 7 leaves no trace of
    // items 1 to 6 in the result.
    ConfigSettings s;
    const ConfigReadResult r = decodeConfig(bytes, s, 9, path);
    if (r.itemsRead < 9) {
        // Told in the user's language; a file that ends early is past its end.
        out.problem = failureTextForUser(r.failureNo ? r.failureNo : int(FailureNo::InputPastEndOfFile),
                                         r.problem.isEmpty() ? QStringLiteral("the file is too short") : r.problem);
        return out;
    }
    StandardHead h;
    // Any stored offset other than 0 becomes 3000, so a damaged value cannot select a third range
    // of texts. The recent trips, also among the nine items, are not passed on.
    h.languageOffset = s.languageOffset == 0 ? 0 : 3000;
    h.portDatabaseMode = s.portDatabaseMode;
    h.mapView = s.mapView;
    h.screenMapStyle = s.screenMapStyle;
    h.calcSettings = s.calcSettings;
    h.viewSwitches1 = s.viewSwitches1;
    h.printMapStyle = s.printMapStyle;
    h.unitSettings = s.unitSettings;
    out.head = h;
    return out;
}

void takeStandardHead(const StandardHead& head)
{
    languageOffset = head.languageOffset;
    portDatabaseMode = head.portDatabaseMode;
    mapView = head.mapView;
    screenMapStyle = head.screenMapStyle;
    calcSettings = head.calcSettings;
    printMapStyle = head.printMapStyle;
    unitSettings = head.unitSettings;
}

}  // namespace crv
