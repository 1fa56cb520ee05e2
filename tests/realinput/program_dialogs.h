// The program's fixed dialogs as a user opens them from the menus, with a
// trip and its timetable (with its fuel part) open: which menu item opens
// each and how the test knows it.
#pragma once

#include "dialogs/ui/FrmEig.h"
#include "dialogs/ui/frmCols.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "ships/ui/frmShipS.h"
#include "timetable/ui/FrmCal.h"
#include "timetable/ui/frmFpSets.h"
#include "timetable/ui/frmFpVers.h"

#include "core/ui/frmAbf.h"
#include "real_input.h"

#include <QMessageBox>
#include <QVariant>
#include <QWidget>
#include <vector>

namespace crvtest {

template <typename T>
bool isDialogOf(QWidget* w)
{
    return qobject_cast<T*>(w) != nullptr;
}

struct ProgramDialog {
    const char* what;
    const char* menuItem;
    bool (*isIt)(QWidget*);
    const char* ok;       // the object name of its OK button; null where OK starts more than the dialog
    const char* cancel;   // and of its Abbrechen; null where it shows none
    bool fromTripManager = false;   // its menu item acts on the trip manager in front
};

// Every question on the way (the ship type of the trip, a message of a
// dialog's OK) is answered with Escape as it comes.
inline void answerProgramMessages()
{
    whenModal([](QWidget* w) {
                  return (qobject_cast<QMessageBox*>(w) || qobject_cast<crv::frmAbf*>(w)) && !w->property("answered").toBool();
              },
              [](QWidget* w) {
                  w->setProperty("answered", true);
                  answerProgramMessages();
                  pressKey(QStringLiteral("Escape"));
              },
              600000);
}

inline const std::vector<ProgramDialog>& programDialogs()
{
    static const std::vector<ProgramDialog> all = {
        {"the trip's properties", "mnuFileEig", isDialogOf<crv::FrmEig>, "cmdOK", "cmdAbbrechen"},
        {"the column chooser", "mnuExtraTmC", isDialogOf<crv::frmCols>, "cmdOK", "cmdAbbrechen", true},
        {"the ship types", "mnuExtraSelectShip", isDialogOf<crv::frmShipS>, "cmdOk", "cmdAbbrechen"},
        {"the timetable defaults", "mnuFpProperties", isDialogOf<crv::frmFpSets>, "cmdOK", "cmdAbbrechen"},
        {"the shift window", "mnuFpVersch", isDialogOf<crv::frmFpVers>, "cmdOK", "cmdAbbrechen"},
        {"the calendar", "mnuExtraCal", isDialogOf<crv::FrmCal>, "cmdOK", nullptr},
        {"the route calculation's settings", "mnuBerechStart", isDialogOf<crv::frmBerechnOpt>, nullptr, "cmdAbbrechen"},
        {"the fuel calculation", "mnuBerechBrennStCalc", isDialogOf<crv::frmFuelcOpt>, "cmdBerechnen", "cmdAbbrechen"},
    };
    return all;
}

}  // namespace crvtest
