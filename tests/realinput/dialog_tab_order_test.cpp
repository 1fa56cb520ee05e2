// Tab and Shift+Tab through every dialog of the program, pressed on the
// keyboard through the X server, as a user goes through a dialog without
// the mouse. Judged by where the keyboard stands on the screen after each
// key (the focused control's place as shown):
// - Tab leaves every control it reaches, and comes round to where it began;
// - Shift+Tab goes back the same way;
// - every control the user can use (shown and enabled) is reached;
// - the way follows the screen: it never goes up, nor left within a row,
//   but once, where it comes round from the last control to the first. A
//   frame is read as one piece where it stands; a line drawn down between
//   controls parts them into columns, the left one read first.
// Tab used to be swallowed by the boxes of "Mehrere Wegpunkte einfügen" and
// to walk the rows of the waypoint choice (marking them) instead of going
// on to its buttons; the calculation settings took all boxes first, then the
// check boxes; the options' first page, the leg wizard and the ship dialog
// jumped about as well, and the leg wizard's extended panel came after its
// bottom buttons. In the calculation settings' options Tab went across the
// line between their two columns and back, row by row.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "program_dialogs.h"

#include "core/ui/frmOpen.h"
#include "dialogs/ui/frmGps.h"
#include "dialogs/ui/frmMwpE.h"
#include "dialogs/ui/frmWayPos.h"
#include "dialogs/ui/frmWpEing.h"
#include "frame/ui/frmAbout.h"
#include "fuel/ui/frmFuelCset.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "placedb/ui/frmDB.h"
#include "placedb/ui/frmDBn.h"
#include "settings/ui/frmOption.h"
#include "timetable/ui/frmFP.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_grid_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// A frame with a check box in its title: a control of its own, whose
// contents are controls of their own as well.
bool isCheckableFrame(const QWidget* w)
{
    auto* g = qobject_cast<const QGroupBox*>(w);
    return g && g->isCheckable();
}

// A control the user works in as one piece.
bool isControl(const QWidget* w)
{
    if (qobject_cast<const QScrollBar*>(w))
        return false;
    if (isCheckableFrame(w))
        return true;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QCalendarWidget*>(w);
}

// The control that holds `w` (the box of a combo box for its line, the tab
// bar for its scroll buttons): its outermost control within the dialog.
QWidget* controlOf(QWidget* w, const QWidget* dialog)
{
    QWidget* control = w;
    for (QWidget* p = w; p && p != dialog; p = p->parentWidget())
        if (isControl(p) && (p == w || !isCheckableFrame(p)))
            control = p;
    return control;
}

QString nameOf(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty())
        n += QStringLiteral(" \"") + QString(b->text()).remove(QLatin1Char('&')) + u'"';
    return n;
}

QRect onScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The controls of the dialog as it stands that the user can work with:
// shown, enabled, not a part of another control.
std::vector<QWidget*> usableControls(QWidget* dialog)
{
    std::vector<QWidget*> controls;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!isControl(w) || !w->isVisible() || !w->isEnabled() || w->window() != dialog)
            continue;
        // A text only shown (a heading, a message) is read, not worked in.
        if (auto* t = qobject_cast<QTextEdit*>(w); t && t->isReadOnly())
            continue;
        if (controlOf(w, dialog) == w)
            controls.push_back(w);
    }
    return controls;
}

// Where the keyboard is now, once the program took the keys sent so far.
QWidget* keyboardIn(QWidget* dialog)
{
    programTookInput();
    QWidget* f = QApplication::focusWidget();
    return f && f->window() == dialog ? controlOf(f, dialog) : nullptr;
}

