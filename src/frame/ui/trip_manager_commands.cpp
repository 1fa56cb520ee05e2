#include "frame/ui/trip_manager_commands.h"

#include "core/change_notifier.h"
#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/program_windows.h"
#include "dialogs/ui/frmCols.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/edit_menu_commands.h"
#include "frame/ui/toolbar_buttons.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/trip_grid_rows.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QAction>

namespace crv {

namespace {

// Sets the hidden flag of every row of the trip by `hide`; nothing without waypoints.
template <typename Rule>
void filterRows(Rule hide)
{
    if (tripHeader.count <= 0)
        return;
    for (int i = 1; i <= tripHeader.count && i < int(tripWaypoints.size()); ++i)
        tripWaypoints[size_t(i)].hidden = hide(tripWaypoints[size_t(i)]);
    changeNotifier().tripEdited(1, tripHeader.count);
}

}  // namespace

void chooseColumns(MDI1& f, ChosenColumnsShown shown, TripGridRole role)
{
    tripBufferInUse = true;
    DocumentHeader& header = tripHeaderOf(role);
    frmTrpM* tm = programObjectAs<frmTrpM>(frmTrpM::windowName(role));
    if (tm && role == TripGridRole::MainTrip)
        f.commands.run(Command::StoreColumnWidths);
    else if (tm)
        tm->saveColumnWidths();
    ioTripHeader = header;
    f.commands.run(Command::ColumnChooser, int(role));
    header = ioTripHeader;
    // The grid shows the chosen columns; its rebuild does not offer the
    // chooser again, whatever was chosen.
    if (shown == ChosenColumnsShown::RedrawTripManager)
        if ((tm = programObjectAs<frmTrpM>(frmTrpM::windowName(role))))
            tm->tabRefr(false, false, ColumnChooserOffer::Hold);
    tripBufferInUse = false;
}

void installTripManagerCommands(MDI1& frame)
{
    MDI1* f = &frame;
    frame.setMenuHandler(QStringLiteral("mnuExtraTmAll"), [] { filterRows([](const TripWaypoint&) { return false; }); });
    frame.setMenuHandler(QStringLiteral("mnuExtraTmOnlyP"),
                         [] { filterRows([](const TripWaypoint& w) { return w.kind != DestinationPoint; }); });
    frame.setMenuHandler(QStringLiteral("mnuExtraTmAllSel"), [f] {
        filterRows([](const TripWaypoint& w) { return w.selected; });
        // The marks go, also without a trip; those of the current trip only:
        // over the trip being inserted its own marks stay.
        f->action(QStringLiteral("mnuBearbAllnot"))->setEnabled(true);
        if (f->activeWindowKind() == ActiveWindowKind::InsertTripManager)
            clearMainTripMarks(*f);
        else
            f->runMenuItem(QStringLiteral("mnuBearbAllnot"));
    });
    frame.setMenuHandler(QStringLiteral("mnuExtraTmC"), [f] { chooseColumns(*f, ChosenColumnsShown::RedrawTripManager); });
}

void installColumnChooser(MDI1& frame)
{
    MDI1* f = &frame;
    // The chooser works on the trip header's copy in ioTripHeader.
    frame.commands.install(Command::ColumnChooser, [f](int role) {
        const QString window = frmTrpM::windowName(TripGridRole(role));
        frmTrpM* tm = programObjectAs<frmTrpM>(window);
        std::optional<bool> nameFixed;
        if (tm)
            nameFixed = tm->grid()->nameFrozen();
        frmCols dialog(ioTripHeader.colWidths.data(), nameFixed, f);
        dialog.exec();
        if (dialog.result() == QDialog::Accepted && dialog.nameFixed() && (tm = programObjectAs<frmTrpM>(window)))
            tm->grid()->setNameFrozen(*dialog.nameFixed());
    });
}

}  // namespace crv
