// The delivered numbered text settings, read back through the program's
// own reader.
#include "data_folder.h"

#include "core/def_txt.h"
#include "core/program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

// The size is a 42-byte head holding the short entries, then 22 entries of 500 bytes for numbers
// 20 to 41, 11042 bytes in all. Number 42 is thus the first past the end and reads as empty.
TEST(GeneratedSettings, DeliveredNumberedTextSettings)
{
    const QString file = crvtest::dataFile(QStringLiteral("DefTxt.fil"));
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(QFileInfo(file).size(), 2 + 20 * 2 + 22 * 500);
    QDir home = QFileInfo(file).dir();
    // getDefTxt works from the program folder, so that is set to the parent of the folder holding
    // the file.
    home.cdUp();
    crv::setProgramFolder(home.path());
    using crv::DefTxtEntry;
    EXPECT_EQ(crv::getDefTxt(DefTxtEntry::CalcLayout), QStringLiteral("1"));
    EXPECT_EQ(crv::getDefTxt(DefTxtEntry::CheckShipType), QStringLiteral("0"));
    EXPECT_EQ(crv::getDefTxt(DefTxtEntry::MapOrientation), QStringLiteral("2"));
    EXPECT_EQ(crv::getDefTxt(DefTxtEntry::NameAfterGeoName), QString());
    EXPECT_EQ(crv::getDefTxt(DefTxtEntry::TripFolder), QString());
    EXPECT_EQ(crv::getDefTxt(DefTxtEntry::WaypointName), QStringLiteral("Neuer Wegpunkt"));
    EXPECT_EQ(crv::getDefTxt(DefTxtEntry::NoonPositionName), QStringLiteral("Mittags-Position"));
    EXPECT_EQ(crv::getDefTxt(42), QString());
    // The program folder is shared by the whole process; clearing it keeps later tests from
    // reading here.
    crv::setProgramFolder({});
}
