// Every text a user reads, whole in the room it has (text_fit.h), in German
// and in English:
// - the document and tool windows (map, trip manager, timetable, fuel
//   table, database, info) as they open, tiled side by side and one above
//   another, each maximised, and each made as narrow as it goes by its
//   right edge; the trip manager with the pointer resting on its first
//   status panel (its hint shown), and the frame's status bar;
// - the dialogs and messages the menus bring up over them, each looked at
//   as it comes up, its title bar as the window manager draws it;
// - the leg wizard with the hint of a leg it cannot calculate.
#include "real_input.h"
#include "text_fit.h"
#include "text_fit_fixture.h"
#include "text_fit_modal.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/strings.h"
#include "core/ui/frmAbf.h"
#include "frame/ui/MDI1.h"
#include "timetable/ui/frmFP.h"
#include "timetable/ui/frmFpSets.h"
#include "tripmanager/ui/frmTrpM.h"
#include "tripmanager/ui/trip_status_bar.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

using namespace crv;
using namespace crvtest;

namespace {

class TextFitTest : public TextFitFixture {
protected:
    void startInLanguage() { startWithNordsee(); }

    // What the user reads of each document window shown now, and of the
    // frame's status bar, that is not whole (text_fit_fixture.h), with the
    // pointer resting on the trip manager's first status panel (its hint
    // shown), the windows' titles included.
    void lookAtWindows(const QString& when)
    {
        letRun(150);
        if (auto* tm = programObjectAs<frmTrpM>(frmTrpM::windowName(TripGridRole::MainTrip)); tm && tm->isVisible()) {
            QLabel* first = tm->statusPanels()->panel(1);
            if (first->visibleRegion().contains(first->rect().center())) {
                pointerTo(first, first->rect().center());
                waitUntil([tm] { return tm->statusPanels()->panelText(2) == resText(2815); }, 5000);
                letRun(100);
            }
        }
        lookAtDocuments(when);
    }

    QMdiSubWindow* subWindow(const QString& name) const { return frame->subWindowOf(name); }

    // The windows a user resizes, each of which the case has shown: one
    // not on the screen is a fault of the case, named, not a window less.
    std::vector<QMdiSubWindow*> resizable()
    {
        std::vector<QMdiSubWindow*> out;
        for (const char* name : {"main", "frmTrpM", "frmFpM", "frmFuelC", "frmDB"}) {
            if (QMdiSubWindow* sw = subWindow(QString::fromLatin1(name)); sw && sw->isVisible())
                out.push_back(sw);
            else
                found_ << QStringLiteral("%1: not on the screen to be looked at").arg(QString::fromLatin1(name));
        }
        return out;
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Language, TextFitTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "German"; });

// The windows as they open, tiled both ways and each maximised.
TEST_P(TextFitTest, WindowsOpenedTiledAndMaximised)
{
    startInLanguage();
    openSampleTimetable(true);
    ASSERT_TRUE(showMainTripManager());
    frmDB* db = nullptr;
    QWidget* info = nullptr;
    openDatabaseAndInfo(db, info);
    lookAtWindows(QStringLiteral("as opened"));
    chooseMenuItem(QStringLiteral("mnuFenstNeb"));
    lookAtWindows(QStringLiteral("side by side"));
    chooseMenuItem(QStringLiteral("mnufenstübei"));
    lookAtWindows(QStringLiteral("one above another"));
    for (QMdiSubWindow* sw : resizable()) {
        const QString name = sw->widget()->objectName();
        // (A tool window such as the database has no maximise button: no
        // user sees it maximised.)
        if (!sw->windowFlags().testFlag(Qt::WindowMaximizeButtonHint))
            continue;
        clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarMaxButton).center());
        ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); })) << name.toStdString();
        lookAtWindows(name + QStringLiteral(" maximised"));
        clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
        ASSERT_TRUE(waitUntil([sw] { return !sw->isMaximized(); })) << name.toStdString();
    }
    EXPECT_TRUE(found_.isEmpty()) << report();
}

