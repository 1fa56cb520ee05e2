// The print command of a trip manager: printer check, print dialog, the
// status text while printing and the printout itself.
#include "tripmanager/ui/trip_print.h"

#include "core/def_txt.h"
#include "core/strings.h"
#include "core/print_output.h"
#include "core/ui/window_helpers.h"
#include "trip/trip_frame.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/ui/trip_list_printout.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <algorithm>

namespace crv {

namespace {

bool anyWaypointMarked(const TripGridModel& model)
{
    const auto& waypoints = model.waypoints();
    const size_t last = std::min(size_t(model.waypointCount()), waypoints.empty() ? 0 : waypoints.size() - 1);
    for (size_t i = 1; i <= last; ++i) {
        if (waypoints[i].selected)
            return true;
    }
    return false;
}

// The PDF file proposed when there is no print queue: beside the trip's
// file, named after it; for a trip without a file named after its title, in
// a folder that exists.
QString proposedPdf(const DocumentHeader& header)
{
    QString stem = header.title.trimmed().isEmpty() ? QStringLiteral("Trip") : header.title.trimmed();
    if (!header.filePath.isEmpty())
        stem = QFileInfo(header.filePath).completeBaseName();
    return proposedPdfPath(header.filePath, stem + QStringLiteral(".pdf"));
}

}  // namespace

void printTrip(const TripGridModel& model, const std::array<int16_t, tripGridColumnCount>& columnWidths,
               const QFont& font)
{
    if (checkPrinter() != 0)
        return;
    const DocumentHeader& header = model.header();
    const bool marked = anyWaypointMarked(model);

    PrintDialogRequest request;
    request.title = resText(model.tripRole() == TripGridRole::MainTrip ? 2961 : 2960);
    request.offerSelection = marked;
    request.landscape = getDefTxt(DefTxtEntry::TripManagerOrientation).trimmed() == QLatin1String("2");
    request.pdfPath = proposedPdf(header);
    QPrinter printer(QPrinter::HighResolution);
    if (!askForPrinter(printer, request))
        return;
    setDefTxt(DefTxtEntry::TripManagerOrientation, request.landscape ? QStringLiteral("2") : QStringLiteral("1"));

    TripListPrintout printout;
    printout.title = header.title;
    printout.description = header.description;
    printout.filePath = header.filePath;
    printout.markedOnly = marked && request.selectionOnly;
    printout.bothSides = request.duplex;
    printout.columnWidths = columnWidths;
    printout.font = font;
    tripFrame().setStatusText(resText(2962));
    printTripList(printer, model, printout);
    tripFrame().setStatusText(QString());
}

}  // namespace crv