// Whether going from `a` to `b` goes back against the screen's order: to a
// place above, or to the left within the same row. Each is taken as the
// piece of the dialog that holds it beside the other (a frame as a whole).
bool goesBack(QWidget* a, QWidget* b)
{
    QWidget* pa = a;
    QWidget* pb = b;
    for (;;) {
        if (pa->isAncestorOf(pb) || pb->isAncestorOf(pa))
            break;
        QWidget* common = pa->parentWidget();
        while (common && !common->isAncestorOf(pb))
            common = common->parentWidget();
        if (!common)
            break;
        while (pa->parentWidget() != common)
            pa = pa->parentWidget();
        while (pb->parentWidget() != common)
            pb = pb->parentWidget();
        break;
    }
    const QRect ra = onScreen(pa);
    const QRect rb = onScreen(pb);
    const int shared = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top());
    const bool sameRow = 2 * shared >= std::min(ra.height(), rb.height());
    return rb.bottom() <= ra.top() + 1 || (sameRow && rb.right() <= ra.left() + 1);
}

// Tab and Shift+Tab through the dialog on the keyboard: what a user finds
// wrong ("what: ..."), none when all is well.
QStringList walkTabs(QWidget* dialog, const QString& what)
{
    QStringList faults;
    waitUntil([dialog] { return QApplication::activeWindow() == dialog && serverKeyboardIn(dialog); }, 20000);
    letRun(150);
    QWidget* start = keyboardIn(dialog);
    if (!start) {
        pressKey(QStringLiteral("Tab"));
        start = keyboardIn(dialog);
    }
    if (!start)
        return {what + QStringLiteral(": no control has the keyboard")};
    std::vector<QWidget*> usableThroughout = usableControls(dialog);
    const auto stillUsable = [&] {
        const std::vector<QWidget*> now = usableControls(dialog);
        std::erase_if(usableThroughout,
                      [&now](QWidget* w) { return std::find(now.begin(), now.end(), w) == now.end(); });
    };
    const auto walk = [&](const QString& key, std::vector<QWidget*>& seen) {
        seen = {start};
        for (int i = 0; i < 150; ++i) {
            pressKey(key);
            QWidget* now = keyboardIn(dialog);
            stillUsable();
            if (!now) {
                faults << what + QStringLiteral(": ") + key + QStringLiteral(" from ") + nameOf(seen.back()) +
                              QStringLiteral(" leaves the dialog");
                return false;
            }
            // A dialog of one control keeps it.
            if (now == seen.back() && usableControls(dialog).size() > 1) {
                faults << what + QStringLiteral(": ") + key + QStringLiteral(" does not leave ") + nameOf(now);
                return false;
            }
            if (now == start)
                return true;
            if (now == seen.back())
                return true;
            if (std::find(seen.begin(), seen.end(), now) != seen.end()) {
                faults << what + QStringLiteral(": ") + key + QStringLiteral(" goes round from ") + nameOf(seen.back()) +
                              QStringLiteral(" to ") + nameOf(now) + QStringLiteral(", never back to ") + nameOf(start);
                return false;
            }
            seen.push_back(now);
        }
        faults << what + QStringLiteral(": ") + key + QStringLiteral(" never comes round");
        return false;
    };
    std::vector<QWidget*> forward, backward;
    const bool round = walk(QStringLiteral("Tab"), forward);
    // The keyboard back where the walk began, for the way back.
    if (keyboardIn(dialog) != start) {
        start->setFocus(Qt::OtherFocusReason);
        waitUntil([&] { return keyboardIn(dialog) == start; }, 3000);
    }
    const bool roundBack = walk(QStringLiteral("shift+Tab"), backward);
    if (round && roundBack) {
        std::vector<QWidget*> reversed = {forward.front()};
        reversed.insert(reversed.end(), forward.rbegin(), forward.rend() - 1);
        if (reversed != backward) {
            QStringList there, back;
            for (QWidget* w : forward)
                there << nameOf(w);
            for (QWidget* w : backward)
                back << nameOf(w);
            faults << what + QStringLiteral(": Shift+Tab goes ") + back.join(QStringLiteral(" > ")) +
                          QStringLiteral(", Tab ") + there.join(QStringLiteral(" > "));
        }
    }
    // Every control the user can use is reached (of a set of radio
    // buttons the chosen one: the arrow keys choose among them).
    std::vector<QWidget*> reached = forward;
    reached.insert(reached.end(), backward.begin(), backward.end());
    const auto isReached = [&reached](QWidget* w) {
        if (std::find(reached.begin(), reached.end(), w) != reached.end())
            return true;
        auto* radio = qobject_cast<QRadioButton*>(w);
        if (!radio || !radio->autoExclusive())
            return false;
        for (QWidget* r : reached)
            if (qobject_cast<QRadioButton*>(r) && r->parentWidget() == radio->parentWidget())
                return true;
        return false;
    };
    // (Those usable all the way: the keyboard in a box may choose the
    // option the box belongs to, which enables or disables what goes with
    // it.)
    for (QWidget* w : usableThroughout)
        if (!isReached(w))
            faults << what + QStringLiteral(": Tab never reaches ") + nameOf(w);
    // The way follows the screen, but where it comes round.
    if (round) {
        QStringList back;
        for (size_t i = 0; i < forward.size(); ++i) {
            QWidget* a = forward[i];
            QWidget* b = forward[(i + 1) % forward.size()];
            if (goesBack(a, b))
                back << nameOf(a) + QStringLiteral(" > ") + nameOf(b);
        }
        if (back.size() > 1)
            faults << what + QStringLiteral(": Tab goes back on the screen ") + QString::number(back.size()) +
                          QStringLiteral(" times, ") + back.join(QStringLiteral("; "));
        // A line drawn down between controls parts them into columns: Tab
        // goes down the one left of it before it crosses to the right one,
        // never back over it.
        for (QFrame* line : dialog->findChildren<QFrame*>()) {
            if (line->frameShape() != QFrame::VLine || !line->isVisible() || !line->parentWidget())
                continue;
            const QRect l = onScreen(line);
            const auto side = [&](QWidget* w) {
                const QRect r = onScreen(w);
                if (!line->parentWidget()->isAncestorOf(w) || r.center().y() < l.top() || r.center().y() > l.bottom())
                    return 0;
                return r.right() < l.left() ? -1 : r.left() > l.right() ? 1 : 0;
            };
            QStringList crossedBack;
            for (size_t i = 0; i + 1 < forward.size(); ++i)
                if (side(forward[i]) == 1 && side(forward[i + 1]) == -1)
                    crossedBack << nameOf(forward[i]) + QStringLiteral(" > ") + nameOf(forward[i + 1]);
            if (!crossedBack.isEmpty())
                faults << what + QStringLiteral(": Tab goes back over the line between the columns, ") +
                              crossedBack.join(QStringLiteral("; "));
        }
    }
    return faults;
}