// Five document windows, the trip being inserted beside the trip manager,
// tiled side by side and one above another: every title whole, every
// window in the area and none over another (more than one line fits
// them where one line cannot).
TEST_P(TextFitTest, FiveDocumentWindowsTiled)
{
    startInLanguage();
    openSampleTimetable(true);
    ASSERT_TRUE(showMainTripManager());
    const QString other = userFile(QStringLiteral("WESER.DAT"));
    writeTrip(other, {{"Weser", -8.0f, 53.9f}, {"Jade", -8.1f, 53.7f}, {"Bremerhaven", -8.55f, 53.55f}});
    static_cast<ScriptedInteraction&>(userInteraction()).push(other);
    ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuBearbEinfD")));
    ASSERT_TRUE(waitUntil([] { return insertTripHeader.count == 3 && isFormLoaded(QStringLiteral("insertTripManager")); }));
    for (const char* arrangement : {"mnuFenstNeb", "mnufenstübei"}) {
        const QString how = QString::fromUtf8(arrangement);
        chooseMenuItem(how);
        lookAtWindows(how);
        const QRect area(QPoint(0, 0), frame->mdiArea()->viewport()->size());
        std::vector<QMdiSubWindow*> docs;
        for (const char* name : {"main", "frmTrpM", "insertTripManager", "frmFpM", "frmFuelC"})
            if (QMdiSubWindow* sw = subWindow(QString::fromLatin1(name)); sw && sw->isVisible())
                docs.push_back(sw);
        EXPECT_EQ(docs.size(), 5U) << how.toStdString();
        for (size_t i = 0; i < docs.size(); ++i) {
            const QString name = how + QStringLiteral(", ") + docs[i]->widget()->objectName();
            if (!area.contains(docs[i]->geometry()))
                found_ << name + QStringLiteral(" runs out of the area");
            for (size_t j = i + 1; j < docs.size(); ++j)
                if (docs[i]->geometry().intersects(docs[j]->geometry()))
                    found_ << name + QStringLiteral(" lies over ") + docs[j]->widget()->objectName();
        }
    }
    EXPECT_TRUE(found_.isEmpty()) << report();
}

// Each window a user can resize, made as narrow as it goes by dragging its
// right edge to its left one.
TEST_P(TextFitTest, WindowsMadeNarrow)
{
    startInLanguage();
    openSampleTimetable(true);
    ASSERT_TRUE(showMainTripManager());
    frmDB* db = nullptr;
    QWidget* info = nullptr;
    openDatabaseAndInfo(db, info);
    chooseMenuItem(QStringLiteral("mnufenstStand"));
    for (QMdiSubWindow* sw : resizable()) {
        const QString name = sw->widget()->objectName();
        chooseMenuItem(QStringLiteral("mnufenstStand"));
        sw->raise();
        clickAt(sw, QPoint(sw->width() / 2, 6));
        // A window reaching past the area's right edge is narrowed from its
        // left one; a window already as narrow as it goes is judged so.
        // It is taken at a height where no tool window in front covers it.
        const QRect area(sw->mdiArea()->viewport()->mapToGlobal(QPoint(0, 0)), sw->mdiArea()->viewport()->size());
        const bool rightInView = area.contains(sw->mapToGlobal(QPoint(sw->width() - 2, sw->height() / 2)));
        const int edgeX = rightInView ? sw->width() - 2 : 1;
        int y = sw->height() / 2;
        for (int k = 1; k < 16; ++k) {
            const int at = sw->height() * k / 16;
            if (widgetUnder(sw->mapToGlobal(QPoint(edgeX, at))) == sw) {
                y = at;
                break;
            }
        }
        const bool narrowest = sw->width() <= std::max(sw->minimumWidth(), sw->minimumSizeHint().width());
        if (!narrowest && !dragRightEdgeLeft(sw, y, !rightInView)) {
            found_ << name + QStringLiteral(": its %1 edge dragged did not make it narrower (%2 px)")
                                 .arg(rightInView ? QStringLiteral("right") : QStringLiteral("left"))
                                 .arg(sw->width());
            continue;
        }
        letRun(200);
        lookAtWindows(name + QStringLiteral(" made narrow (") + QString::number(sw->width()) + QStringLiteral(" px)"));
    }
    EXPECT_TRUE(found_.isEmpty()) << report();
}

