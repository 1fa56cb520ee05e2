// A small program folder for the database window's tests: a country table,
// the three route folders with a few route files, and places in memory.
#pragma once

#include "core/def_txt.h"
#include "core/file_command_state.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/record_codec.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "placedb/place_collation.h"
#include "placedb/place_database_state.h"
#include "placedb/place_hooks.h"
#include "placedb/place_list_state.h"
#include "placedb/ui/frmDB.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace dbtest {

// Creates the parent folders first, since QFile::open does not, and replaces a file already there;
// a test can thus overwrite one that SetUp wrote. A failed ASSERT_TRUE returns from this helper
// only, so the calling test runs on with the failure recorded.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds just the head of a route file. The count goes into the last line, "3,1" for 3, but no
// waypoint lines follow, so a test that inserts such a route leaves the trip as it was. Text
// passes through Latin-1, which has no room for characters beyond it.
inline QByteArray routeText(const QString& title, const QString& description, int count)
{
    QByteArray b = "MERIDIANSCRIBER v40\r\n" + title.toLatin1() + "\r\n" + description.toLatin1() +
                   "\r\nTimeTableFile:,UNIT,sm,kn,t,0.9\r\n" + QByteArray::number(count) + ",1\r\n";
    return b;
}

class DbWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        crv::setProgramFolder(home.path());
        // The program compares as the German locale does.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        crv::languageOffset = 0;
        crv::portDatabaseMode = -1;
        crv::unitSettings.dbListOption = 0;
        // Comes after the change of the default locale, here as in TearDown, so that sorting does
        // not go on with a collator set up under the previous one.
        crv::resetPlaceCollator();
        crv::RecordWriter c;
        // The highest index, not the number of countries: 3 stands for the four records 0 to 3
        // written below, each as English name, German name and code.
        c.int16(3);
        for (auto [en, de, code] : {std::tuple{"Germany", "Deutschland", "D"}, {"Denmark", "Dänemark", "DK"},
                                    {"France", "Frankreich", "F"}, {"Zanzibar", "Sansibar", "ZZ"}}) {
            c.text(QString::fromUtf8(en));
            c.text(QString::fromUtf8(de));
            c.text(QString::fromUtf8(code));
        }
        writeFile(home.filePath(QStringLiteral("files/countryCON.fil")), c.data());
        std::vector<QString> entries(45);
        entries[24] = home.filePath(QStringLiteral("approaches"));
        entries[25] = home.filePath(QStringLiteral("passages"));
        // Named here but never created, so the tab for this folder has an empty list while its
        // caption can still show the path.
        entries[26] = home.filePath(QStringLiteral("others"));
        entries[40] = QStringLiteral("Wegpunkt");
        crv::writeDefTxtFile(crv::defTxtPath(), entries);
        writeFile(home.filePath(QStringLiteral("approaches/elbe.dat")), routeText("Elbe", "EA Elbe both ways", 3));
        writeFile(home.filePath(QStringLiteral("approaches/weser.dat")), routeText("Weser", "E  Weser in", 2));
        // The capital extension is deliberate test data: this route must be listed beside the two
        // .dat files.
        writeFile(home.filePath(QStringLiteral("passages/kiel.DAT")), routeText("Kiel Canal", "C  NOK", 4));
        writeFile(home.filePath(QStringLiteral("passages/sund.dat")), routeText("Sund", "P  Oeresund", 2));
        writeFile(home.filePath(QStringLiteral("passages/belt.dat")), routeText("Belt", "P  Great Belt", 2));
        // Unsorted, so that a list in name order proves the sort. Kiel's small "d" must still
        // match Deutschland in the country filter.
        setPlaces({{"Hamburg", "D", 1}, {"Bremen", "D", 1}, {"Kiel", "d", 1}, {"Aarhus", "DK", 1},
                   {"Brest", "F", 1}, {"Hambach", "D", 2}, {"Esbjerg", "DK", 1}, {"Zanzibar City", "ZZ", 3},
                   {"Boulogne", "F", 1}, {"Hamm", "D", 1}});
        // Entries count from 1, so two places need three slots. Wedel's parentIndex 1 points to
        // Altona and gives the row "Wedel  (Altona)".
        crv::listPlaces.assign(3, crv::PlaceListRecord{});
        crv::listPlaceCount = 2;
        crv::listPlaces[1].city = QStringLiteral("Altona");
        crv::listPlaces[1].country = QStringLiteral("Deutschland");
        crv::listPlaces[2].city = QStringLiteral("Wedel");
        crv::listPlaces[2].country = QStringLiteral("Deutschland");
        crv::listPlaces[2].parentIndex = 1;
        // -1 means no trip, which keeps the insert buttons off; tests that insert set 0, an empty
        // trip.
        crv::tripHeader.count = -1;
        crv::mapInsertMode = false;
    }
    // The window goes first, while the hooks and lists it works with still exist. These are
    // globals that outlive the fixture, so they are reset for the next test.
    void TearDown() override
    {
        window.reset();
        crv::placeDatabaseHooks() = {};
        crv::resetPlaceDatabase();
        crv::resetPlaceList();
        crv::languageOffset = 0;
        crv::setProgramFolder({});
        QLocale::setDefault(QLocale::c());
        crv::resetPlaceCollator();
    }
    struct P {
        const char* city;
        const char* country;
        float timeShift;
    };
    // Replaces the whole table. Places sit at 1 to n, with slot 0 and one slot behind them left
    // blank: ten places take 12 slots. A window already open shows the change only after DBneu.
    static void setPlaces(std::initializer_list<P> places)
    {
        crv::dbPlaces.assign(places.size() + 2, crv::PlaceRecord{});
        crv::dbPlaceCount = int32_t(places.size());
        int i = 1;
        for (const P& p : places) {
            crv::PlaceRecord& r = crv::dbPlaces[size_t(i)];
            r.city = QString::fromUtf8(p.city);
            r.country = QString::fromUtf8(p.country);
            r.timeShift = p.timeShift;
            // The index serves as longitude, so no two places share a position: the third lies at
            // 3, 50.
            r.lon = float(i);
            r.lat = 50;
            ++i;
        }
    }
    // Called by the test, not by SetUp, so that places, files and hooks can be changed before the
    // window reads them. The reference holds until the next open() or TearDown.
    crv::frmDB& open()
    {
        window = std::make_unique<crv::frmDB>();
        return *window;
    }
    // The names of the rows a tab shows, in the shown order.
    QStringList shown(int tab) const
    {
        QStringList s;
        auto* p = window->proxy(tab);
        for (int r = 0; r < p->rowCount(); ++r)
            s << p->index(r, 0).data().toString();
        return s;
    }
    // Reads the source model by source row, so sorting or filtering the proxy cannot shift the
    // result. No current row gives an empty string.
    QString current(int tab) const
    {
        const int r = window->currentSourceRow(tab);
        return r < 0 ? QString() : window->model(tab)->cell(r, 0);
    }
    QTemporaryDir home;
    std::unique_ptr<crv::frmDB> window;
};

}  // namespace dbtest
