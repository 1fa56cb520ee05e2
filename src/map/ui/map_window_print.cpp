// The map window's printed page: the flat map or the globe on the printer
// the main window's print command set up, in the print style, from the
// window's own drawing input; the screen's view and picture stay as they are.
#include "map/ui/map_window.h"

#include "core/error_report.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/print_output.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "map/map_pages.h"

#include <QPainter>
#include <QPrinter>

namespace crv {

void main::printMap(QPrinter& printer)
{
    pagePrinter_ = &printer;
    taskCom(MapTaskPrint);
    pagePrinter_ = nullptr;
}

namespace {

MapPage mapPageFor(QPrinter& printer, QSize window)
{
    MapPage page;
    const QRect r = printer.pageLayout().paintRectPixels(printer.resolution());
    page.device = r.size();
    page.dpi = printer.resolution();
    page.window = window;
    page.tripOpen = tripHeader.count > -1;
    page.title = tripHeader.title;
    page.description = tripHeader.description;
    page.fileName = documentFileName(tripHeader);
    return page;
}

// Draws one page; a failure goes to the error report, whose Retry draws the
// page again and whose other answers give the page up.
template <class Draw>
void printOnePage(QPrinter& printer, int objectText, Draw&& draw)
{
    const QString object = programFolder() + resText(objectText);
    for (;;) {
        std::exception_ptr failure;
        try {
            QPainter painter;
            if (!painter.begin(&printer))
                throw printerStartFailure(printer.outputFormat() == QPrinter::PdfFormat, printer.outputFileName());
            draw(painter);
            painter.end();
            return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (reportException(failure, 3631, object) != ErrorReportResult::Retry) {
            printer.abort();
            return;
        }
    }
}

}  // namespace

void main::printFlatPage()
{
    if (!pagePrinter_)
        return;
    data_.coastPoints.ensureOpen();
    data_.lakePoints.ensureOpen();
    const MapPage page = mapPageFor(*pagePrinter_, size());
    MapDrawInput in = drawInput(mapView, DrawTargetKind::Page);
    in.target.screenFontSize = float(in.style.fontSize);
    in.target.screenCircleSize = in.style.circleSize;
    in.style = printMapStyle;
    printOnePage(*pagePrinter_, 3686, [&](QPainter& p) { drawFlatMapPage(p, page, data_, in); });
}

void main::printGlobePage()
{
    if (!pagePrinter_)
        return;
    const MapPage page = mapPageFor(*pagePrinter_, size());
    MapDrawInput in = drawInput(mapView, DrawTargetKind::Page);
    in.target.screenFontSize = float(in.style.fontSize);
    in.target.screenCircleSize = in.style.circleSize;
    in.style = printMapStyle;
    GlobeDrawOptions options = globeDrawOptions();
    printOnePage(*pagePrinter_, 3687, [&](QPainter& p) { drawGlobeMapPage(p, page, globeCoast_, in, options); });
}

}  // namespace crv
