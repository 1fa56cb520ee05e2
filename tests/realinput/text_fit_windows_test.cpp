// Texts whole in their places (text_fit.h), in German and in English, in
// the windows reached in more than one step:
// - the trip manager of a trip being inserted (Bearbeiten > Einfügen aus >
//   Datei) beside the trip's own, as it opens, in each arrangement of the
//   Fenster menu, maximised and dragged as narrow as it goes;
// - the dialogs and windows of the menus that a text-fit case does not
//   bring up otherwise, and the program's file and print dialogs, each
//   looked at as it comes up.
#include "text_fit_fixture.h"
#include "text_fit_modal.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "frame/ui/MDI1.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStyle>

#include <initializer_list>
#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class TextFitWindowsTest : public TextFitFixture {
protected:
    // Each menu item chosen in turn where it is offered; every window it
    // brings up looked at and closed (text_fit_modal.h). A fault names the
    // windows looked at and the items not offered.
    void lookThroughMenuItems(std::initializer_list<const char*> items)
    {
        auto looker = std::make_shared<ModalLooker>();
        looker->arm();
        QStringList notOffered;
        for (const char* item : items) {
            // A menu sets its items' state as it opens: a greyed one is
            // found as it is clicked.
            if (!chooseNestedItem(QString::fromLatin1(item)))
                notOffered << QString::fromLatin1(item);
            EXPECT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; })) << item;
            letRun(100);
        }
        const QStringList seen = looker->seen();
        for (const QString& f : looker->faults())
            found_ << f + QStringLiteral(" (windows looked at: ") + seen.join(QStringLiteral(" | ")) +
                          QStringLiteral("; items not offered: ") + notOffered.join(QLatin1Char(' ')) + QLatin1Char(')');
    }

    static ScriptedInteraction& scripted() { return static_cast<ScriptedInteraction&>(userInteraction()); }

    // The Nordsee trip with its trip manager shown.
    void startWithTrip()
    {
        startWithNordsee();
        ASSERT_TRUE(showMainTripManager());
    }

    // The trip manager of the trip inserted from a file, brought up as a
    // user brings it up.
    QMdiSubWindow* insertFromFile()
    {
        const QString other = userFile(QStringLiteral("WESER.DAT"));
        writeTrip(other, {{"Bremerhaven", -8.55f, 53.55f, DestinationPoint},
                          {"Roter Sand", -8.08f, 53.85f},
                          {"Wilhelmshaven", -8.15f, 53.6f, DestinationPoint}});
        scripted().push(other);
        EXPECT_TRUE(chooseNestedItem(QStringLiteral("mnuBearbEinfD")));
        const QString name = frmTrpM::windowName(TripGridRole::InsertFromTrip);
        EXPECT_TRUE(waitUntil([this, name] {
            return frame->activeDocumentName() == name && !QApplication::activeModalWidget();
        }));
        letRun(200);
        return frame->subWindowOf(name);
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Language, TextFitWindowsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "German"; });

TEST_P(TextFitWindowsTest, TheInsertTripManagerOpenedArrangedMaximisedAndNarrow)
{
    startWithTrip();
    QMdiSubWindow* sw = insertFromFile();
    ASSERT_TRUE(sw && sw->isVisible());
    lookAtDocuments(QStringLiteral("as opened"));
    for (const char* arrangement : {"mnufenstStand", "mnuFenstÜbla", "mnuFenstNeb", "mnufenstübei"}) {
        chooseMenuItem(QString::fromUtf8(arrangement));
        lookAtDocuments(QString::fromUtf8(arrangement));
    }

    // Maximised from where the last arrangement put it.
    clickAt(sw, titleBarButton(sw, QStyle::SC_TitleBarMaxButton).center());
    ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); }));
    lookAtDocuments(QStringLiteral("maximised"));
    clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
    ASSERT_TRUE(waitUntil([sw] { return !sw->isMaximized(); }));

    // In the standard arrangement its right edge dragged to its left one,
    // below the info window: as narrow as it goes.
    chooseMenuItem(QStringLiteral("mnufenstStand"));
    QRect last;
    int still = 0;
    ASSERT_TRUE(waitUntil([sw, &last, &still] {
        still = sw->geometry() == last ? still + 1 : 0;
        last = sw->geometry();
        return still >= 5;
    }));
    clickAt(sw, QPoint(sw->width() / 3, 6));
    ASSERT_TRUE(dragRightEdgeLeft(sw, sw->height() * 3 / 4));
    lookAtDocuments(QStringLiteral("made narrow (") + QString::number(sw->width()) + QStringLiteral(" px)"));
    EXPECT_TRUE(found_.isEmpty()) << report();
}

// The dialogs and windows of the menus over the trip that no other text-fit
// case brings up, each looked at as it comes up and closed as a user
// closes it.
TEST_P(TextFitWindowsTest, TheOtherDialogsOfTheMenus)
{
    startWithTrip();
    lookThroughMenuItems({"mnuViewWaypOpt", "mnuBerechDist", "mnuExtraTmC", "mnuHelpIndex", "mnuHelpShortInstruction"});
    EXPECT_TRUE(found_.isEmpty()) << report();
}

// The program's file and print dialogs, as its menus open them.
TEST_P(TextFitWindowsTest, TheFileAndPrintDialogs)
{
    startWithTrip();
    openSampleTimetable(true);
    setUserInteraction(std::make_unique<RealDialogsInteraction>());
    // The timetable's commands first, while its window is the active one.
    lookThroughMenuItems({"mnuFPprint", "mnuFpToExcel", "mnuFpFuelCtoExcel", "mnuFpOpen", "mnuFPsaveas",
                          "mnuFileTrpOpen", "mnuFileTrpsaveas", "mnuExtraMakeBitmap", "mnuFilePrint", "mnuKartPrint"});
    EXPECT_TRUE(found_.isEmpty()) << report();
}