class DialogTabOrderTest : public SampleTimetableTest {
protected:
    // Whatever a walk found, collected as the dialogs come.
    std::shared_ptr<QStringList> faults = std::make_shared<QStringList>();
    // The dialogs walked.
    std::shared_ptr<QStringList> walked = std::make_shared<QStringList>();

    // The dialog of `isIt`, when it comes: walked, then `close` (by default
    // its reject).
    void walkWhenItComes(bool (*isIt)(QWidget*), const QString& what,
                         std::function<void(QWidget*)> close = {}, std::function<void(QWidget*)> before = {})
    {
        auto f = faults;
        auto w = walked;
        whenModal(isIt, [f, w, what, close, before](QWidget* d) {
            if (before)
                before(d);
            *f << walkTabs(d, what);
            *w << what;
            if (close)
                close(d);
            else
                static_cast<QDialog*>(d)->reject();
        });
    }

    // The dialog of `isIt` walked when it comes, then the one its button
    // (`opener`) opens; then the first closed by its reject.
    void walkWithTheOneItOpens(bool (*isIt)(QWidget*), const QString& what, bool (*opensIt)(QWidget*),
                               const QString& opened, QPushButton* (*opener)(QWidget*))
    {
        walkWhenItComes(isIt, what, [this, opensIt, opened, opener](QWidget* d) {
            walkWhenItComes(opensIt, opened);
            QPushButton* b = opener(d);
            clickAt(b, b->rect().center());
            waitUntil([this, d, opened] { return walked->contains(opened) && QApplication::activeModalWidget() == d; });
            static_cast<QDialog*>(d)->reject();
        });
    }

