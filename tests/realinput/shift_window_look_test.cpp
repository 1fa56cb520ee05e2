// The shift window and its date checks as the user sees them, in German
// and in English, with a port name longer than most ("Kap der Guten
// Hoffnung"): the port list shows every name whole and its dates at one
// place row by row; a shift back that puts an arrival before the departure
// (message 1) or a departure before the arrival (message 2) is refused with
// its message, whose every date stands on one line, whose values stand in
// one column and whose port name is whole, judged on the screen's pixels.
// The messages used to break each date over two lines ("| 3 Mar" / "2007
// 21:00"), the list cut the long name ("Kap der Guten Hoffnun"). And a
// timetable whose last legs are not yet computed, shifted: its ports
// without dates keep "N/A" on the printed timetable, where they used to get
// dates of 1999. And the last port's departure, which it has not, shifted:
// the timetable stays as it was, with nothing to save.
#include "pdf_page.h"
#include "realinput_fixture.h"
#include "sample_timetable.h"
#include "text_fit.h"

#include "core/scripted_interaction.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/ui/frmAbf.h"
#include "printing/flex_grid_model.h"
#include "printing/ui/flex_grid_view.h"
#include "timetable/timetable_shift.h"
#include "timetable/ui/frmFpM.h"
#include "timetable/ui/frmFpVers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

const QString longPort = QStringLiteral("Kap der Guten Hoffnung");

// For a look by eye: a picture into CRV_SHOT_DIR when it names a folder.
void keepShot(const QImage& shot, const QString& name)
{
    if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
        shot.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// The program's message dialog, or the toolkit's message box.
bool isMessage(QWidget* w) { return qobject_cast<frmAbf*>(w) || qobject_cast<QMessageBox*>(w); }

// Ink: a pixel far from the background of its stretch (dark text on a
// light ground, or light text on a highlighted row).
struct InkLook {
    QRgb background;
    bool operator()(QRgb p) const { return std::abs(qGray(p) - qGray(background)) > 90; }
};

// The ground of a stretch of the picture: its most frequent colour.
QRgb groundOf(const QImage& shot, const QRect& r)
{
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb best = qRgb(255, 255, 255);
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), best = it.key();
    return best;
}

// The lines of text in a stretch of the picture: the rows of pixels with
// ink, joined where they touch.
std::vector<QRect> inkLines(const QImage& shot, const QRect& r)
{
    const InkLook ink{groundOf(shot, r)};
    std::vector<QRect> lines;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        bool any = false;
        for (int x = r.left(); x <= r.right() && !any; ++x)
            any = ink(shot.pixel(x, y));
        if (!any)
            continue;
        if (!lines.empty() && lines.back().bottom() == y - 1)
            lines.back().setBottom(y);
        else
            lines.push_back(QRect(r.left(), y, r.width(), 1));
    }
    return lines;
}

