// The map window over the date line near Tonga, on the delivered data with
// the grid (which draws the date line) and every town shown: at each zoom no
// town's or port's name has the date line running through it, as the
// picture shows it (the line's colours inside the name's box), and on the
// printed page of such a view (the name's box read with pdftotext, the
// page looked at with pdftoppm). The names kept clear of the legs only; the
// line ran through Nuku'alofa's name. With CRV_SHOT_DIR set the pictures
// are kept to be looked at.
#include "map/ui/map_window.h"

#include "map/map_state.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"
#include "settings/settings_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

#include "map_page_printer.h"

using namespace crv;

TEST(DateLineNames, TownsNamedBesideTheDateLineAreNotCrossedByIt)
{
    const QString data = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../files"));
    if (!QFileInfo::exists(QDir(data).filePath(QStringLiteral("sln"))))
        GTEST_SKIP() << "no map data in " << data.toStdString();
    resetModule1();
    takeSharedSettings(defaultConfigSettings());
    startingUp = 0;
    setProgramFolder(QDir(data).filePath(QStringLiteral("..")));
    loadPlaceList(QDir(data).filePath(QStringLiteral("sln")));
    portDatabaseMode = 0;
    loadPlaceDatabase();
    // The date line's pink and magenta, also blended into the sea on a
    // page: red and blue well above green, which nothing else on these
    // maps is (the sea and the grid are bluish, the land yellowish, the
    // names and symbols dark).
    auto onTheLine = [](QRgb p) { return qRed(p) > qGreen(p) + 25 && qBlue(p) > qGreen(p) + 10; };
    // The map window with the towns and the grid, Nuku'alofa (west-positive)
    // in its middle at `scale`.
    auto showTonga = [&data](crv::main& w, int32_t scale) {
        w.setDataFolder(data);
        w.resize(1200, 800);
        w.show();
        w.getPutHidenObj(false);
        w.mapState().layers.names.towns = TownFilter::All;
        w.mapState().layers.names.databasePlaces = true;
        w.mapState().layers.grid = true;
        mapView.scale = scale;
        mapView.offsetX = 0;
        mapView.offsetY = 0;
        mapView.centralMeridian = 0;
        w.load();
        w.getZentrus(175.2f, -21.1f);
        QCoreApplication::processEvents();
    };
    int named = 0;
    for (const int32_t scale : {2000, 2500, 3000, 3500, 4000, 5000, 6000, 8000, 16000, 32000}) {
        SCOPED_TRACE(scale);
        crv::main w;
        showTonga(w, scale);
        const QImage picture = w.picture().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull());
        if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty())
            picture.save(QDir(shots).filePath(QStringLiteral("date_line_%1.png").arg(scale)));
        bool lineSeen = false;
        for (int y = 0; y < picture.height() && !lineSeen; ++y)
            for (int x = 0; x < picture.width() && !lineSeen; ++x)
                lineSeen = onTheLine(picture.pixel(x, y));
        ASSERT_TRUE(lineSeen) << "the date line in view";
        for (const PlacedLabel& l : w.mapState().labels) {
            // Towns and ports of the list and the database.
            if (l.ownerKind != 1 && l.ownerKind != 2)
                continue;
            ++named;
            const QRect box = l.box.adjusted(1, 1, -1, -1) & picture.rect();
            int crossed = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    crossed += onTheLine(picture.pixel(x, y));
            EXPECT_EQ(crossed, 0) << "the date line through a name at " << l.box.x() << "," << l.box.y() << " "
                                  << l.box.width() << "x" << l.box.height();
        }
    }
    EXPECT_GT(named, 5) << "towns named";

    // The printed page of the view where the screen's name came nearest the
    // line, read back: the name's box (pdftotext) holds none of the line's
    // colours (pdftoppm).
    {
        crv::main w;
        showTonga(w, 2500);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("tonga.pdf"));
        printerReady = -1;
        QPrinter printer(QPrinter::HighResolution);
        crvtest::setUpA4Pdf(printer, pdf);
        w.printMap(printer);
        printerReady = 0;
        const int dpi = 150;
        ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                               QStringLiteral("-singlefile"), pdf, pdf.chopped(4)}),
                  0);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(60000));
        const QString html = QString::fromUtf8(text.readAllStandardOutput());
        const QImage page = QImage(pdf.chopped(4) + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(page.isNull());
        if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty())
            page.save(QDir(shots).filePath(QStringLiteral("date_line_page.png")));
        int linePixels = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                linePixels += onTheLine(page.pixel(x, y));
        ASSERT_GT(linePixels, 100) << "the date line on the page";
        const QRegularExpression word(
            QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">Nuku"));
        const QRegularExpressionMatch m = word.match(html);
        ASSERT_TRUE(m.hasMatch()) << "Nuku'alofa printed";
        const double k = dpi / 72.0;
        const QRect box = QRect(QPoint(int(m.captured(1).toDouble() * k) + 1, int(m.captured(2).toDouble() * k) + 1),
                                QPoint(int(m.captured(3).toDouble() * k) - 1, int(m.captured(4).toDouble() * k) - 1)) &
                          page.rect();
        int crossed = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                crossed += onTheLine(page.pixel(x, y));
        EXPECT_EQ(crossed, 0) << "the date line through the printed name at " << box.x() << "," << box.y();
    }
    resetPlaceDatabase();
    resetPlaceList();
    setProgramFolder(QString());
}
