/*
 * Runs the timetable's print command from start to end: printer check, dialog, saved orientation,
 * then the printout by view. The request carries the proposed settings into the dialog, and its
 * orientation is read again afterwards to be kept for next time.
 */
#include "timetable/ui/timetable_print_command.h"

#include "core/def_txt.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/print_output.h"
#include "core/ui/window_helpers.h"
#include "timetable/timetable_print.h"
#include "trip/trip_frame.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace crv {

namespace {

// The PDF file proposed when there is no print queue: beside the timetable's
// file and named after it; else in a folder that exists.
QString timetablePdfProposal()
{
    const QString path = timetableHeader.filePath.trimmed();
    // Only the last suffix is dropped, so "a.b.c" proposes "a.b.pdf"; a timetable without a file
    // path takes its name from the text resource.
    const QString stem = path.isEmpty() ? resText(3633) : QFileInfo(path).completeBaseName();
    return proposedPdfPath(path, stem + QStringLiteral(".pdf"));
}

}  // namespace

void fpPrint(const FlexGrid& grid, TimetableView view)
{
    if (checkPrinter() != 0)
        return;
    PrintDialogRequest request;
    request.title = resText(2390);
    const QString kept = getDefTxt(DefTxtEntry::TimetableOrientation).trimmed();
    // A kept "2" means landscape and "1" portrait. With any other entry, such as an empty one, the
    // view decides: the day list stands upright, the other views lie across.
    request.landscape = kept == QLatin1String("2") || (kept != QLatin1String("1") && view != TimetableView::DayList);
    request.pdfPath = timetablePdfProposal();
    QPrinter printer(QPrinter::HighResolution);
    if (!askForPrinter(printer, request))
        return;
    // Stored only after the dialog was accepted, so that cancelling keeps the earlier choice.
    setDefTxt(DefTxtEntry::TimetableOrientation, request.landscape ? QStringLiteral("2") : QStringLiteral("1"));

    tripFrame().setStatusText(resText(2391));
    TimetablePrintArgs args;
    args.title = timetableHeader.title;
    args.description = timetableHeader.description;
    if (view == TimetableView::Graphic) {
        // Called with the strip's number and the total, it shows progress in the status line:
        // strip 2 of 5 adds "2/5)" to the text.
        args.stripStarted = [](int strip, int strips) {
            tripFrame().setStatusText(resText(2394) + QString::number(strip) + QLatin1Char('/') +
                                      QString::number(strips) + QLatin1Char(')'));
        };
        printGraphicView(printer, grid, args);
    } else {
        printTableView(printer, grid, view, args);
    }
    tripFrame().setStatusText(QString());
}

}  // namespace crv
