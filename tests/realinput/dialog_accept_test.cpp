// Every dialog of the menus that sets something, opened as a user opens it
// and confirmed at once with its own accept button (clicked with the
// pointer): what the user confirmed is what stood there, so the ship
// types, the places, the settings and every file of the program folder
// stand as they stood, field by field. The command sweep cancels every
// dialog it opens; this takes the other way out of each.
#include "realinput_fixture.h"

#include "command_sweep.h"
#include "sweep_outside.h"

#include "core/program_folder.h"
#include "core/record_codec.h"
#include "core/ship_record.h"
#include "dialogs/ui/FrmEig.h"
#include "dialogs/ui/frmCols.h"
#include "placedb/place_records.h"
#include "settings/config_file.h"
#include "settings/settings_files.h"
#include "settings/ui/frmOption.h"
#include "ships/ship_file.h"
#include "ships/ui/frmShipS.h"
#include "timetable/ui/FrmCal.h"
#include "timetable/ui/frmFpSets.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QPushButton>
#include <functional>
#include <utility>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// A record's fields by name, as texts to compare.
template <class R>
using FieldList = std::vector<std::pair<const char*, std::function<QString(const R&)>>>;

template <class R, class T>
std::pair<const char*, std::function<QString(const R&)>> field(const char* name, T R::*member)
{
    return {name, [member](const R& r) { return QVariant::fromValue(r.*member).toString(); }};
}

const FieldList<ShipRecord>& shipFields()
{
    static const FieldList<ShipRecord> fields = {
        field("name", &ShipRecord::name),
        field("sfc", &ShipRecord::sfc),
        field("maxPower", &ShipRecord::maxPower),
        field("maxSpeed", &ShipRecord::maxSpeed),
        field("calcSpecCons", &ShipRecord::calcSpecCons),
        field("cylOilFeed", &ShipRecord::cylOilFeed),
        field("spare", &ShipRecord::spare),
        field("reservedInt", &ShipRecord::reservedInt),
        field("minPower", &ShipRecord::minPower),
        field("maxDisplacement", &ShipRecord::maxDisplacement),
        field("maxRpm", &ShipRecord::maxRpm),
        field("powerExponent", &ShipRecord::powerExponent),
        field("speedChange", &ShipRecord::speedChange),
        field("wpDisplacement", &ShipRecord::wpDisplacement),
        field("wpRpm", &ShipRecord::wpRpm),
        field("wpResistance", &ShipRecord::wpResistance),
        field("wpSpeed", &ShipRecord::wpSpeed),
        field("spareValue1", &ShipRecord::spareValue1),
        field("spareValue2", &ShipRecord::spareValue2),
        field("spareValue3", &ShipRecord::spareValue3),
        field("spareValue4", &ShipRecord::spareValue4),
        field("spareValue5", &ShipRecord::spareValue5),
        field("spareInt1", &ShipRecord::spareInt1),
        field("spareInt2", &ShipRecord::spareInt2),
        field("spareInt3", &ShipRecord::spareInt3),
    };
    return fields;
}

const FieldList<PlaceRecord>& placeFields()
{
    static const FieldList<PlaceRecord> fields = {
        field("name", &PlaceRecord::name),       field("lon", &PlaceRecord::lon),
        field("lat", &PlaceRecord::lat),         field("country", &PlaceRecord::country),
        field("city", &PlaceRecord::city),       field("icao", &PlaceRecord::icao),
        field("description", &PlaceRecord::description), field("timeShift", &PlaceRecord::timeShift),
    };
    return fields;
}

// The records of two lists that differ, each with the fields that changed:
// "ship 3 (Coaster 3500 dwt): sfc 180 -> 181".
template <class R>
QStringList recordsChanged(const char* kind, const std::vector<R>& a, const std::vector<R>& b, const FieldList<R>& fields)
{
    QStringList out;
    if (a.size() != b.size())
        out << QStringLiteral("%1 records %2 -> %3").arg(QLatin1String(kind)).arg(a.size()).arg(b.size());
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] == b[i])
            continue;
        QStringList d;
        for (const auto& [name, text] : fields)
            if (text(a[i]) != text(b[i]))
                d << QStringLiteral("%1 %2 -> %3").arg(QLatin1String(name), text(a[i]), text(b[i]));
        out << QStringLiteral("%1 %2 (%3): %4").arg(QLatin1String(kind)).arg(i).arg(a[i].name, d.join(QStringLiteral(", ")));
    }
    return out;
}

