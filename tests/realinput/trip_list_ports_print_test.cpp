// The trip manager's waypoint list printed as a user prints it: with the
// toolbar's print button while the trip manager is the active window
// (maximised), and with File > "Wegpunktliste drucken (Trip-Manager)"
// chosen while the map window is active and the windows are tiled. The
// screen sets the ports' names apart from the other names by a heavy type;
// the page, read back with pdftotext -bbox and looked at with pdftoppm,
// does the same for the same rows.
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/trip_grid_model.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

constexpr int tripListDpi = 300;

// Whether a pixel is ink of a text (the names are black on white or on the
// ports' pale green).
bool tripListInk(QRgb px) { return qGray(px) < 110; }

// The mean length of the horizontal runs of ink in the box: the width of
// a letter's upright strokes, which a heavy type draws about half as wide
// again as a regular one.
double strokeWidthIn(const QImage& image, QRect box)
{
    box = box.intersected(image.rect());
    long runs = 0, inked = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        bool in = false;
        for (int x = box.left(); x <= box.right(); ++x) {
            const bool ink = tripListInk(image.pixel(x, y));
            if (ink) {
                ++inked;
                if (!in)
                    ++runs;
            }
            in = ink;
        }
    }
    return runs ? double(inked) / double(runs) : 0;
}

struct TripListWord {
    QString text;
    QRect box;   // pixels of the page picture
};

struct TripListPage {
    QImage picture;
    std::vector<TripListWord> words;
};

TripListPage readTripListPage(const QString& pdf)
{
    TripListPage page;
    const QString stem = QFileInfo(pdf).absoluteDir().filePath(QFileInfo(pdf).completeBaseName() + QStringLiteral("-page"));
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(tripListDpi), QStringLiteral("-f"), QStringLiteral("1"),
                       QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, stem});
    // (Uncompressed: a page at 300 dpi takes longer to pack into a PNG and
    // out again than to draw.)
    page.picture = QImage(stem + QStringLiteral(".ppm")).convertToFormat(QImage::Format_RGB32);
    QFile::remove(stem + QStringLiteral(".ppm"));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    static const QRegularExpression wordTag(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const double k = tripListDpi / 72.0;
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = wordTag.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        page.words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
                                                    QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k))
                                                 .toAlignedRect()});
    }
    return page;
}

// A trip whose ports and sea waypoints carry names of the same letters,
// so that only the type tells them apart.
const TripPoint tripListPoints[] = {
    {"Moorweg 1", -9.0f, 54.0f},
    {"Moorweg 2", -9.5f, 54.3f, DestinationPoint},
    {"Moorweg 3", -10.0f, 54.5f},
    {"Moorweg 4", -10.5f, 54.6f, DestinationPoint},
    {"Moorweg 5", -11.0f, 54.9f},
    {"Moorweg 6", -11.5f, 55.2f, DestinationPoint},
};

class TripListPortsPrintTest : public RealInputTest {
protected:
    frmTrpM& tripManager() const
    {
        auto* tm = qobject_cast<frmTrpM*>(frame->childWindow(QStringLiteral("frmTrpM")));
        if (!tm)
            std::abort();
        return *tm;
    }

    // The stroke width of each waypoint's name as the screen shows it.
    std::vector<double> screenStrokes() const
    {
        TripGridView* grid = tripManager().grid();
        QTableView* names = grid->frozenView() && grid->frozenView()->isVisible() ? grid->frozenView() : grid;
        const QImage shot = screenShotOf(names->viewport()).convertToFormat(QImage::Format_RGB32);
        const double ratio = shot.width() / double(std::max(1, names->viewport()->width()));
        std::vector<double> strokes;
        for (int i = 1; i <= tripHeader.count; ++i) {
            const QRect cell = names->visualRect(grid->model()->index(i - 1, int(TripGridColumn::Name)));
            strokes.push_back(strokeWidthIn(
                shot, QRect(cell.topLeft() * ratio, cell.size() * ratio).adjusted(2, 2, -2, -2)));
        }
        return strokes;
    }