// The stretches of ink along a line, apart by at least `gap` pixels
// without ink: where each starts and ends.
std::vector<std::pair<int, int>> inkRuns(const QImage& shot, const QRect& line, int gap)
{
    const InkLook ink{groundOf(shot, line)};
    std::vector<std::pair<int, int>> runs;
    for (int x = line.left(); x <= line.right(); ++x) {
        bool any = false;
        for (int y = line.top(); y <= line.bottom() && !any; ++y)
            any = ink(shot.pixel(x, y));
        if (!any)
            continue;
        if (!runs.empty() && x - runs.back().second <= gap)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

// What is not right in a date check's message on the screen (its text's
// stretch of the screen picture): `rows` lines under the heading, each
// on one line of its own, of `columns` stretches, the stretches of each
// column starting at one place.
QStringList messageFaults(const QImage& shot, const QRect& text, int rows, int columns)
{
    QStringList faults;
    const std::vector<QRect> lines = inkLines(shot, text);
    if (int(lines.size()) != rows + 1) {
        faults << QStringLiteral("%1 lines of text where the heading and %2 lines stand").arg(lines.size()).arg(rows);
        return faults;
    }
    std::vector<std::vector<std::pair<int, int>>> cells;
    for (size_t i = 1; i < lines.size(); ++i) {
        // Columns stand three blanks apart or more, words one: apart by
        // more than about two thirds of the line's height.
        cells.push_back(inkRuns(shot, lines[i], lines[i].height() * 2 / 3));
        if (int(cells.back().size()) != columns)
            faults << QStringLiteral("line %1 shows %2 stretches, not %3").arg(i + 1).arg(cells.back().size()).arg(columns);
    }
    if (!faults.isEmpty())
        return faults;
    for (int c = 1; c < columns; ++c)
        for (size_t i = 1; i < cells.size(); ++i)
            if (std::abs(cells[i][size_t(c)].first - cells[0][size_t(c)].first) > 1)
                faults << QStringLiteral("column %1 starts at x %2 in line %3, at %4 in line 2")
                              .arg(c + 1)
                              .arg(cells[i][size_t(c)].first)
                              .arg(i + 2)
                              .arg(cells[0][size_t(c)].first);
    return faults;
}

class ShiftWindowLookTest : public SampleTimetableTest {
protected:
    // In the open shift window: forward, from the arrival or the
    // departure, one day, OK.
    static void shiftForwardOneDay(frmFpVers* d, bool fromArrival)
    {
        for (QRadioButton* b : {d->optDirect[0], d->optStart[fromArrival ? 0 : 1]})
            if (!b->isChecked())
                clickAt(b, QPoint(8, b->height() / 2));
        typeOver(d->txtS[0], QStringLiteral("1"));
        typeOver(d->txtS[1], QStringLiteral("0"));
        typeOver(d->txtS[2], QStringLiteral("0"));
        clickAt(d->cmdOK, d->cmdOK->rect().center());
    }

    // What one message looked like: its picture on the screen.
    struct MessageSeen {
        bool seen = false;
        QString title;
        QImage shot;       // the message's window on the screen
        QRect text;        // where its text stands in it
        QStringList listFaults;
        QStringList unwhole;  // the text-fit check's faults (text_fit.h)
    };

    // What is not right in the port list as the screen shows it (the list
    // open, `chosen` the closed field once a port was chosen): the dates
    // of each column end at one place row by row, and the chosen port's
    // name stands in the closed field as wide as in the list.
    static QStringList listFaults(const QImage& open, QAbstractItemView* list, const QImage& chosen, int port)
    {
        QStringList faults;
        const QPoint at = list->viewport()->mapToGlobal(QPoint(0, 0));
        std::vector<int> ends[2];
        int nameWidth = 0;
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            for (int c = 0; c < 3; ++c) {
                const QRect cell = list->visualRect(list->model()->index(r, c)).translated(at);
                const std::vector<std::pair<int, int>> runs = inkRuns(open, cell, 1000);
                if (runs.empty())
                    continue;
                if (c == 0 && r == port - 1)
                    nameWidth = runs.front().second - runs.front().first;
                if (c > 0)
                    ends[c - 1].push_back(runs.front().second);
            }
        }
        for (int c = 0; c < 2; ++c)
            for (int end : ends[c])
                if (std::abs(end - ends[c].front()) > 1)
                    faults << QStringLiteral("the dates of list column %1 end at x %2 and %3").arg(c + 2).arg(end).arg(ends[c].front());
        // The name's words, then the field's arrow at its right.
        const std::vector<std::pair<int, int>> words = inkRuns(chosen, chosen.rect().adjusted(2, 2, -2, -2), 1);
        const int shown = words.size() < 2 ? 0 : words[words.size() - 2].second - words.front().first;
        if (nameWidth == 0 || shown < nameWidth - 1)
            faults << QStringLiteral("the closed field shows the name %1 pixels wide, the list %2").arg(shown).arg(nameWidth);
        return faults;
    }

    // The shift window opened from the timetable menu, port `port` chosen
    // in its list, the direction back, from the arrival or the departure,
    // by `days`; OK pressed. The message that comes is looked at and
    // answered; the window, still open, is closed with Abbrechen.
    std::shared_ptr<MessageSeen> refusedShift(int port, bool fromArrival, int days, const QString& shotName)
    {
        auto seen = std::make_shared<MessageSeen>();
        auto done = std::make_shared<bool>(false);
        whenModal([](QWidget* w) { return qobject_cast<frmFpVers*>(w) != nullptr; },
                  [=](QWidget* w) {
                      auto* d = static_cast<frmFpVers*>(w);
                      clickAt(d->cmbPort, d->cmbPort->rect().center());
                      QAbstractItemView* list = d->cmbPort->view();
                      waitUntil([list] { return list->isVisible(); }, 10000);
                      letRun(200);
                      const QImage open = screenShot();
                      keepShot(open, shotName + QStringLiteral("_list"));
                      const QRect row = list->visualRect(list->model()->index(port - 1, 0));
                      clickAt(list->viewport(), row.center());
                      waitUntil([list] { return !list->isVisible(); }, 10000);
                      letRun(200);
                      keepShot(screenShot(), shotName + QStringLiteral("_chosen"));
                      // The list looked at away from the pointer's row.
                      seen->listFaults = listFaults(open, list, screenShotOf(d->cmbPort), port);
                      QRadioButton* back = d->optDirect[1];
                      QRadioButton* from = d->optStart[fromArrival ? 0 : 1];
                      for (QRadioButton* b : {back, from})
                          if (!b->isChecked())
                              clickAt(b, QPoint(8, b->height() / 2));
                      typeOver(d->txtS[0], QString::number(days));
                      typeOver(d->txtS[1], QStringLiteral("0"));
                      typeOver(d->txtS[2], QStringLiteral("0"));
                      whenModal([](QWidget* m) { return isMessage(m); },
                                [seen, shotName](QWidget* m) {
                                    waitUntil([m] { return viewableOnServer(m); }, 10000);
                                    letRun(200);
                                    seen->seen = true;
                                    seen->title = m->windowTitle();
                                    seen->shot = screenShotOf(m);
                                    // Where the message writes its text.
                                    const QWidget* text = qobject_cast<frmAbf*>(m)
                                                              ? static_cast<QWidget*>(static_cast<frmAbf*>(m)->rTxt)
                                                              : m->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                                    if (text)
                                        seen->text = QRect(text->mapTo(m, QPoint(0, 0)), text->size());
                                    keepShot(seen->shot, shotName);
                                    seen->unwhole = unwholeTexts(m);
                                    pressKey(QStringLiteral("Return"));
                                });
                      clickAt(d->cmdOK, d->cmdOK->rect().center());
                      waitUntil([seen] { return seen->seen && !isMessage(QApplication::activeModalWidget()); }, 20000);
                      // Refused, the window stays open for other values.
                      EXPECT_TRUE(d->isVisible()) << "the refused shift keeps its window open";
                      if (d->isVisible())
                          clickAt(d->cmdAbbrechen, d->cmdAbbrechen->rect().center());
                      *done = true;
                  });
        chooseMenuItem(QStringLiteral("mnuFpVersch"));
        EXPECT_TRUE(waitUntil([done] { return *done && modalTitle().isEmpty(); }));
        return seen;
    }
};

}  // namespace