// The program folder as the dialogs may touch it: every file's bytes, and
// the ship types and the places read with the program's own readers.
struct FolderState {
    QMap<QString, QByteArray> files;
    std::vector<ShipRecord> ships;
    std::vector<PlaceRecord> places;
};

FolderState folderState(const QString& root)
{
    FolderState s;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(root).relativeFilePath(path);
        // The backups of the open documents and the locks are the program's
        // own doing at any time.
        if (rel.startsWith(QLatin1String("Temporary/")) || rel.endsWith(QLatin1String(".lock")))
            continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            s.files.insert(rel, f.readAll());
    }
    s.ships = readShipFile(programFile(QStringLiteral("\\files\\Ships.Fil")));
    if (QFile f(sweepPlaceFile()); f.open(QIODevice::ReadOnly)) {
        RecordReader r(f.readAll(), f.fileName());
        s.places = readPlaceDatabase(r).elements;
    }
    return s;
}

// The numbered text settings' entries as stored: a 16-bit count, entries
// 0 to 19 of 2 characters, the others of 500.
QStringList defTxtEntries(const QByteArray& bytes)
{
    QStringList out;
    if (bytes.size() < 2)
        return out;
    const int count = int(uint8_t(bytes[0])) | (int(uint8_t(bytes[1])) << 8);
    qsizetype at = 2;
    for (int i = 0; i < count && at < bytes.size(); ++i) {
        const int width = i < 20 ? 2 : 500;
        out << QString::fromLatin1(bytes.mid(at, width)).trimmed();
        at += width;
    }
    return out;
}

// The settings the settings file holds, by item, against what the program
// held before the dialog: the items that follow where the program stands
// (the map's view, the recent files, the open documents' headers, the
// tool windows' places) are not compared.
QStringList configItemsChanged(const ConfigSettings& x, const QByteArray& written)
{
    ConfigSettings y = x;
    decodeConfig(written, y);
    QStringList out;
    auto item = [&out](bool same, const char* what) {
        if (!same)
            out << QStringLiteral("config.fil: %1").arg(QLatin1String(what));
    };
    item(x.languageOffset == y.languageOffset, "the language");
    item(x.portDatabaseMode == y.portDatabaseMode, "the kind of place database");
    item(x.screenMapStyle == y.screenMapStyle, "the map's style");
    item(x.calcSettings == y.calcSettings, "the calculation's settings");
    item(x.printMapStyle == y.printMapStyle, "the printed map's style");
    item(x.unitSettings == y.unitSettings, "the units");
    item(x.plotPrintOn == y.plotPrintOn && x.plotScale == y.plotScale, "the plot printing");
    item(x.timetableDefaults == y.timetableDefaults, "the timetable's defaults");
    return out;
}

QStringList folderChanged(const FolderState& a, const FolderState& b, const ConfigSettings& held)
{
    QStringList out = recordsChanged("ship", a.ships, b.ships, shipFields());
    out += recordsChanged("place", a.places, b.places, placeFields());
    for (auto it = b.files.begin(); it != b.files.end(); ++it) {
        const auto was = a.files.constFind(it.key());
        if (was == a.files.constEnd()) {
            out << QStringLiteral("file %1 made").arg(it.key());
        } else if (*was != *it) {
            const QString name = QFileInfo(it.key()).fileName();
            if (name.compare(QLatin1String("DefTxt.fil"), Qt::CaseInsensitive) == 0) {
                const QStringList x = defTxtEntries(*was), y = defTxtEntries(*it);
                for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i)
                    if (x.value(i) != y.value(i))
                        out << QStringLiteral("DefTxt.fil entry %1: \"%2\" -> \"%3\"").arg(i).arg(x.value(i), y.value(i));
            } else if (name.compare(QLatin1String("config.fil"), Qt::CaseInsensitive) == 0) {
                out += configItemsChanged(held, *it);
            } else if (name.compare(QLatin1String("Ships.Fil"), Qt::CaseInsensitive) != 0 && name != QFileInfo(sweepPlaceFile()).fileName()) {
                out << QStringLiteral("file %1 written otherwise").arg(it.key());
            }
        }
    }
    for (auto it = a.files.begin(); it != a.files.end(); ++it)
        if (!b.files.contains(it.key()))
            out << QStringLiteral("file %1 gone").arg(it.key());
    return out;
}

