// The dialogs that follow the trip's properties page, reached as a user's
// hand reaches them through the X server, in both languages: the leg
// wizard of Fahrplan > Fahrplan erstellen names the trip the timetable is
// made from (never the timetable the trip names, nor "UNBEKANNT"), and the
// page's Einheiten button opens the options on their units page.
#include "realinput_fixture.h"

#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/strings.h"
#include "core/timetable_state.h"
#include "core/ui/frmAbf.h"
#include "dialogs/ui/FrmEig.h"
#include "settings/options_rules.h"
#include "settings/ui/frmOption.h"
#include "timetable/ui/frmFP.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class TripPropertiesDialogsTest : public RealInputTest {
protected:
    // A trip from port to port; `timetable`, when given, is the timetable
    // its file names.
    QString writeVoyage(const QString& name, const QString& timetable = QString())
    {
        const QString path = userFile(name);
        writeTrip(path, {{"Hamburg", -9.97f, 53.55f, DestinationPoint},
                         {"Deutsche Bucht", -7.5f, 54.2f},
                         {"Rotterdam", -4.1f, 51.95f, DestinationPoint}});
        if (!timetable.isEmpty()) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray text = file.readAll();
            file.close();
            text.replace("TimeTableFile:,", "TimeTableFile:," + timetable.toLocal8Bit());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
        }
        return path;
    }

    // Datei > Trip öffnen with the pointer, its file dialog answered.
    void openTrip(const QString& path)
    {
        static_cast<ScriptedInteraction&>(userInteraction()).push(path);
        chooseMenuItem(QStringLiteral("mnuFileTrpOpen"));
        ASSERT_TRUE(waitUntil([&path] { return tripHeader.filePath == path && !QApplication::activeModalWidget(); }));
        letRun(200);
    }

    void useLanguage(bool english)
    {
        if ((languageOffset != 0) != english)
            switchLanguage();
    }

    // With CRV_SHOT_DIR set, the screen as it stands is kept there, for
    // the eye.
    static void keepShot(const QString& name)
    {
        const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
        if (!dir.isEmpty())
            screenShot().save(QDir(dir).filePath(name + (languageOffset ? "_en.png" : "_de.png")));
    }
};

// What the dialogs showed.
struct PropertiesDialogsSeen {
    bool properties = false, wizard = false, options = false;
    QString propertiesCaption, wizardCaption, optionsTitle;
    int optionsPage = -1;
    bool pageShown = false, kmOffered = false;
};

}  // namespace

// The trip without a timetable and one that names a timetable: either way
// the wizard is made from the trip and says so by the trip's file name, as
// the properties page before it does in its question.
TEST_F(TripPropertiesDialogsTest, TheLegWizardNamesTheTripTheTimetableIsMadeFrom)
{
    const QString plain = writeVoyage(QStringLiteral("voyage.dat"));
    const QString linked = writeVoyage(QStringLiteral("linked.dat"), userFile(QStringLiteral("SOMMER.FPL")));
    startOnScreen(plain);
    const struct Case {
        const char* name;
        QString trip;
        bool english;
    } cases[] = {
        {"no timetable yet", plain, false},
        {"a timetable named", linked, false},
        {"a timetable named, English", linked, true},
        {"no timetable yet, English", plain, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (tripHeader.filePath != c.trip)
            openTrip(c.trip);
        useLanguage(c.english);
        const QString file = QFileInfo(c.trip).fileName();
        auto seen = std::make_shared<PropertiesDialogsSeen>();
        goOnPastTheBuildsQuestions();
        whenModal([](QWidget* w) { return qobject_cast<FrmEig*>(w) != nullptr; },
                  [seen](QWidget* w) {
                      auto* d = static_cast<FrmEig*>(w);
                      seen->properties = true;
                      seen->propertiesCaption = d->lblFP->text();
                      clickAt(d->cmdOK, d->cmdOK->rect().center());
                  });
        whenModal([](QWidget* w) { return qobject_cast<frmFP*>(w) != nullptr; },
                  [seen, name = QString::fromUtf8(c.name).replace(' ', '_').remove(',')](QWidget* w) {
                      auto* d = static_cast<frmFP*>(w);
                      seen->wizard = true;
                      seen->wizardCaption = d->windowTitle();
                      keepShot(QStringLiteral("leg_wizard_") + name);
                      // Abbrechen, and its question confirmed.
                      answerMessage(0);
                      clickAt(d->cmdA, d->cmdA->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuFpNeu"));
        ASSERT_TRUE(waitUntil([seen] { return seen->wizard && !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(seen->properties);
        EXPECT_TRUE(seen->propertiesCaption.contains(file)) << seen->propertiesCaption.toStdString();
        EXPECT_EQ(seen->wizardCaption.toStdString(), (resText(2190) + file).toStdString());
        EXPECT_FALSE(seen->wizardCaption.contains(QStringLiteral("SOMMER")));
        // Cancelled, no timetable is left and the trip names what it named.
        EXPECT_EQ(timetableHeader.count, -1);
        EXPECT_EQ(tripHeader.linkedPath.isEmpty(), c.trip == plain);
    }
}

// Datei > Eigenschaften, Einheiten: the options show their units page, with
// the distance units to choose, in either language.
TEST_F(TripPropertiesDialogsTest, TheEinheitenButtonOpensTheOptionsOnTheUnitsPage)
{
    startOnScreen(writeVoyage(QStringLiteral("voyage.dat")));
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "German");
        useLanguage(english);
        auto seen = std::make_shared<PropertiesDialogsSeen>();
        whenModal([](QWidget* w) { return qobject_cast<FrmEig*>(w) != nullptr; },
                  [seen](QWidget* w) {
                      auto* d = static_cast<FrmEig*>(w);
                      seen->properties = true;
                      whenModal([](QWidget* m) { return qobject_cast<frmOption*>(m) != nullptr; },
                                [seen](QWidget* m) {
                                    auto* o = static_cast<frmOption*>(m);
                                    seen->options = true;
                                    seen->optionsTitle = o->windowTitle();
                                    seen->optionsPage = o->SSTab1->currentIndex();
                                    seen->pageShown = o->SSTab1->currentWidget()->isVisible();
                                    seen->kmOffered = o->optD[0]->isVisible();
                                    keepShot(QStringLiteral("properties_units"));
                                    clickAt(o->cmdZurueck, o->cmdZurueck->rect().center());
                                });
                      clickAt(d->cmdE, d->cmdE->rect().center());
                      waitUntil([seen, d] { return seen->options && QApplication::activeModalWidget() == d; });
                      clickAt(d->cmdAbbrechen, d->cmdAbbrechen->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuFileEig"));
        ASSERT_TRUE(waitUntil([seen] { return seen->options && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(seen->optionsTitle, resText(2580));
        EXPECT_EQ(seen->optionsPage, int(OptionsTab::Units));
        EXPECT_TRUE(seen->pageShown);
        EXPECT_TRUE(seen->kmOffered) << "the distance units are offered";
    }
}