TEST_F(ShiftWindowLookTest, TheDateChecksShowEachDateOnOneLineInOneColumn)
{
    const QString trip = userFile(QStringLiteral("KAP.DAT"));
    writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
    startOnScreen(trip);
    // Six ports: days of one figure and of two (9 and 11 March).
    TimetableFileContent c = sampleTimetable(6);
    c.legs[3].portName = longPort;
    c.legs[2].portName = QStringLiteral("Lisboa");
    openTimetableFile(QStringLiteral("KAP.FPL"), c);
    const std::vector<ScheduleLeg> before = timetableLegs;
    for (const bool english : {false, true}) {
        if (english)
            switchLanguage();
        SCOPED_TRACE(english ? "English" : "German");
        const QString lang = english ? QStringLiteral("en") : QStringLiteral("de");
        // Back two days from the arrival at the long-named port: it would
        // come before the departure from Lisboa.
        const auto one = refusedShift(3, true, 2, QStringLiteral("shift_message1_") + lang);
        ASSERT_TRUE(one->seen);
        EXPECT_EQ(one->title, resText(2253));
        EXPECT_TRUE(one->listFaults.isEmpty()) << one->listFaults.join(QLatin1Char('\n')).toStdString();
        // Two lines of three columns: label, port, date.
        QStringList faults = messageFaults(one->shot, one->text, 2, 3);
        EXPECT_TRUE(faults.isEmpty()) << "message 1: " << faults.join(QLatin1Char('\n')).toStdString();
        // The same as the text-fit check finds it: each line's values
        // found whole, starting at one x line by line.
        EXPECT_TRUE(one->unwhole.isEmpty()) << "message 1: " << one->unwhole.join(QLatin1Char('\n')).toStdString();
        // Back one day from its departure: before its arrival.
        const auto two = refusedShift(3, false, 1, QStringLiteral("shift_message2_") + lang);
        ASSERT_TRUE(two->seen);
        // Three lines of two columns: label, value.
        faults = messageFaults(two->shot, two->text, 3, 2);
        EXPECT_TRUE(faults.isEmpty()) << "message 2: " << faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(two->unwhole.isEmpty()) << "message 2: " << two->unwhole.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(timetableLegs == before) << "a refused shift changes nothing";
    }
}

