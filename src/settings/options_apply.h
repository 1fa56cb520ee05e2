// The parts of the options dialog's apply and of the standard settings that
// need no window: whether a unit change concerns the trip, the unit
// question's text and answer, settling the answer with the trip, and taking
// back the first nine items of the standard settings file.
#pragma once

#include "core/module1.h"
#include "core/unit_settings.h"
#include "settings/config_file.h"

#include <QString>
#include <array>
#include <optional>

namespace crv {

// Whose units a change of the display units concerns.
enum class OptionsUnitsTarget { None, Trip, InsertTrip };

// The header and the conversion selector of the target; nullptr for None.
DocumentHeader* unitsTargetHeader(OptionsUnitsTarget target);
int unitsTargetConversion(OptionsUnitsTarget target);

// True when the header's units or density differ from `units` (unit texts
// ignoring case, the density exactly); false for no document (count -1).
bool unitQuestionNeeded(const DocumentHeader& header, const UnitSettings& units);
// The question's rich text for the trip of `header`.
QString unitQuestionText(const DocumentHeader& header);

enum class UnitAnswer { Convert, Keep, Cancel };
// The message dialog's button: 0 convert, 1 keep, anything else (2, or the
// window closed) cancel.
UnitAnswer unitAnswerOf(int button);

// Settles the answer: Keep takes the new units into the header, Convert
// converts the trip's values first and then does the same, Cancel puts
// `before` back into unitSettings. A conversion that fails (units the
// program cannot convert) leaves the trip as it was, puts `before` back and
// throws the Failure for the caller to report.
void settleUnitAnswer(UnitAnswer answer, OptionsUnitsTarget target, const UnitSettings& before);

// The first nine items of a standard settings file, taken all or none.
struct StandardHead {
    int16_t languageOffset = 0;     // 0 or 3000
    int16_t portDatabaseMode = -1;
    MapView mapView;
    MapStyle screenMapStyle;
    CalcSettings calcSettings;
    std::array<bool, 9> viewSwitches1{};
    MapStyle printMapStyle;
    UnitSettings unitSettings;
};
struct StandardRead {
    std::optional<StandardHead> head;   // nullopt: nothing to restore
    bool missing = false;               // no standard file
    QString problem;                    // why a present file was not taken
};
StandardRead readStandardHead(const QString& path);
// Puts a restored head into the shared settings (the view switches are the
// caller's: they are menu check marks).
void takeStandardHead(const StandardHead& head);

}  // namespace crv
