// The main window's map print command: the printer check, the print set-up,
// the print dialog with the map's orientation, the status text and the busy
// state around the map window's page.
#include "frame/ui/MDI1.h"

#include "core/def_txt.h"
#include "core/error_report.h"
#include "core/interaction.h"
#include "core/module1.h"
#include "core/strings.h"
#include "core/print_output.h"
#include "core/ui/window_helpers.h"
#include "core/window_state.h"
#include "map/ui/map_window.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>

namespace crv {

namespace {

// The PDF file proposed for the map when there is no print queue: beside
// the trip's file, else in a folder that exists.
QString mapPdfProposal()
{
    const QString stem = tripHeader.filePath.isEmpty() ? QString() : QFileInfo(tripHeader.filePath).completeBaseName();
    const QString name = (stem.isEmpty() ? resText(1480) : stem + QLatin1Char(' ') + resText(1480)) + QStringLiteral(".pdf");
    return proposedPdfPath(tripHeader.filePath, name);
}

}  // namespace

void MDI1::printMap()
{
    main* map = mapWindow();
    if (!map || checkPrinter() != 0)
        return;
    // The print set-up: the options dialog on its printer page; dropping it
    // ends the command.
    if (commands.installed(Command::OptionsDialog)) {
        tags.optionsPage = OptionsPage::Printer;
        tags.mapPrintSetup = MapPrintSetup::Asking;
        runCommand(Command::OptionsDialog);
        tags.optionsPage = OptionsPage::Default;
        const bool dropped = tags.mapPrintSetup == MapPrintSetup::Dropped;
        tags.mapPrintSetup = MapPrintSetup::None;
        if (dropped)
            return;
    }
    PrintDialogRequest request;
    request.title = resText(1480);
    request.landscape = getDefTxt(DefTxtEntry::MapOrientation).trimmed() != QLatin1String("1");
    request.pdfPath = mapPdfProposal();
    QPrinter printer(QPrinter::HighResolution);
    if (!askForPrinter(printer, request))
        return;
    setDefTxt(DefTxtEntry::MapOrientation, request.landscape ? QStringLiteral("2") : QStringLiteral("1"));
    QLabel* panel = statusPanel(1);
    try {
        if (panel) {
            panel->setText(resText(1481));
            panel->repaint();
        }
        setBusy(true);
        map->printMap(printer);
    } catch (...) {
        reportException(std::current_exception(), 3632, tripHeader.filePath);
    }
    setBusy(false);
    if (panel)
        panel->setText(QString());
}

}  // namespace crv
