// The options dialog's apply through the program's own menu: what it writes
// into the settings file and the small map's world picture.
#include "frame_fixture.h"

#include "core/def_txt.h"
#include "core/file_io.h"
#include "core/module1.h"
#include "core/settings_state.h"
#include "settings/config_file.h"
#include "settings/printer_file.h"
#include "settings/settings_files.h"
#include "settings/ui/frmOption.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTimer>

using namespace crv;
using crvtest::FrameTest;
using crvtest::script;

namespace {

// Runs `act` on the options dialog once the menu item has opened it.
void onOptionsDialog(const std::function<void(frmOption&)>& act)
{
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<frmOption*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        act(*d);
        // A dialog the action left open is closed, so that the test goes on.
        if (d->isVisible()) {
            ADD_FAILURE() << "the options dialog stayed open";
            d->cmdZurueck->click();
        }
    });
}

ConfigSettings readSettings(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    ConfigSettings s;
    decodeConfig(f.readAll(), s);
    return s;
}

// The settings files the options dialog reads besides the settings: the
// numbered texts and one printer profile.
void writeOptionsFiles(const QString& home)
{
    writeDefTxtFile(home + QStringLiteral("/files/DefTxt.fil"), std::vector<QString>(42));
    PrinterProfile laser;
    laser.name = QStringLiteral("Laser");
    laser.style = printMapStyle;
    writePrinterFile(home + QStringLiteral("/files/printers.fil"), {laser});
}

QColor colourOf(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

// "Große Symbole" and Apply: the settings file holds the large icons at
// once, not only after a normal exit; and the toolbar shows them.
TEST_F(FrameTest, TheApplyWritesTheChosenToolbarIconSize)
{
    MDI1& f = start();
    writeOptionsFiles(home.path());
    script().clear();
    for (const bool large : {true, false}) {
        SCOPED_TRACE(large ? "large" : "small");
        onOptionsDialog([large](frmOption& d) {
            d.chkTlbm->setChecked(large);
            d.cmdUeber->click();
        });
        f.runMenuItem(QStringLiteral("mnuExtraOpt"));
        EXPECT_EQ(readSettings(homeFile("config.fil")).toolbarIconSize.trimmed(),
                  large ? QStringLiteral("G") : QString());
        EXPECT_EQ(f.tags.largeToolbarImages, large);
    }
    EXPECT_EQ(script().unanswered(), 0);
}

// "Standard" restores a style whose sea, land and coast colours differ from
// the present ones: the small map's world picture is drawn anew in them and
// stored, so it shows them after a restart too.
TEST_F(FrameTest, RestoringTheStandardRenewsTheSmallMapsColours)
{
    MDI1& f = start();
    writeOptionsFiles(home.path());
    ConfigSettings standard;
    putSharedSettings(standard);
    standard.screenMapStyle.seaColor = 0x00C000;   // green sea
    standard.screenMapStyle.landColor = 0x0000C0;  // red land
    standard.screenMapStyle.coastColor = 0x000000;
    ASSERT_NE(standard.screenMapStyle.seaColor, screenMapStyle.seaColor);
    writeFileSafely(homeFile("TD_stnd.fil"), encodeConfig(standard));
    const QString picture = homeFile("files/litmap.bmp");
    const QImage before(picture);
    ASSERT_FALSE(before.isNull());

    script().clear();
    script().push(0);  // Ja: restore the standard
    onOptionsDialog([](frmOption& d) { d.Command1->click(); });
    f.runMenuItem(QStringLiteral("mnuExtraOpt"));

    EXPECT_EQ(screenMapStyle.seaColor, 0x00C000u);
    const QImage after(picture);
    ASSERT_FALSE(after.isNull());
    // The world picture without outlines is sea throughout.
    EXPECT_EQ(after.pixelColor(after.width() / 2, after.height() / 2), colourOf(0x00C000));
    EXPECT_NE(after.pixelColor(after.width() / 2, after.height() / 2),
              before.pixelColor(before.width() / 2, before.height() / 2));
    EXPECT_EQ(script().unanswered(), 0);
}