class DialogAcceptTest : public RealInputTest {
protected:
    // The dialog the menu item opens, confirmed with the button the dialog
    // names: what changed in the program and its folder.
    QStringList acceptedAsItCame(const QString& item, const std::function<bool(QWidget*)>& isDialog,
                                 const std::function<QPushButton*(QWidget*)>& acceptButton, bool* came)
    {
        const Seen before = look(*frame, QString());
        const FolderState folderBefore = folderState(home.path());
        ConfigSettings held = defaultConfigSettings();
        putSharedSettings(held);
        *came = false;
        bool closed = false;
        whenModal(isDialog, [&](QWidget* d) {
            *came = true;
            QPushButton* ok = acceptButton(d);
            if (!ok) {
                ADD_FAILURE() << d->windowTitle().toStdString() << ": no accept button to confirm it with";
                if (auto* dialog = qobject_cast<QDialog*>(d))
                    dialog->reject();
                return;
            }
            waitUntil([ok] { return ok->isVisible() && ok->isEnabled(); }, 10000);
            letRun(200);
            clickAt(ok, ok->rect().center());
            closed = waitUntil([d] { return !d->isVisible(); }, 10000);
        });
        chooseMenuItem(item);
        waitUntil([] { return modalTitle().isEmpty(); }, 20000);
        letRun(300);
        QStringList changed;
        if (*came && !closed)
            changed << QStringLiteral("the dialog did not close on its accept button");
        // The files' contents are judged below: a file written again as it
        // was is no change.
        for (const QString& q : quietChanges(before, look(*frame, QString())))
            if (!q.endsWith(QLatin1String("file written")))
                changed << q;
        changed += folderChanged(folderBefore, folderState(home.path()), held);
        return changed;
    }
};

}  // namespace

TEST_F(DialogAcceptTest, EveryDialogConfirmedAsItCameLeavesTheShipsPlacesSettingsAndFilesAsTheyStood)
{
    const QString trip = userFile(QStringLiteral("Ostsee.trp"));
    writeTrip(trip, {{"Gdansk", -18.66f, 54.40f, DestinationPoint},
                     {"Hel", -18.90f, 54.70f},
                     {"Landsort", -17.87f, 58.74f},
                     {"Stockholm", -18.07f, 59.33f, DestinationPoint}});
    startOnScreen(trip);
    struct Case {
        const char* item;
        std::function<bool(QWidget*)> isDialog;
        std::function<QPushButton*(QWidget*)> accept;
    };
    const std::vector<Case> cases = {
        {"mnuExtraOpt", [](QWidget* w) { return qobject_cast<frmOption*>(w) != nullptr; },
         [](QWidget* w) { return static_cast<frmOption*>(w)->cmdUeber; }},
        {"mnuExtraSelectShip", [](QWidget* w) { return qobject_cast<frmShipS*>(w) != nullptr; },
         [](QWidget* w) { return static_cast<frmShipS*>(w)->cmdOk; }},
        {"mnuFpProperties", [](QWidget* w) { return qobject_cast<frmFpSets*>(w) != nullptr; },
         [](QWidget* w) { return static_cast<frmFpSets*>(w)->cmdOK; }},
        {"mnuExtraTmC", [](QWidget* w) { return qobject_cast<frmCols*>(w) != nullptr; },
         [](QWidget* w) { return static_cast<frmCols*>(w)->cmdOK; }},
        {"mnuFileEig", [](QWidget* w) { return qobject_cast<FrmEig*>(w) != nullptr; },
         [](QWidget* w) { return static_cast<FrmEig*>(w)->cmdOK; }},
        {"mnuExtraCal", [](QWidget* w) { return qobject_cast<FrmCal*>(w) != nullptr; },
         [](QWidget* w) { return static_cast<FrmCal*>(w)->cmdOK; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The column chooser is the trip manager's: it is chosen with the
        // trip manager on top, as a user clicks into it first.
        if (QString::fromLatin1(c.item) == QLatin1String("mnuExtraTmC")) {
            if (!frame->subWindowOf(QStringLiteral("frmTrpM")))
                chooseMenuItem(QStringLiteral("mnuViewTm"));
            ASSERT_TRUE(waitUntil([this] { return frame->subWindowOf(QStringLiteral("frmTrpM")) != nullptr; }));
            QWidget* manager = frame->subWindowOf(QStringLiteral("frmTrpM"));
            clickAt(manager, QPoint(manager->width() / 2, 8));
            letRun(200);
        }
        bool came = false;
        const QStringList changed = acceptedAsItCame(QString::fromLatin1(c.item), c.isDialog, c.accept, &came);
        EXPECT_TRUE(came) << "the dialog did not come up";
        EXPECT_TRUE(changed.isEmpty()) << changed.join(QStringLiteral("; ")).toStdString();
    }
}