    void waitForWalked(const QString& what)
    {
        auto w = walked;
        EXPECT_TRUE(waitUntil([w, what] { return w->contains(what) && modalTitle().isEmpty(); }, 120000))
            << what.toStdString() << " was not walked";
    }

    void expectNoFaults() const
    {
        EXPECT_TRUE(faults->isEmpty()) << faults->join(QLatin1Char('\n')).toStdString() << "\nin "
                                       << walked->join(QStringLiteral(", ")).toStdString();
    }
};

}  // namespace

TEST_F(DialogTabOrderTest, TabFollowsTheScreenInTheMenusDialogs)
{
    startWithFittingTimetable();
    answerProgramMessages();
    for (const ProgramDialog& d : programDialogs()) {
        const QString what = QString::fromLatin1(d.what);
        walkWhenItComes(d.isIt, what);
        if (d.fromTripManager)
            tripManagerInFront();
        chooseMenuItem(QString::fromLatin1(d.menuItem));
        waitForWalked(what);
    }
    // The fuel constants, from the fuel calculation.
    walkWhenItComes(isDialogOf<frmFuelcOpt>, QStringLiteral("the fuel calculation again"), [this](QWidget* d) {
        walkWhenItComes(isDialogOf<frmFuelCset>, QStringLiteral("the fuel constants"));
        auto* options = static_cast<frmFuelcOpt*>(d);
        clickAt(options->cmdE, options->cmdE->rect().center());
        waitUntil([this, options] {
            return walked->contains(QStringLiteral("the fuel constants")) && QApplication::activeModalWidget() == options;
        });
        static_cast<QDialog*>(options)->reject();
    });
    chooseMenuItem(QStringLiteral("mnuBerechBrennStCalc"));
    waitForWalked(QStringLiteral("the fuel constants"));
    // The about box.
    walkWhenItComes(isDialogOf<frmAbout>, QStringLiteral("the about box"));
    chooseMenuItem(QStringLiteral("mnuHelpAbout"));
    waitForWalked(QStringLiteral("the about box"));
    expectNoFaults();
}

// The options on each of their pages, chosen by a click on its tab, and
// the leg wizard.
TEST_F(DialogTabOrderTest, TabFollowsTheScreenOnEveryPageOfTheOptionsAndInTheLegWizard)
{
    startWithFittingTimetable();
    auto f = faults;
    auto w = walked;
    whenModal(isDialogOf<frmOption>, [f, w](QWidget* d) {
        auto* tabs = d->findChild<QTabWidget*>();
        if (!tabs) {
            *f << QStringLiteral("the options show no pages");
        } else {
            for (int page = 0; page < tabs->count(); ++page) {
                QTabBar* bar = tabs->tabBar();
                clickAt(bar, bar->tabRect(page).center());
                waitUntil([tabs, page] { return tabs->currentIndex() == page; }, 5000);
                *f << walkTabs(d, QStringLiteral("the options, page ") + tabs->tabText(page).remove(u'&'));
            }
        }
        *w << QStringLiteral("the options");
        static_cast<QDialog*>(d)->reject();
    });
    chooseMenuItem(QStringLiteral("mnuExtraOpt"));
    waitForWalked(QStringLiteral("the options"));
    // The leg wizard, then with its extended panel (Erweitert), left with
    // its Abbrechen and the question's OK.
    walkWhenItComes(isDialogOf<frmFP>, QStringLiteral("the leg wizard"), [f](QWidget* d) {
        auto* wizard = static_cast<frmFP*>(d);
        clickAt(wizard->cmdErw, wizard->cmdErw->rect().center());
        waitUntil([wizard] { return wizard->fraErw->isVisible(); }, 5000);
        *f << walkTabs(d, QStringLiteral("the leg wizard, extended"));
        answerMessage(0);
        clickAt(wizard->cmdA, wizard->cmdA->rect().center());
    });
    chooseMenuItem(QStringLiteral("mnuFPbearb"));
    waitForWalked(QStringLiteral("the leg wizard"));
    expectNoFaults();
}

