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

    // Karte > Drucken, the map's printer settings confirmed first.
    void printMap()
    {
        whenModal([](QWidget* w) { return qobject_cast<frmOption*>(w) != nullptr; },
                  [](QWidget* w) {
                      QPushButton* b = static_cast<frmOption*>(w)->cmdUeber;
                      clickAt(b, b->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuKartPrint"));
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
        {"map", "mnuFenstK", QStringLiteral("main"), [this] { printMap(); }},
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

namespace {

// The same on a laptop's screen (the frame maximised, as the program
// starts) and on a large one.
class MaximiseAfterPrintOnScreenTest : public MaximiseAfterPrintTest, public ::testing::WithParamInterface<ScreenCase> {};

}  // namespace

// The hand goes on to the window's maximise button while the print dialog
// is still up (over the dialog where it covers the button, or on the frame
// while the dialog holds the input), and rests there: the dialog is closed
// with Enter, or with a click on its print button from which the hand goes
// on at once. Printed, one press and release of the resting pointer
// maximises the window, from each window that prints (the waypoint list,
// the timetable's table and calendar, the fuel table, the map), side by
// side, one below the other and cascaded. The window took the press for the part it
// last saw the pointer over, which was none: the first click did nothing.
TEST_P(MaximiseAfterPrintOnScreenTest, TheFirstClickMaximisesWhereThePointerCameToRestDuringThePrintDialog)
{
    if (ranOnItsOwnScreen(GetParam().size))
        return;
    ASSERT_NO_FATAL_FAILURE(startWithFittingTimetable(startScreenSize().height() < 900));
    ASSERT_TRUE(waitUntil([this] { return frame->childWindow(QStringLiteral("frmFuelC")) != nullptr; }));
    ASSERT_NE(showMainTripManager(), nullptr);
    const QString tripManager = frmTrpM::windowName(TripGridRole::MainTrip);
    const struct Case {
        const char* name;
        const char* windowItem;   // the Fenster item of the window printed from
        QString window;
        std::function<void()> print;
    } cases[] = {
        {"waypoint list", "mnuFenst1", tripManager, [this] { clickToolbar(8); }},
        {"timetable", "mnufenst3", QStringLiteral("frmFpM"),
         [this] {
             chooseNestedItem(QStringLiteral("mnuFpViewTab"));
             clickToolbar(8);
         }},
        {"timetable's calendar", "mnufenst3", QStringLiteral("frmFpM"),
         [this] {
             chooseNestedItem(QStringLiteral("mnuFpViewGraf"));
             clickToolbar(8);
         }},
        {"fuel table", "mnuFenst4", QStringLiteral("frmFuelC"), [this] { clickToolbar(8); }},
        {"map", "mnuFenstK", QStringLiteral("main"), [this] { printMap(); }},
    };
    const struct Arrangement {
        const char* name;
        const char* item;
    } arrangements[] = {{"side by side", "mnuFenstNeb"}, {"one below the other", "mnufenst\u00fcbei"},
                        {"cascaded", "mnuFenst\u00dcbla"}};
    enum class Hand { EnterWhileResting, ClickAndGoOn };
    int printed = 0;
    for (const Arrangement& a : arrangements)
        for (const Hand hand : {Hand::EnterWhileResting, Hand::ClickAndGoOn})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + ", " + a.name
                             + (hand == Hand::EnterWhileResting ? ", Enter with the pointer resting on the button"
                                                                : ", a click on print and on at once"));
                chooseMenuItem(QString::fromUtf8(a.item));
                letRun(300);
                QMdiSubWindow* sw = frame->subWindowOf(c.window);
                ASSERT_NE(sw, nullptr);
                ASSERT_NO_FATAL_FAILURE(toFront(c.windowItem, c.window));
                ASSERT_NO_FATAL_FAILURE(showNormal(sw));
                ASSERT_NO_FATAL_FAILURE(toFront(c.windowItem, c.window));
                const QRect max = titleBarButton(sw, QStyle::SC_TitleBarMaxButton);
                ASSERT_FALSE(max.isEmpty());
                const QPoint button = sw->mapToGlobal(max.center());
                // The title bar's buttons as the screen shows them before.
                const QRect buttonsOnScreen(sw->mapToGlobal(max.topLeft()) - QPoint(2 * max.width(), 0),
                                            QSize(3 * max.width(), max.height()));
                const QImage before = screenShotOf(buttonsOnScreen);
                const QString pdf = userFile(QStringLiteral("printed%1.pdf").arg(++printed));
                whenModal([](QWidget* w) { return qobject_cast<QPrintDialog*>(w) != nullptr; },
                          [pdf, hand, button](QWidget* w) {
                              auto* file = w->findChild<QLineEdit*>(QStringLiteral("filename"));
                              if (file && file->isVisible() && file->isEnabled())
                                  typeOver(file, pdf);
                              for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i)
                                  pressKey(QStringLiteral("Escape"));
                              if (hand == Hand::EnterWhileResting) {
                                  pointerTo(nullptr, button);
                                  pressKey(QStringLiteral("Return"));
                              } else {
                                  auto* box = w->findChild<QDialogButtonBox*>();
                                  QPushButton* print = box ? box->button(QDialogButtonBox::Ok) : nullptr;
                                  ASSERT_NE(print, nullptr);
                                  clickAndMoveOn(print, print->rect().center(), button);
                              }
                          });
                c.print();
                ASSERT_TRUE(waitUntil([pdf] { return QFile::exists(pdf) && !QApplication::activeModalWidget(); }))
                    << "printed into " << pdf.toStdString();
                // The hand clicks where it rests.
                buttonDown(1);
                buttonUp(1);
                EXPECT_TRUE(waitUntil([sw] { return sw->isMaximized(); }, 5000))
                    << "the first click on the maximise button after the print";
                // Maximised, the window's title bar is gone from the screen:
                // its contents stand where its buttons were.
                if (sw->isMaximized()) {
                    EXPECT_NE(screenShotOf(buttonsOnScreen), before) << "the title bar's buttons still shown";
                }
                if (!sw->isMaximized()) {
                    clickAt(nullptr, button);
                    ASSERT_TRUE(waitUntil([sw] { return sw->isMaximized(); })) << "maximised by a second click";
                }
                ASSERT_NO_FATAL_FAILURE(showNormal(sw));
            }
}

INSTANTIATE_TEST_SUITE_P(Screen, MaximiseAfterPrintOnScreenTest, ::testing::ValuesIn(laptopAndLargeScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });
