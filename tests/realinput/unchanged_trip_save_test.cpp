// A trip opened and saved without a change writes the file it was read
// from, byte for byte, however it was opened: from the command line at the
// program's first start and at a later one, with Datei > Öffnen and from
// the recent trips. What the program holds of it in between (the
// calculation's fuel figures, the waypoints' results) is what the file
// says, and the trip counts as unchanged.
#include "realinput_fixture.h"

#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "ships/ship_file.h"
#include "trip/trip_text_format.h"

#include <QFile>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

using namespace crv;
using namespace crvtest;

namespace {

// Four waypoints of the Baltic with the results a calculation left in
// them, and the calculation's fuel figures beside them.
QByteArray calculatedTrip(const QString& title)
{
    DocumentHeader h;
    h.count = 4;
    h.title = title;
    h.description = QStringLiteral("gerechnet");
    const int widths[] = {384, 1956, 924, 876, 780, 708, 588, 588, 840, 588, 840, 840, 732, 624, 624, 492};
    for (size_t c = 0; c < std::size(widths); ++c)
        h.colWidths[c] = int16_t(widths[c]);
    h.fuelUnit = QStringLiteral("t");
    h.speedUnit = QStringLiteral("kn");
    h.distUnit = QStringLiteral("sm");
    h.density = 1.0f;
    std::vector<TripWaypoint> w(5);
    const struct {
        const char* name;
        float lon, lat, cum, stock;
        WaypointKind kind;
    } rows[] = {{"Kiel", -10.15f, 54.33f, 0, 812.5f, DestinationPoint},
                {"Fehmarnbelt", -11.1f, 54.6f, 41.25f, 806.75f, SeaWaypoint},
                {"Gedser Rev", -12.0f, 54.45f, 73.5f, 801.5f, SeaWaypoint},
                {"Sassnitz", -13.64f, 54.51f, 131.75f, 792.25f, DestinationPoint}};
    for (int i = 1; i <= 4; ++i) {
        TripWaypoint& p = w[size_t(i)];
        p.number = int16_t(i);
        p.name = QString::fromLatin1(rows[i - 1].name);
        p.kind = rows[i - 1].kind;
        p.lon = rows[i - 1].lon;
        p.lat = rows[i - 1].lat;
        p.cumDist = rows[i - 1].cum;
        p.fuelStock = rows[i - 1].stock;
        p.fuelUsed = 812.5f - rows[i - 1].stock;
        p.speed = 14.5f;
        p.meRate = 0.0425f;
        p.rateDist = 1;
    }
    CalcSettings calc;
    calc.fuelStock = 812.5f;
    calc.stockLimit = 120;
    calc.specCons = 0.0425f;
    const std::vector<ShipRecord> ships = readShipFile(QStringLiteral(CRV_DATA_FILES_DIR "/Ships.Fil"));
    MapView view;
    view.scale = 9000;
    view.offsetX = -2400;
    view.offsetY = -1150;
    view.globeRadius = 300;
    return formatTripText(h, w, calc, ships.empty() ? ShipRecord{} : ships.front(), view);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first line where two files differ, both sides, for the message.
std::string firstDifference(const QByteArray& a, const QByteArray& b)
{
    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const QByteArray x = i < la.size() ? la[i] : QByteArray(), y = i < lb.size() ? lb[i] : QByteArray();
        if (x != y)
            return "line " + std::to_string(i + 1) + ":\n  read:    " + x.trimmed().toStdString() +
                   "\n  written: " + y.trimmed().toStdString();
    }
    return "the same lines";
}

class UnchangedTripSaveTest : public RealInputTest {
protected:
    // Datei > Speichern chosen with the pointer; returns once the file was
    // written (the program writes a new file and renames it over the old
    // one, so the name then stands for another file).
    void saveWithTheMenu(const QString& path)
    {
        const ino_t before = fileNumber(path);
        ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuFileTrpsave"))) << "Speichern offered";
        ASSERT_TRUE(waitUntil([&] { return fileNumber(path) != before && modalTitle().isEmpty(); })) << "written";
    }
    static ino_t fileNumber(const QString& path)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }

    // What the program holds of the trip beside the file's figures.
    static void expectHeldAsStored(const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_FALSE(tripHeader.modified) << "the trip counts as unchanged";
        EXPECT_EQ(calcSettings.fuelStock, 812.5f);
        EXPECT_EQ(calcSettings.stockLimit, 120.f);
        EXPECT_EQ(calcSettings.specCons, 0.0425f);
        ASSERT_EQ(tripHeader.count, 4);
        EXPECT_EQ(tripWaypoints[4].cumDist, 131.75f);
        EXPECT_EQ(tripWaypoints[4].fuelStock, 792.25f);
    }
};

}  // namespace

TEST_F(UnchangedTripSaveTest, ATripOpenedAndSavedWritesTheFileItWasReadFrom)
{
    enum class Way { FirstStart, LaterStart, OpenDialog, RecentList };
    const struct Case {
        const char* name;
        const char* file;
        Way way;
    } cases[] = {
        {"the command line at the first start", "ERSTER.DAT", Way::FirstStart},
        {"the command line at a later start", "SPAETER.DAT", Way::LaterStart},
        {"Datei > Öffnen over another trip", "GEOEFFNET.DAT", Way::OpenDialog},
        {"the recent trips, another trip opened between", "ZULETZT.DAT", Way::RecentList},
    };
    const QString other = userFile(QStringLiteral("ANDERE.DAT"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = userFile(QString::fromLatin1(c.file));
        const QByteArray stored = calculatedTrip(QStringLiteral("Ostsee"));
        for (const auto& [p, bytes] : {std::pair{path, stored}, std::pair{other, calculatedTrip(QStringLiteral("Andere"))}}) {
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // Another trip's figures stand in memory before this one opens.
        const auto openOther = [&] {
            static_cast<ScriptedInteraction&>(userInteraction()).push(other);
            ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuFileTrpOpen")));
            ASSERT_TRUE(waitUntil([&] { return tripHeader.filePath == other && modalTitle().isEmpty(); }));
            calcSettings.fuelStock = 4444;
            calcSettings.specCons = 0.0333f;
        };
        switch (c.way) {
        case Way::FirstStart:
        case Way::LaterStart:
            startOnScreen(path);
            ASSERT_EQ(firstStart != 0, c.way == Way::FirstStart) << "the program folder is new only at first";
            break;
        case Way::OpenDialog:
            startOnScreen(other);
            ASSERT_NO_FATAL_FAILURE(openOther());
            static_cast<ScriptedInteraction&>(userInteraction()).push(path);
            ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuFileTrpOpen")));
            break;
        case Way::RecentList:
            startOnScreen(path);
            ASSERT_NO_FATAL_FAILURE(openOther());
            ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuFileLastF(1)"))) << "the trip before in the list";
            break;
        }
        ASSERT_TRUE(waitUntil([&] { return tripHeader.filePath == path && modalTitle().isEmpty(); })) << "opened";
        letRun(300);
        expectHeldAsStored("opened");
        saveWithTheMenu(path);
        const QByteArray written = fileBytes(path);
        EXPECT_TRUE(written == stored) << firstDifference(stored, written);
        expectHeldAsStored("saved");
        tripHeader.modified = false;
        delete frame.data();
        letRun(50);
    }
}