// The dialogs of editing the trip and of the database window: the waypoint
// choice (a click on the map where two waypoints lie), "Mehrere
// Wegpunkte einfügen", the waypoint dialog (Enter on a row of the trip
// manager), the database's entry dialog (its "Neu"), the folder chooser
// (its "Verzeichnis wechseln") and the GPS import.
TEST_F(DialogTabOrderTest, TabFollowsTheScreenInTheEditingAndDatabaseDialogs)
{
    crv::setUserInteraction(std::make_unique<RealFolderChooserInteraction>());
    const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(trip, {{"Hamburg", -9.96667f, 53.5333f, DestinationPoint},
                     {"Cuxhaven", -8.71667f, 53.8833f},
                     {"Elbe 1", -8.1f, 54.0f},
                     {"Elbe 1 Reede", -8.1f, 54.0f},
                     {"Helgoland", -7.9f, 54.18f, DestinationPoint}});
    startOnScreen(trip);

    // The waypoint choice, on a click on the map where two waypoints lie on
    // each other: a row marked by a click first (OK is enabled then), left
    // with OK.
    walkWhenItComes(
        isDialogOf<frmWayPos>, QStringLiteral("the waypoint choice"),
        [](QWidget* d) {
            auto* choice = static_cast<frmWayPos*>(d);
            clickAt(choice->cmdOK, choice->cmdOK->rect().center());
        },
        [](QWidget* d) {
            auto* choice = static_cast<frmWayPos*>(d);
            QTableView* grid = choice->mfgTm;
            clickAt(grid->viewport(), grid->visualRect(grid->model()->index(1, 1)).center());
            waitUntil([choice] { return choice->cmdOK->isEnabled(); }, 5000);
        });
    clickAt(&map(), waypointPixel(3));
    waitForWalked(QStringLiteral("the waypoint choice"));
    // The points between, from the chosen waypoint.
    walkWhenItComes(isDialogOf<frmMwpE>, QStringLiteral("several waypoints"));
    chooseNestedItem(QStringLiteral("mnuBearbWPeM"));
    waitForWalked(QStringLiteral("several waypoints"));

    // The waypoint dialog: Enter on the trip manager's current row.
    frmTrpM* tm = showMainTripManager();
    ASSERT_NE(tm, nullptr);
    walkWhenItComes(isDialogOf<frmWpEing>, QStringLiteral("the waypoint dialog"));
    TripGridView* grid = tm->grid();
    clickAt(grid->viewport(), grid->visualRect(grid->model()->index(1, 3)).center());
    pressKey(QStringLiteral("Return"));
    waitForWalked(QStringLiteral("the waypoint dialog"));

    // The database window's entry dialog and folder chooser.
    frmDB* db = &showDatabaseWindow();
    walkWhenItComes(isDialogOf<frmDBn>, QStringLiteral("the database entry"));
    clickAt(db->button(4), db->button(4)->rect().center());
    waitForWalked(QStringLiteral("the database entry"));
    auto* tabs = db->findChild<QTabWidget*>(QStringLiteral("sstSL"));
    ASSERT_NE(tabs, nullptr);
    clickAt(tabs->tabBar(), tabs->tabBar()->tabRect(3).center());
    auto* folder = db->findChild<QPushButton*>(QStringLiteral("cmdDirChange"));
    ASSERT_NE(folder, nullptr);
    ASSERT_TRUE(waitUntil([folder] { return folder->isVisible(); }));
    walkWhenItComes(isDialogOf<frmOpen>, QStringLiteral("the folder chooser"));
    clickAt(folder, folder->rect().center());
    waitForWalked(QStringLiteral("the folder chooser"));

    // The GPS import, on a short log of two fixes.
    const QString log = userFile(QStringLiteral("LOG.NMEA"));
    {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("$GPRMC,120000,A,5400.000,N,00800.000,E,10.0,90.0,010307,1.0,W*6A\r\n"
                   "$GPRMC,121000,A,5400.000,N,00803.000,E,10.0,90.0,010307,1.0,W*6B\r\n");
    }
    static_cast<ScriptedInteraction&>(userInteraction()).push(log);
    walkWhenItComes(isDialogOf<frmGps>, QStringLiteral("the GPS import"));
    chooseNestedItem(QStringLiteral("mnuBearbeGPS"));
    waitForWalked(QStringLiteral("the GPS import"));
    expectNoFaults();
}