TEST_F(ShiftWindowLookTest, TimesNotYetComputedKeepNAOnThePrintedTimetable)
{
    const QString trip = userFile(QStringLiteral("KAP.DAT"));
    writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
    startOnScreen(trip);
    // Five ports, the legs from the third on not yet computed.
    TimetableFileContent c = sampleTimetable(5);
    for (size_t i = 3; i < c.legs.size(); ++i) {
        ScheduleLeg& l = c.legs[i];
        l.depYear = l.depMonth = l.depDay = l.depHour = l.depMinute = 0;
        l.arrYear = l.arrMonth = l.arrDay = l.arrHour = l.arrMinute = 0;
        l.calculated = 0;
    }
    openTimetableFile(QStringLiteral("KAP.FPL"), c);
    // The timetable printed with the toolbar's print button: its words.
    int printed = 0;
    const auto printedWords = [&] {
        const QString pdf = userFile(QStringLiteral("timetable %1.pdf").arg(++printed));
        static_cast<ScriptedInteraction&>(userInteraction()).push(ScriptedInteraction::PrintAnswer{pdf});
        clickToolbar(8);
        EXPECT_TRUE(waitUntil([&] { return QFile::exists(pdf) && QFileInfo(pdf).size() > 0 && !QApplication::activeModalWidget(); }));
        letRun(100);
        QStringList words;
        for (const PdfWord& w : readPdfPage(pdf, 100).words)
            words << w.text;
        return words;
    };
    const QStringList before = printedWords();
    const qsizetype missing = before.count(QStringLiteral("N/A"));
    ASSERT_GE(missing, 3) << before.join(QLatin1Char(' ')).toStdString();
    // Forward one day from the first port.
    auto done = std::make_shared<bool>(false);
    whenModal([](QWidget* w) { return qobject_cast<frmFpVers*>(w) != nullptr; },
              [done](QWidget* w) {
                  shiftForwardOneDay(static_cast<frmFpVers*>(w), true);
                  *done = true;
              });
    chooseMenuItem(QStringLiteral("mnuFpVersch"));
    ASSERT_TRUE(waitUntil([done] { return *done && modalTitle().isEmpty(); }));
    letRun(200);
    const QStringList after = printedWords();
    EXPECT_EQ(after.count(QStringLiteral("N/A")), missing) << after.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(after.contains(QStringLiteral("1999")) || after.contains(QStringLiteral("1899")))
        << after.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("2007"))) << "the computed times moved and stand";
}

