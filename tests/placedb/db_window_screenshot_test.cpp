// Pictures of the database window's five tabs, German and English, at its
// design size and widened, for looking at. Runs only when CRV_SHOT_DIR
// names a folder to write them to.
#include "db_window_support.h"

#include <QApplication>
#include <QTabWidget>

using namespace crv;
using namespace dbtest;

TEST_F(DbWindowTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "CRV_SHOT_DIR not set";
    placeDatabaseHooks().setNewGeoN = [](const QString&, int) {
        return std::vector<GeoNameRow>{{QStringLiteral("Nordsee"), 1}, {QStringLiteral("Ostsee"), 2}};
    };
    unitSettings.dbListOption = -1;
    frmDB& w = open();
    w.show();
    for (int offset : {0, 3000}) {
        languageOffset = offset;
        w.DBneu(-1);
        const QString lang = offset ? QStringLiteral("en") : QStringLiteral("de");
        for (const auto& [label, width] : {std::pair{"design", 665}, std::pair{"wide", 1100}}) {
            w.resize(width, label == std::string("design") ? 216 : 420);
            for (int t = 0; t < frmDB::tabCount; ++t) {
                w.setCurrentTab(t);
                if (t == 4) {
                    w.searchBox(4)->setText(QStringLiteral("see"));
                    w.searchKeyUp(4, Qt::Key_Return, Qt::NoModifier);
                }
                QApplication::processEvents();
                w.grab().save(QDir(dir).filePath(QStringLiteral("db_%1_%2_tab%3.png").arg(lang, label).arg(t)));
            }
        }
    }
}