// The dialogs another dialog opens, and those in another form: the options
// for the trip's units (from the trip's properties, their "Einheiten"), the
// timetable's properties, the options for the map's printing (Karte >
// Drucken), the program's own question (the options' "Standard", answered
// Nein), and the database's entry dialog for a place chosen ("Ändern").
TEST_F(DialogTabOrderTest, TabFollowsTheScreenInTheDialogsOpenedFromOthersAndInTheirOtherForms)
{
    startWithFittingTimetable();
    // The options for the units, from the trip's properties (the map in
    // front: the timetable's own properties have no units).
    chooseMenuItem(QStringLiteral("mnuFenstK"));
    ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QStringLiteral("main"); }));
    walkWithTheOneItOpens(isDialogOf<FrmEig>, QStringLiteral("the trip's properties again"), isDialogOf<frmOption>,
                          QStringLiteral("the options for the units"),
                          [](QWidget* d) { return static_cast<FrmEig*>(d)->cmdE; });
    chooseMenuItem(QStringLiteral("mnuFileEig"));
    waitForWalked(QStringLiteral("the options for the units"));
    waitForWalked(QStringLiteral("the trip's properties again"));
    // The timetable's properties, with the timetable in front.
    chooseMenuItem(QStringLiteral("mnufenst3"));
    ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QStringLiteral("frmFpM"); }));
    walkWhenItComes(isDialogOf<FrmEig>, QStringLiteral("the timetable's properties"));
    chooseMenuItem(QStringLiteral("mnuFileEig"));
    waitForWalked(QStringLiteral("the timetable's properties"));
    // The options for the map's printing, left with Abbrechen: nothing printed.
    walkWhenItComes(isDialogOf<frmOption>, QStringLiteral("the options for the map's printing"));
    chooseMenuItem(QStringLiteral("mnuKartPrint"));
    waitForWalked(QStringLiteral("the options for the map's printing"));
    // The question of the options' Standard.
    walkWithTheOneItOpens(isDialogOf<frmOption>, QStringLiteral("the options again"), isDialogOf<frmAbf>,
                          QStringLiteral("the program's question"),
                          [](QWidget* d) { return static_cast<frmOption*>(d)->Command1; });
    chooseMenuItem(QStringLiteral("mnuExtraOpt"));
    waitForWalked(QStringLiteral("the program's question"));
    waitForWalked(QStringLiteral("the options again"));
    // The database's entry dialog for the place chosen in its list.
    frmDB* db = &showDatabaseWindow();
    QTableView* places = db->grid(0);
    ASSERT_NE(places, nullptr);
    ASSERT_TRUE(waitUntil([places] { return places->model() && places->model()->rowCount() > 2; }));
    clickAt(places->viewport(), places->visualRect(places->model()->index(1, 0)).center());
    walkWhenItComes(isDialogOf<frmDBn>, QStringLiteral("the database entry of a place"));
    clickAt(db->button(3), db->button(3)->rect().center());
    waitForWalked(QStringLiteral("the database entry of a place"));
    expectNoFaults();
}

