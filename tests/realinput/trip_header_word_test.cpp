// The trip manager's last header ("Zeit- vers.", "Time- Shift" as written
// for its narrow column) read as the user reads it, in the screenshot (in
// the header's own font) and on the printed waypoint list, in German and
// English: at the column's
// opening width the word breaks over two lines with its hyphen; once the
// column is widened with the pointer, by a drag of the header's edge, it
// reads as one word on one line ("Zeitvers.", "Time-Shift") on the screen
// and on the page, and the other columns keep their widths.
#include "realinput_fixture.h"

#include "grid_screen_look.h"

#include "core/scripted_interaction.h"
#include "pdf_page.h"
#include "tripmanager/trip_grid_column.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QStyle>

#include <cmath>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

constexpr int timeShift = int(TripGridColumn::TimeShift);

class TripHeaderWordTest : public RealInputTest {
protected:
    ColumnHeader* header() const { return static_cast<ColumnHeader*>(mainTripManager().grid()->horizontalHeader()); }

    // Whether the screen shows these lines, one below another, in the
    // header's own font within the column's section; empty when it does,
    // else the line not found.
    QString missingOnScreen(int column, const QStringList& lines) const
    {
        const ColumnHeader* h = header();
        const QRect section(h->sectionViewportPosition(column), 0, h->sectionSize(column), h->viewport()->height());
        const QRect onScreen(h->viewport()->mapToGlobal(section.topLeft()), section.size());
        return missingLine(screenShot(), onScreen.adjusted(1, 1, -1, -1), lines, h->font(), h->logicalDpiY());
    }

    // The waypoint list printed from the toolbar into a PDF: the words of
    // its first page.
    std::vector<PdfWord> printedWords(const QString& name)
    {
        const QString pdf = userFile(name + QStringLiteral(".pdf"));
        QFile::remove(pdf);
        static_cast<ScriptedInteraction&>(userInteraction()).push(ScriptedInteraction::PrintAnswer{pdf});
        clickToolbar(8);
        EXPECT_TRUE(waitUntil([&] { return QFile::exists(pdf) && QFileInfo(pdf).size() > 0 && !QApplication::activeModalWidget(); }));
        letRun(200);
        // For looking at: CRV_SHOT_DIR=<folder> keeps the page and the header there.
        if (const QString shots = qEnvironmentVariable("CRV_SHOT_DIR"); !shots.isEmpty()) {
            QFile::copy(pdf, QDir(shots).filePath(QFileInfo(pdf).fileName()));
            screenShotOf(header()).save(QDir(shots).filePath(name + QStringLiteral(".png")));
        }
        return readPdfPage(pdf, 150).words;
    }

    // How the page shows the word: "whole" as one word, "broken" as its
    // hyphened first part with the rest on the line below, else what
    // stands there.
    static QString printedAs(const std::vector<PdfWord>& words, const QString& whole, const QString& first,
                             const QString& rest)
    {
        for (const PdfWord& w : words)
            if (w.text == whole)
                return QStringLiteral("whole");
        for (const PdfWord& a : words) {
            if (a.text != first)
                continue;
            for (const PdfWord& b : words) {
                if (b.text != rest)
                    continue;
                const bool below = b.box.top() >= a.box.bottom() - 1 &&
                                   std::abs(b.box.center().x() - a.box.center().x()) < a.box.width();
                if (below)
                    return QStringLiteral("broken");
                const bool beside = std::abs(b.box.center().y() - a.box.center().y()) < a.box.height() / 2 &&
                                    b.box.left() >= a.box.right() && b.box.left() - a.box.right() < a.box.height();
                if (beside)
                    return QStringLiteral("'%1 %2' on one line").arg(first, rest);
            }
        }
        return QStringLiteral("not found");
    }
};

}  // namespace

TEST_F(TripHeaderWordTest, ABrokenWordReadsWholeInAWideColumnOnScreenAndPage)
{
    const QString trip = userFile(QStringLiteral("KANAL.DAT"));
    writeTrip(trip, {{"Kanal 1", -4.0f, 50.0f}, {"Kanal 2", -3.0f, 50.2f, DestinationPoint}, {"Kanal 3", -2.0f, 50.4f}});
    startMaximised(trip);
    ASSERT_TRUE(showMainTripManager());
    QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmTrpM"));
    clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarMaxButton).center());
    ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); }));
    letRun(200);

    const struct {
        const char* language;
        QString whole, first, rest;
    } words[] = {
        {"German", QStringLiteral("Zeitvers."), QStringLiteral("Zeit-"), QStringLiteral("vers.")},
        {"English", QStringLiteral("Time-Shift"), QStringLiteral("Time-"), QStringLiteral("Shift")},
    };
    const auto expectRead = [&](const auto& w, bool wide, const char* stage) {
        SCOPED_TRACE(std::string(w.language) + ", " + stage);
        const QStringList wanted = wide ? QStringList{w.whole} : QStringList{w.first, w.rest};
        EXPECT_EQ(missingOnScreen(timeShift, wanted).toStdString(), "")
            << "the screen shows " << wanted.join(QLatin1Char('|')).toStdString();
        const QString page = printedAs(printedWords(QStringLiteral("%1 %2").arg(w.language, stage)), w.whole, w.first, w.rest);
        EXPECT_EQ(page.toStdString(), wide ? "whole" : "broken");
    };

    // At the opening widths, German then English.
    expectRead(words[0], false, "opening width");
    switchLanguage();
    expectRead(words[1], false, "opening width");

    // The column's right edge dragged 90 pixels to the right.
    QHeaderView* h = header();
    std::vector<int> widths;
    for (int c = 0; c < h->count(); ++c)
        widths.push_back(h->sectionSize(c));
    const int opened = h->sectionSize(timeShift);
    const QPoint edge(h->sectionViewportPosition(timeShift) + opened - 1, h->height() / 2);
    ASSERT_LT(edge.x() + 90, h->viewport()->width()) << "the column's edge and its way stand in view";
    pointerTo(h->viewport(), edge);
    buttonDown(1);
    pointerAlong(h->viewport(), edge, edge + QPoint(90, 0), 6);
    buttonUp(1);
    ASSERT_TRUE(waitUntil([&] { return h->sectionSize(timeShift) >= opened + 80; })) << h->sectionSize(timeShift);
    letRun(200);
    for (int c = 0; c < h->count(); ++c) {
        if (c != timeShift) {
            EXPECT_EQ(h->sectionSize(c), widths[size_t(c)]) << "column " << c;
        }
    }

    expectRead(words[1], true, "widened");
    switchLanguage();
    expectRead(words[0], true, "widened");
}
