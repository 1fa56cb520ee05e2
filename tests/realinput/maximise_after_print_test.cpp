// After a print through the print dialog, the first click on a window's
// maximise button maximises it: from each window that prints (the
// waypoint list over the trip manager, by its menu item and by the
// toolbar, the timetable, the fuel table, the map), with the windows side
// by side, the window printed from, another document window and the frame
// are each maximised by one click on their title bar's button, and so is
// the window printed from while it was maximised, once restored.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/geo/great_circle.h"
#include "settings/ui/frmOption.h"
#include "tripmanager/ui/frmTrpM.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class MaximiseAfterPrintTest : public SampleTimetableTest {
protected:
    void SetUp() override
    {
        SampleTimetableTest::SetUp();
        setUserInteraction(std::make_unique<RealPrintDialogInteraction>());
    }

    // A window of the frame in front, as its Fenster item brings it.
    void toFront(const char* item, const QString& window)
    {
        chooseMenuItem(QString::fromLatin1(item));
        ASSERT_TRUE(waitUntil([this, window] { return frame->activeDocumentName() == window; })) << item;
    }

    // The sub-window shown normal, as its title bar's restore button (or
    // the frame's menu bar's, for a maximised one) makes it.
    void showNormal(QMdiSubWindow* sw)
    {
        if (!sw->isMaximized())
            return;
        clickMaximisedWindowButton(QStyle::SC_MdiNormalButton);
        ASSERT_TRUE(waitUntil([sw] { return !sw->isMaximized(); })) << "restored";
        letRun(200);
    }

    // One click on the sub-window's maximise button; whether it was
    // maximised by it.
    bool maximisedByOneClick(QMdiSubWindow* sw)
    {
        const QRect max = titleBarButton(sw, QStyle::SC_TitleBarMaxButton);
        EXPECT_FALSE(max.isEmpty());
        clickAt(sw, max.center());
        return waitUntil([sw] { return sw->isMaximized(); }, 5000);
    }

    // `command` answered in the print dialog with the PDF file typed into
    // its output box and its print button; returns once the file stands.
    void printWith(const std::function<void()>& command, const QString& pdf)
    {
        whenModal([](QWidget* w) { return qobject_cast<QPrintDialog*>(w) != nullptr; }, printIntoTypedFile(pdf));
        command();
        ASSERT_TRUE(waitUntil([pdf] { return QFile::exists(pdf) && !QApplication::activeModalWidget(); }))
            << "printed into " << pdf.toStdString();
        letRun(300);
    }
};

}  // namespace

TEST_F(MaximiseAfterPrintTest, TheFirstClickOnMaximiseMaximisesAfterEachPrint)
{
    ASSERT_NO_FATAL_FAILURE(startWithFittingTimetable());
    ASSERT_TRUE(waitUntil([this] { return frame->childWindow(QStringLiteral("frmFuelC")) != nullptr; }));
    ASSERT_NE(showMainTripManager(), nullptr);
    const QString tripManager = frmTrpM::windowName(TripGridRole::MainTrip);

    const struct Case {
        const char* name;
        const char* windowItem;   // the Fenster item of the window printed from
        QString window;
        std::function<void()> print;
    } cases[] = {
        {"waypoint list", "mnuFenst1", tripManager, [this] { chooseMenuItem(QStringLiteral("mnuFilePrint")); }},
        {"waypoint list by the toolbar", "mnuFenst1", tripManager, [this] { clickToolbar(8); }},
        {"timetable", "mnufenst3", QStringLiteral("frmFpM"), [this] { clickToolbar(8); }},
        {"fuel table", "mnuFenst4", QStringLiteral("frmFuelC"), [this] { clickToolbar(8); }},
        {"map", "mnuFenstK", QStringLiteral("main"),
         [this] {
             // The map's printer settings are confirmed first.
             whenModal([](QWidget* w) { return qobject_cast<frmOption*>(w) != nullptr; },
                       [](QWidget* w) {
                           QPushButton* b = static_cast<frmOption*>(w)->cmdUeber;
                           clickAt(b, b->rect().center());
                       });
             chooseMenuItem(QStringLiteral("mnuKartPrint"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The windows side by side, as Fenster > Nebeneinander sets them.
        chooseMenuItem(QStringLiteral("mnuFenstNeb"));
        letRun(300);
        QMdiSubWindow* sw = frame->subWindowOf(c.window);
        ASSERT_NE(sw, nullptr);
        ASSERT_NO_FATAL_FAILURE(toFront(c.windowItem, c.window));
        ASSERT_NO_FATAL_FAILURE(showNormal(sw));
        ASSERT_NO_FATAL_FAILURE(toFront(c.windowItem, c.window));
        const QString pdf = userFile(QString::fromLatin1(c.name).replace(u' ', u'_') + QStringLiteral(".pdf"));
        ASSERT_NO_FATAL_FAILURE(printWith(c.print, pdf));
        EXPECT_TRUE(maximisedByOneClick(sw)) << "the first click on the maximise button of " << c.name;
        ASSERT_NO_FATAL_FAILURE(showNormal(sw));
        // Printed again, the frame's own maximise button, which the window
        // manager draws.
        ASSERT_NO_FATAL_FAILURE(toFront(c.windowItem, c.window));
        QFile::remove(pdf);
        ASSERT_NO_FATAL_FAILURE(printWith(c.print, pdf));
        const QRect frameMax = frameButton(frame, FrameButton::Maximise);
        ASSERT_FALSE(frameMax.isEmpty());
        clickAt(nullptr, frameMax.center());
        EXPECT_TRUE(waitUntil([this] { return frame->isMaximized(); }, 5000))
            << "the first click on the frame's maximise button after the print of the " << c.name;
        if (frame->isMaximized()) {
            clickAt(nullptr, frameButton(frame, FrameButton::Maximise).center());
            ASSERT_TRUE(waitUntil([this] { return !frame->isMaximized(); }));
            letRun(300);
        }
        // Printed again, another window's maximise button.
        {
            QMdiSubWindow* other = frame->subWindowOf(c.window == QLatin1String("frmFpM") ? tripManager : QStringLiteral("frmFpM"));
            ASSERT_NO_FATAL_FAILURE(toFront(c.windowItem, c.window));
            QFile::remove(pdf);
            ASSERT_NO_FATAL_FAILURE(printWith(c.print, pdf));
            ASSERT_NO_FATAL_FAILURE(showNormal(other));
            EXPECT_TRUE(maximisedByOneClick(other)) << "another window after the print of the " << c.name;
            ASSERT_NO_FATAL_FAILURE(showNormal(other));
        }
        // Printed from the window maximised, then restored: one click
        // maximises it again.
        ASSERT_TRUE(maximisedByOneClick(sw));
        ASSERT_NO_FATAL_FAILURE(toFront(c.windowItem, c.window));
        QFile::remove(pdf);
        ASSERT_NO_FATAL_FAILURE(printWith(c.print, pdf));
        ASSERT_NO_FATAL_FAILURE(showNormal(sw));
        EXPECT_TRUE(maximisedByOneClick(sw)) << "maximised, printed, restored: " << c.name;
        ASSERT_NO_FATAL_FAILURE(showNormal(sw));
    }
}
