// The trip manager's column chooser: its texts with the display units in
// both languages, the widths OK writes, the name column's setting, and the
// three ways out that change nothing.
#include "dialogs/ui/frmCols.h"

#include "core/module1.h"
#include "core/settings_state.h"
#include "core/strings.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// The chooser works straight on the widths array through a pointer; it offers the first 16 of the
// 31 columns.
class FrmColsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        unitSettings.distUnit = QStringLiteral("sm");
        unitSettings.speedUnit = QStringLiteral("kn");
        unitSettings.fuelUnit = QStringLiteral("t");
        // Each shown column gets a width of its own, 500 to 507, so a value that lands in the
        // wrong place can be told.
        widths.fill(0);
        // Columns 0 to 7 shown (column 3 one pixel wide: hidden), 8 to 15 not.
        for (int i = 0; i < 8; ++i)
            widths[size_t(i)] = int16_t(500 + i);
        // Must follow the loop, which gave column 3 the width 503. 15 still counts as hidden, 16
        // is the first width that counts as shown.
        widths[3] = 15;
        widths[4] = 16;   // narrow but shown
    }
    // Runs even when an ASSERT ends a test early, so the global language does not leak into the
    // next one.
    void TearDown() override { languageOffset = 0; }

    std::array<int16_t, 31> widths{};
};

}  // namespace

TEST_F(FrmColsTest, TextsCarryTheUnitsInBothLanguages)
{
    QStringList de = columnChooserTexts();
    ASSERT_EQ(de.size(), 16);
    EXPECT_EQ(de[0], "Wegpunkt Nummer");
    EXPECT_EQ(de[4], "Distanz in  (sm)");
    EXPECT_EQ(de[6], "Geschwindigkeit in  (kn)");
    EXPECT_EQ(de[7], "Brennstoffverbrauch in M/E (t/sm)");
    EXPECT_EQ(de[10], "Brennstoffverbrauch in A/E (t)");
    EXPECT_EQ(de[13], "Brennstoffverbrauch in  Hafen (t)");
    EXPECT_EQ(de[15], "Zeitverschiebung zu UT (h)");
    languageOffset = 3000;
    // Texts are built on each call from the current units, so only a new call sees km. Entry 7,
    // fuel per distance, changes with it; 8 and 14 hold the fuel unit alone.
    unitSettings.distUnit = QStringLiteral("km");
    const QStringList en = columnChooserTexts();
    EXPECT_EQ(en[7], "Specific Fuel Consumption in M/E (t/km)");
    EXPECT_EQ(en[8], "Fuel Consumption in M/E (t)");
    EXPECT_EQ(en[14], "Fuel-Bunker in  (t)");
}

TEST_F(FrmColsTest, OkWritesDefaultsForNewColumnsAndZeroForUnchecked)
{
    // Set to true so that the check after the constructor proves that the constructor clears it.
    actionCancelled = true;
    frmCols d(widths.data(), true);
    EXPECT_FALSE(actionCancelled);
    EXPECT_EQ(d.windowTitle(), "Spalten-Auswahl");
    EXPECT_EQ(d.lstC->currentRow(), 0);
    EXPECT_TRUE(d.chkWPNF->isChecked());
    EXPECT_EQ(d.lstC->item(3)->checkState(), Qt::Unchecked);   // one pixel counts as hidden
    EXPECT_EQ(d.lstC->item(4)->checkState(), Qt::Checked);
    d.lstC->item(3)->setCheckState(Qt::Checked);    // hidden -> its default
    d.lstC->item(12)->setCheckState(Qt::Checked);
    d.lstC->item(1)->setCheckState(Qt::Unchecked);  // shown -> 0
    d.chkWPNF->setChecked(false);
    d.cmdOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(actionCancelled);
    // The chooser's own default for the column, not the 15 it had.
    EXPECT_EQ(widths[3], 876);
    EXPECT_EQ(widths[12], 732);
    EXPECT_EQ(widths[1], 0);
    EXPECT_EQ(widths[4], 16);     // a shown column keeps its width, however narrow
    EXPECT_EQ(widths[0], 500);
    EXPECT_EQ(widths[16], 0);     // beyond the chooser's columns nothing changes
    EXPECT_EQ(d.nameFixed(), false);
}

TEST_F(FrmColsTest, NoneCheckedAndNoTripManager)
{
    frmCols d(widths.data(), std::nullopt);
    EXPECT_FALSE(d.chkWPNF->isChecked());
    for (int i = 0; i < 16; ++i)
        d.lstC->item(i)->setCheckState(Qt::Unchecked);
    // Without a setting given to the constructor the box has no effect: checking it still leaves
    // nameFixed empty.
    d.chkWPNF->setChecked(true);
    d.cmdOK->click();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(widths[size_t(i)], 0) << i;
    EXPECT_EQ(d.nameFixed(), std::nullopt);   // no fixed columns to set
}

TEST_F(FrmColsTest, CancelEscapeAndTheCloseBoxChangeNothing)
{
    const auto before = widths;
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        actionCancelled = false;
        frmCols d(widths.data(), false);
        // Shown and exposed so that Escape reaches a live window and isVisible below can tell that
        // it closed.
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // Everything is changed first; leaving an untouched dialog would prove nothing about
        // discarding.
        for (int i = 0; i < 16; ++i)
            d.lstC->item(i)->setCheckState(Qt::Unchecked);
        d.chkWPNF->setChecked(true);
        if (way == 0)
            d.cmdAbbrechen->click();
        else if (way == 1)
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            d.close();
        EXPECT_TRUE(actionCancelled);
        EXPECT_EQ(widths, before);
        // The value given to the constructor, though the box is now checked.
        EXPECT_EQ(d.nameFixed(), false);
        EXPECT_FALSE(d.isVisible());
    }
}

TEST_F(FrmColsTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    QDir().mkpath(dir);
    for (int lang : {0, 3000}) {
        // Set before the dialog is built, since its texts are made for the language of that
        // moment.
        languageOffset = lang;
        frmCols d(widths.data(), true);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.grab().save(QDir(dir).filePath(lang ? QStringLiteral("column_chooser_en.png") : QStringLiteral("column_chooser_de.png")));
    }
}