// The last port chosen in the shift window, a day forward, OK, then the
// timetable window closed with its title bar's close button. From the
// departure, which the last port has not, no time moves and the leg into
// it is computed again from its times: where its figures are those its
// times give, the window shows what it showed and closing asks nothing;
// where its speed was not, the window shows the speed anew and closing
// asks whether to save. From the arrival, the arrival at the last port
// moves, shown, and closing asks. The shift from the departure used to
// close its window and leave the timetable marked as changed whatever it
// did, with a save question for nothing.
TEST_F(ShiftWindowLookTest, ShiftingTheLastPortsDepartureLeavesTheTimetableUnchanged)
{
    const QString trip = userFile(QStringLiteral("KAP.DAT"));
    writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
    startOnScreen(trip);
    // The last leg's distance: 540 sm is what 36 hours at its 15 kn give.
    const struct {
        bool fromArrival;
        float lastLeg;
        bool changes;
        const char* name;
    } cases[] = {{false, 540, false, "from the departure"},
                 {false, 340, true, "from the departure, the speed not as the times give it"},
                 {true, 540, true, "from the arrival"}};
    int opened = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TimetableFileContent content = sampleTimetable(4);
        content.legs[4].legDist = content.legs[4].seaDist = c.lastLeg;
        frmFpM& window = openTimetableFile(QStringLiteral("LAST%1.FPL").arg(++opened), content);
        QMdiSubWindow* sw = frame->subWindowOf(QStringLiteral("frmFpM"));
        ASSERT_NE(sw, nullptr);
        frame->mdiArea()->setActiveSubWindow(sw);
        // The pointer rests away from the window, whose header lights up
        // under it.
        const auto pointerAway = [this] {
            pointerTo(frame->statusBar(), frame->statusBar()->rect().center());
            letRun(300);
        };
        pointerAway();
        // The table's rows below its headings, as the screen shows them.
        const auto rowsShown = [&window] {
            FlexGridView* grid = window.grid();
            const int top = grid->rowViewportPosition(grid->gridModel()->grid().fixedRows());
            const QImage shot = screenShotOf(grid->viewport());
            return shot.copy(0, top, shot.width(), shot.height() - top);
        };
        const QImage before = rowsShown();
        auto done = std::make_shared<bool>(false);
        const bool fromArrival = c.fromArrival;
        whenModal([](QWidget* w) { return qobject_cast<frmFpVers*>(w) != nullptr; },
                  [done, fromArrival](QWidget* w) {
                      auto* d = static_cast<frmFpVers*>(w);
                      clickAt(d->cmbPort, d->cmbPort->rect().center());
                      QAbstractItemView* list = d->cmbPort->view();
                      waitUntil([list] { return list->isVisible(); }, 10000);
                      const int last = list->model()->rowCount() - 1;
                      clickAt(list->viewport(), list->visualRect(list->model()->index(last, 0)).center());
                      waitUntil([list] { return !list->isVisible(); }, 10000);
                      shiftForwardOneDay(d, fromArrival);
                      *done = true;
                  });
        chooseMenuItem(QStringLiteral("mnuFpVersch"));
        ASSERT_TRUE(waitUntil([done] { return *done && modalTitle().isEmpty(); }));
        pointerAway();
        const QImage after = rowsShown();
        keepShot(before, QStringLiteral("last_port_before_") + QString::number(opened));
        keepShot(after, QStringLiteral("last_port_after_") + QString::number(opened));
        EXPECT_EQ(before != after, c.changes) << "the timetable's rows on the screen";
        // Closed with its title bar's close button: a save question is
        // answered Nein.
        auto asked = std::make_shared<QString>();
        // Answers only while this case runs.
        auto armed = std::make_shared<bool>(true);
        whenModal([armed](QWidget* w) { return *armed && isMessage(w); },
                  [asked](QWidget* m) {
                      *asked = m->windowTitle();
                      if (auto* abf = qobject_cast<frmAbf*>(m))
                          clickAt(abf->cmdF[1], abf->cmdF[1]->rect().center());
                      else
                          pressKey(QStringLiteral("Escape"));
                  });
        const QRect close = titleBarButton(sw, QStyle::SC_TitleBarCloseButton);
        ASSERT_TRUE(close.isValid());
        clickAt(sw, close.center());
        ASSERT_TRUE(waitUntil([] {
            auto* w = programObjectAs<frmFpM>(QStringLiteral("frmFpM"));
            return (!w || !w->isVisible()) && modalTitle().isEmpty();
        })) << "the timetable window closes";
        EXPECT_EQ(!asked->isEmpty(), c.changes) << "asked: " << asked->toStdString();
        *armed = false;
    }
}