    // The stroke width of each waypoint's name on page 1: the first word of
    // the line that holds its number's word.
    static std::vector<double> pageStrokes(const TripListPage& page)
    {
        std::vector<double> strokes;
        for (int i = 1; i <= tripHeader.count; ++i) {
            const QString number = QString::number(i);
            double stroke = -1;
            for (const TripListWord& first : page.words) {
                if (first.text != QStringLiteral("Moorweg"))
                    continue;
                // The name's own number follows it on its line.
                for (const TripListWord& next : page.words)
                    if (next.text == number && std::abs(next.box.center().y() - first.box.center().y()) < 8 &&
                        next.box.left() > first.box.right() && next.box.left() - first.box.right() < 60)
                        stroke = strokeWidthIn(page.picture, first.box.united(next.box));
            }
            strokes.push_back(stroke);
        }
        return strokes;
    }

    void printWith(const QString& pdf, const std::function<void()>& command)
    {
        QFile::remove(pdf);
        static_cast<ScriptedInteraction&>(userInteraction()).push(ScriptedInteraction::PrintAnswer{pdf});
        command();
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(pdf) && QFileInfo(pdf).size() > 0 && !QApplication::activeModalWidget(); }));
        letRun(200);
    }
};

}  // namespace

// The screen shows the ports' names in a heavy type; the page shows the
// same names, each as heavy beside the sea waypoints' names as on the
// screen. Before, the page set them in another family at the regular
// weight (the heavy family is not installed; the screen made up for it by
// the weight, the printout did not), so that on paper a port looked like
// any waypoint.
TEST_F(TripListPortsPrintTest, PortsNamesAreHeavyOnThePageAsOnTheScreen)
{
    const QString trip = userFile(QStringLiteral("MOORWEG.DAT"));
    writeTrip(trip, std::vector<TripPoint>(std::begin(tripListPoints), std::end(tripListPoints)));
    startMaximised(trip);
    chooseMenuItem(QStringLiteral("mnuViewTm"));
    ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QStringLiteral("frmTrpM"); }));
    letRun(200);

    const struct {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> print;
    } routes[] = {
        {"toolbar, trip manager maximised",
         [this] {
             QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmTrpM"));
             clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarMaxButton).center());
             ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); }));
         },
         [this] { clickToolbar(8); }},
        {"file menu from the map, windows tiled",
         [this] {
             QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmTrpM"));
             if (sw->isMaximized())
                 clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
             ASSERT_TRUE(waitUntil([sw] { return !sw->isMaximized(); }));
             chooseMenuItem(QStringLiteral("mnuFenstNeb"));
             chooseMenuItem(QStringLiteral("mnuFenstK"));
             ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QStringLiteral("main"); }));
         },
         [this] { chooseMenuItem(QStringLiteral("mnuFilePrint")); }},
    };
    int n = 0;
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        r.arrange();
        letRun(300);
        const std::vector<double> screen = screenStrokes();
        const QString pdf = userFile(QStringLiteral("list %1.pdf").arg(++n));
        printWith(pdf, r.print);
        const TripListPage page = readTripListPage(pdf);
        ASSERT_FALSE(page.picture.isNull());
        const std::vector<double> printed = pageStrokes(page);

        // The regular names' stroke, on each medium, as the yardstick.
        double screenRegular = 1e9, pageRegular = 1e9;
        for (int i = 1; i <= tripHeader.count; ++i) {
            ASSERT_GT(screen[size_t(i - 1)], 0) << "waypoint " << i << "'s name on the screen";
            ASSERT_GT(printed[size_t(i - 1)], 0) << "waypoint " << i << "'s name on the page";
            if (tripWaypoints[size_t(i)].kind != DestinationPoint) {
                screenRegular = std::min(screenRegular, screen[size_t(i - 1)]);
                pageRegular = std::min(pageRegular, printed[size_t(i - 1)]);
            }
        }
        for (int i = 1; i <= tripHeader.count; ++i) {
            SCOPED_TRACE("waypoint " + std::to_string(i));
            const bool port = tripWaypoints[size_t(i)].kind == DestinationPoint;
            const double onScreen = screen[size_t(i - 1)] / screenRegular;
            const double onPage = printed[size_t(i - 1)] / pageRegular;
            if (port) {
                EXPECT_GT(onScreen, 1.5) << "the screen shows the port's name heavy";
                EXPECT_GT(onPage, 1.5) << "the page shows the port's name as heavy as the screen does ("
                                       << onScreen << " on the screen)";
            } else {
                EXPECT_LT(onPage, 1.2) << "a sea waypoint's name stays regular on the page";
            }
        }
    }
}
