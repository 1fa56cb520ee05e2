// The sweep's file commands through the program's own file and print
// dialogs, as a user answers them: the path typed into the dialog's name
// field through the X server (xdotool types it), Return or the dialog's own
// button; then what must follow is checked: the trip or timetable opened,
// the file written holding the document, the PDF read back (pdftotext)
// holding the printed list, and the keyboard with the program (a key pressed
// right after the dialog closed acts: F7 turns the database window's tick),
// after each of the program's open, save, export and print dialogs. Each
// print command prints into a PDF file typed into the print dialog, and the
// PDF holds the document printed: the waypoint list, the timetable, the
// fuel table and the map, each by what it alone shows.
#include "command_sweep.h"

#include "sample_timetable.h"

#include "core/module1.h"
#include "core/timetable_state.h"
#include "core/ui/interactive_interaction.h"
#include "frame/ui/MDI1.h"
#include "settings/ui/frmOption.h"
#include "timetable/timetable_file.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class FileDialogSweep : public SweepStates {
protected:
    void SetUp() override
    {
        SweepStates::SetUp();
        if (IsSkipped())
            return;
        setUserInteraction(std::make_unique<RealDialogsInteraction>());
    }

    // The text of a file as a program reads it out (the PDF's by pdftotext,
    // a spreadsheet's shared strings by unzip).
    static QString textOf(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // `path` typed into the open dialog's name field, then Return.
    static std::function<void(QWidget*)> typePath(const QString& path)
    {
        return [path](QWidget* w) {
            auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!edit) {
                ADD_FAILURE() << "the file dialog has no name field to type " << path.toStdString() << " into";
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                return;
            }
            typeOver(edit, path);
            pressKey(QStringLiteral("Return"));
        };
    }

    // What is wrong with the PDF file printed: a text of `shows` it does not
    // hold, or one of `lacks` that it holds.
    static QString printFault(const QString& pdf, const QStringList& shows, const QStringList& lacks = {})
    {
        const QString text = pdfText(pdf).normalized(QString::NormalizationForm_KC).simplified();
        for (const QString& s : shows)
            if (!text.contains(s))
                return QStringLiteral("the PDF %1 does not show \"%2\"").arg(pdf, s);
        for (const QString& s : lacks)
            if (text.contains(s))
                return QStringLiteral("the PDF %1 shows \"%2\"").arg(pdf, s);
        return {};
    }

    // The sample timetable of five ports, with its fuel part or without, as
    // a file of the user's folder.
    QString timetableFile(const QString& name, bool withFuel) const
    {
        const QString path = userFile(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(formatTimetableFile(sampleTimetable(5, withFuel)));
        return path;
    }

    // Fenster > Karte: the map in front, the one the keys act on.
    bool mapToFront()
    {
        chooseMenuItem(QStringLiteral("mnuFenstK"));
        return waitUntil([this] { return frame->activeDocumentName() == QLatin1String("main"); });
    }

    // One file command: the dialog (matched by its kind and title) answered
    // by `answer`, then `done` must hold; the keyboard must be with the
    // program after it. What failed.
    QStringList fileCommand(const char* name, const QString& title, const std::function<void(QWidget*)>& answer,
                            const std::function<void()>& command, const std::function<QString()>& done)
    {
        QStringList faults;
        auto met = std::make_shared<bool>(false);
        whenModal([title](QWidget* w) { return (qobject_cast<QFileDialog*>(w) || qobject_cast<QPrintDialog*>(w)) && w->windowTitle().trimmed() == title.trimmed(); },
                  [answer, met](QWidget* w) {
                      *met = true;
                      answer(w);
                  });
        command();
        waitUntil([] { return modalTitle().isEmpty(); });
        if (!*met)
            faults << QStringLiteral("no dialog \"%1\" came").arg(title);
        if (!modalTitle().isEmpty()) {
            faults << QStringLiteral("the dialog \"%1\" is still open").arg(modalTitle());
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        }
        letRun(200);
        if (const QString wrong = done(); !wrong.isEmpty())
            faults << wrong;
        // A key right after the dialog: F7 turns the database window's tick.
        QAction* database = frame->action(QStringLiteral("mnuViewDB"));
        const bool ticked = database->isChecked();
        pressKey(QStringLiteral("F7"));
        if (!waitUntil([&] { return database->isChecked() != ticked; })) {
            faults << QStringLiteral("the keyboard is not with the program (F7 did nothing)");
            // The user clicks into the program to go on.
            clickTitleBar(QStringLiteral("main"));
        } else {
            pressKey(QStringLiteral("F7"));
            waitUntil([&] { return database->isChecked() == ticked; });
        }
        std::printf("=== file command: %s: %s ===\n", name, faults.isEmpty() ? "ok" : qPrintable(faults.join(QStringLiteral("; "))));
        std::fflush(stdout);
        return faults;
    }
};

}  // namespace