// The dialogs and messages of the menus, over the trip and a timetable.
TEST_P(TextFitTest, DialogsAndMessages)
{
    startInLanguage();
    openSampleTimetable(true);
    ASSERT_TRUE(showMainTripManager());
    auto looker = std::make_shared<ModalLooker>();
    // A new timetable is made as far as its properties: its defaults and
    // the build's questions answered so that it goes on.
    looker->goOn_ = [](QWidget* w) -> QPushButton* {
        if (auto* sets = qobject_cast<frmFpSets*>(w))
            return sets->cmdOK;
        if (auto* box = qobject_cast<frmAbf*>(w); box && w->windowTitle() == resText(1437))
            return box->cmdF[0];
        return nullptr;
    };
    looker->arm();
    // (The timetable is edited before a new one is made in its place.)
    const char* items[] = {"mnuFileEig",     "mnuFpEig",       "mnuFpProperties", "mnuFPbearb",         "mnuFpNeu",
                           "mnuBerechStart", "mnuBerechFuelC", "mnuExtraOpt",     "mnuExtraCal",
                           "mnuExtraSelectShip", "mnuKartOpt", "mnuHelpAbout"};
    for (const char* item : items) {
        // An item's state is the one its menu draws as it opens: one drawn
        // greyed is tried again with the timetable window in front, where
        // the timetable's items act; greyed there too, it is a fault.
        bool reached = chooseNestedItem(QString::fromLatin1(item));
        if (!reached && frame->action(QString::fromLatin1(item))) {
            chooseMenuItem(QStringLiteral("mnufenst3"));
            waitUntil([this] { return frame->activeDocumentName() == QLatin1String("frmFpM"); });
            reached = chooseNestedItem(QString::fromLatin1(item));
        }
        if (!reached)
            found_ << QString::fromLatin1(item) + QStringLiteral(": drawn greyed in its menu, its dialog not reached");
        EXPECT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; })) << item;
        letRun(100);
    }
    const QStringList seen = looker->seen();
    found_ << looker->faults();
    EXPECT_GE(seen.size(), 8) << seen.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(found_.isEmpty()) << report() << "\nlooked at: " << seen.join(QStringLiteral(" | ")).toStdString();
}

// The leg wizard on a leg whose sea part is longer than the leg: its hint
// box tells why it cannot calculate it, whole.
TEST_P(TextFitTest, LegWizardHint)
{
    startInLanguage();
    TimetableFileContent c = sampleTimetable(5);
    c.legs[2].seaDist = c.legs[2].legDist + 50;
    openTimetableFile(QStringLiteral("SEE.FPL"), c);
    auto looker = std::make_shared<ModalLooker>();
    auto done = std::make_shared<bool>(false);
    whenModal([](QWidget* w) { return qobject_cast<frmFP*>(w) != nullptr; },
              [this, done, looker](QWidget* w) {
                  auto* d = static_cast<frmFP*>(w);
                  waitUntil([d] { return viewableOnServer(d); }, 10000);
                  clickAt(d->cmdB, d->cmdB->rect().center());
                  waitUntil([d] { return d->lblH->text() == resText(2229); }, 10000);
                  letRun(200);
                  EXPECT_EQ(d->lblH->text(), resText(2229));
                  for (const QString& f : unwholeTexts(d))
                      found_ << QStringLiteral("leg wizard: ") + f;
                  *done = true;
                  // Closed with Escape; its question whether to drop the
                  // leg's changes answered Ja.
                  looker->leave(d);
                  looker->arm();
                  pressKey(QStringLiteral("Escape"));
              });
    chooseMenuItem(QStringLiteral("mnuFPbearb"));
    ASSERT_TRUE(waitUntil([done] { return *done && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_TRUE(found_.isEmpty()) << report();
}