TEST_F(FileDialogSweep, TheFileCommandsThroughTheProgramsOwnDialogs)
{
    startWithTrip();
    const State onMap = mapState();
    onMap.reassert();
    const QString other = userFile(QStringLiteral("OSTSEE.DAT"));
    writeTrip(other, {{"Kiel", -10.15f, 54.35f}, {"Fehmarn", -11.1f, 54.45f}, {"Rostock", -12.1f, 54.2f}}, QString(),
              QStringLiteral("Ostsee"));

    // Ctrl+O, the other trip's path typed.
    EXPECT_EQ(fileCommand("typed path Ctrl+O", QStringLiteral("Trip öffnen"), typePath(other),
                          [] { pressKey(QStringLiteral("ctrl+o")); },
                          [&other] {
                              return tripHeader.filePath == other && tripHeader.count == 3
                                         ? QString()
                                         : QStringLiteral("the trip opened is %1 (%2 waypoints)").arg(tripHeader.filePath).arg(tripHeader.count);
                          }),
              QStringList());

    // Datei > Trip speichern unter, a new name typed: the file holds the trip.
    const QString copy = userFile(QStringLiteral("KOPIE.DAT"));
    EXPECT_EQ(fileCommand("typed path mnuFileTrpsaveas", QStringLiteral("Trip speichern unter"), typePath(copy),
                          [this] { chooseMenuItem(QStringLiteral("mnuFileTrpsaveas")); },
                          [&copy] {
                              QFile f(copy);
                              const QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                              if (!text.contains("Kiel") || !text.contains("Rostock"))
                                  return QStringLiteral("%1 does not hold the trip").arg(copy);
                              return tripHeader.filePath == copy ? QString()
                                                                 : QStringLiteral("the trip stands under %1").arg(tripHeader.filePath);
                          }),
              QStringList());

    // Fahrplan > Fahrplan öffnen, the timetable's path typed; then its
    // export to a spreadsheet, a new name typed: the file holds the ports.
    const QString timetable = timetableFile(QStringLiteral("SOMMER.FPL"), false);
    EXPECT_EQ(fileCommand("typed path mnuFpOpen", QStringLiteral("Fahrplan öffnen"), typePath(timetable),
                          [this] { chooseMenuItem(QStringLiteral("mnuFpOpen")); },
                          [] { return timetableHeader.count == 5 ? QString() : QStringLiteral("no timetable of 5 ports opened"); }),
              QStringList());
    const QString sheet = userFile(QStringLiteral("SOMMER.xlsx"));
    const QString firstPort = timetableLegs[1].portName;
    EXPECT_EQ(fileCommand("typed path mnuFpToExcel", QStringLiteral("Fahrplan in Excel exportieren"), typePath(sheet),
                          [this] { chooseMenuItem(QStringLiteral("mnuFpToExcel")); },
                          [&sheet, &firstPort] {
                              const QString strings = textOf(QStringLiteral("unzip"), {QStringLiteral("-p"), sheet, QStringLiteral("xl/sharedStrings.xml")});
                              return strings.contains(firstPort) ? QString()
                                                                 : QStringLiteral("%1 does not hold the port %2").arg(sheet, firstPort);
                          }),
              QStringList());

    // Fahrplan > Fahrplan speichern unter, a new name typed: the timetable
    // stands under it, and the file read back holds its five ports.
    const QString timetableCopy = userFile(QStringLiteral("HERBST.FPL"));
    EXPECT_EQ(fileCommand("typed path mnuFPsaveas", QStringLiteral("Fahrplan speichern unter"), typePath(timetableCopy),
                          [this] { chooseMenuItem(QStringLiteral("mnuFPsaveas")); },
                          [&timetableCopy] {
                              QFile f(timetableCopy);
                              if (!f.open(QIODevice::ReadOnly))
                                  return QStringLiteral("%1 was not written").arg(timetableCopy);
                              int ports = -1;
                              try {
                                  ports = parseTimetableBinary(f.readAll(), false, timetableCopy).header.count;
                              } catch (...) {
                              }
                              if (ports != 5)
                                  return QStringLiteral("%1 holds %2 ports").arg(timetableCopy).arg(ports);
                              return timetableHeader.filePath == timetableCopy
                                         ? QString()
                                         : QStringLiteral("the timetable stands under %1").arg(timetableHeader.filePath);
                          }),
              QStringList());

    // Bearbeiten > Einfügen aus, the path of the trip first opened (now
    // saved under another name) typed: its waypoints stand in the trip
    // manager of the trip being inserted.
    ASSERT_TRUE(mapToFront());
    EXPECT_EQ(fileCommand("typed path mnuBearbEinfD", QStringLiteral("Einfügen aus"), typePath(other),
                          [this] { chooseNestedItem(QStringLiteral("mnuBearbEinfD")); },
                          [&other] {
                              return insertTripHeader.count == 3 && insertTripWaypoints[1].name == QLatin1String("Kiel")
                                         ? QString()
                                         : QStringLiteral("%1 waypoints stand to be inserted from %2")
                                               .arg(insertTripHeader.count)
                                               .arg(other);
                          }),
              QStringList());

    // Extras > Bild speichern unter over the map, a new name typed: the
    // file is a picture of the map's size.
    ASSERT_TRUE(mapToFront());
    const QString picture = userFile(QStringLiteral("karte.bmp"));
    EXPECT_EQ(fileCommand("typed path mnuExtraMakeBitmap", QStringLiteral("Bild speichern unter"), typePath(picture),
                          [this] { chooseMenuItem(QStringLiteral("mnuExtraMakeBitmap")); },
                          [this, &picture] {
                              const QImage image(picture);
                              return !image.isNull() && image.width() >= map().width() / 2
                                         ? QString()
                                         : QStringLiteral("%1 is no picture of the map").arg(picture);
                          }),
              QStringList());

    // Bearbeiten > GPS-Daten, the open dialog given up with Escape: the
    // trip stays as it was.
    const int waypoints = tripHeader.count;
    EXPECT_EQ(fileCommand("Escape mnuBearbeGPS", QStringLiteral("GPS-Daten öffnen"),
                          [](QWidget*) { pressKey(QStringLiteral("Escape")); },
                          [this] { chooseNestedItem(QStringLiteral("mnuBearbeGPS")); },
                          [waypoints] {
                              return tripHeader.count == waypoints ? QString()
                                                                   : QStringLiteral("the trip has %1 waypoints").arg(tripHeader.count);
                          }),
              QStringList());

    // Fahrplan > Fahrplan öffnen once more, a timetable with its fuel part:
    // its fuel table comes up with it.
    const QString withFuel = timetableFile(QStringLiteral("WINTER.FPL"), true);
    EXPECT_EQ(fileCommand("typed path mnuFpOpen, a fuel part", QStringLiteral("Fahrplan öffnen"), typePath(withFuel),
                          [this] { chooseMenuItem(QStringLiteral("mnuFpOpen")); },
                          [this] {
                              return frame->subWindowOf(QStringLiteral("frmFuelC")) ? QString()
                                                                                     : QStringLiteral("no fuel table came up");
                          }),
              QStringList());

    // Each print command into a PDF file typed into its print dialog: the
    // PDF holds the document printed. The timetable (Fahrplan drucken, over
    // the fuel table) by its ports and its table's heading, without the
    // fuel table's; the fuel table (the toolbar's print button over it) by
    // the heading of its engines; the map (Karte drucken, its printer
    // settings confirmed first) by the trip's title and file; the waypoint
    // list (Datei > Wegpunktliste drucken over the map: over the timetable
    // the item is greyed) by the trip's title and waypoints.
    const QStringList ports = {QStringLiteral("Hafen 1"), QStringLiteral("Hafen 3"), QStringLiteral("Hafen 5")};
    const struct {
        const char* name;
        QString title;
        std::function<void()> command;
        QStringList shows, lacks;
    } prints[] = {
        {"typed path mnuFPprint", QStringLiteral("Fahrplan drucken"),
         [this] {
             chooseMenuItem(QStringLiteral("mnuFenst4"));
             chooseMenuItem(QStringLiteral("mnuFPprint"));
         },
         ports + QStringList{QStringLiteral("Fahrplan: Sommer"), QStringLiteral("Wartezeiten (h)")},
         {QStringLiteral("Hauptmaschine (M/E)")}},
        {"typed path button 8 over the fuel table", QStringLiteral("Fahrplan drucken"),
         [this] {
             chooseMenuItem(QStringLiteral("mnuFenst4"));
             clickToolbar(8);
         },
         ports + QStringList{QStringLiteral("Fahrplan: Sommer"), QStringLiteral("Hauptmaschine (M/E)")},
         {QStringLiteral("Wartezeiten (h)")}},
        {"typed path mnuKartPrint", QStringLiteral("Karte drucken"),
         [this] {
             mapToFront();
             whenModal([](QWidget* w) { return qobject_cast<frmOption*>(w) != nullptr; },
                       [](QWidget* w) {
                           QPushButton* b = static_cast<frmOption*>(w)->cmdUeber;
                           clickAt(b, b->rect().center());
                       });
             chooseMenuItem(QStringLiteral("mnuKartPrint"));
         },
         {QStringLiteral("Ostsee"), QStringLiteral("KOPIE.DAT")},
         {}},
        {"typed path mnuFilePrint", QStringLiteral("Drucken (Trip-Manager)"),
         [this] {
             mapToFront();
             chooseMenuItem(QStringLiteral("mnuFilePrint"));
         },
         {QStringLiteral("TRIP: Ostsee"), QStringLiteral("Kiel"), QStringLiteral("Fehmarn"), QStringLiteral("Rostock")},
         {}},
    };
    for (const auto& p : prints) {
        const QString pdf = userFile(QString::fromLatin1(p.name).section(QLatin1Char(' '), 2) + QStringLiteral(".pdf"));
        EXPECT_EQ(fileCommand(p.name, p.title, printIntoTypedFile(pdf), p.command,
                              [&] { return printFault(pdf, p.shows, p.lacks); }),
                  QStringList());
    }
}
