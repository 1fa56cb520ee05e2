// Datei > Neuer Trip anlegen chosen with the pointer while a timetable's
// window is in front: the properties dialog that follows belongs to the new
// trip, shows the trip's header and writes what is typed into it into the
// trip, never into the timetable.
#include "realinput_fixture.h"
#include "sample_timetable.h"

#include "core/module1.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/timetable_state.h"
#include "dialogs/ui/FrmEig.h"
#include "frame/ui/MDI1.h"
#include "timetable/timetable_file.h"
#include "timetable/ui/frmFpM.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class NewTripPropertiesTest : public RealInputTest {};

// What the properties dialog showed when it came.
struct ShownProperties {
    bool came = false;
    QString caption, title, description;
};

}  // namespace

TEST_F(NewTripPropertiesTest, ANewTripsPropertiesAreTheTripsWithATimetableInFront)
{
    TimetableFileContent c = sampleTimetable(3);
    c.header.title = QStringLiteral("Sommerfahrplan");
    c.header.description = QStringLiteral("Hafen 1 bis Hafen 3 im Sommer");
    const QString path = userFile(QStringLiteral("SOMMER.FPL"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(formatTimetableFile(c));
    file.close();

    MDI1& f = startOnScreen();
    ASSERT_EQ(tripHeader.count, -1);
    const QString tripTitleBefore = tripHeader.title;
    static_cast<ScriptedInteraction&>(userInteraction()).push(path);
    chooseMenuItem(QStringLiteral("mnuFpOpen"));
    ASSERT_TRUE(waitUntil([] {
        auto* w = programObjectAs<frmFpM>(QStringLiteral("frmFpM"));
        return w && w->isVisible();
    }));
    ASSERT_TRUE(waitUntil([&f] { return f.activeDocumentName() == QLatin1String("frmFpM"); }))
        << "the timetable's window is in front";

    // The user reads the dialog, types the new trip's title and description
    // over what it offers, and clicks OK.
    auto shown = std::make_shared<ShownProperties>();
    whenModal([](QWidget* w) { return qobject_cast<FrmEig*>(w) != nullptr; },
              [shown](QWidget* w) {
                  auto* d = static_cast<FrmEig*>(w);
                  shown->came = true;
                  shown->caption = d->windowTitle();
                  shown->title = d->txtBez1->text();
                  shown->description = d->txtBez2->text();
                  for (auto [box, text] : {std::pair{d->txtBez1, "Ostsee 2026"}, std::pair{d->txtBez2, "Kiel - Gedser"}}) {
                      clickAt(box, box->rect().center());
                      pressKey(QStringLiteral("ctrl+a"));
                      xdotool({QStringLiteral("type"), QStringLiteral("--"), QString::fromLatin1(text)});
                  }
                  clickAt(d->cmdOK, d->cmdOK->rect().center());
              });
    chooseMenuItem(QStringLiteral("mnufileNew"));
    ASSERT_TRUE(waitUntil([shown] { return shown->came && !QApplication::activeModalWidget(); }));

    EXPECT_EQ(shown->caption, QStringLiteral("Neuer Trip erstellen"));
    EXPECT_EQ(shown->title, tripTitleBefore);
    EXPECT_NE(shown->title, QStringLiteral("Sommerfahrplan"));
    EXPECT_NE(shown->description, QStringLiteral("Hafen 1 bis Hafen 3 im Sommer"));
    EXPECT_EQ(tripHeader.count, 0);
    EXPECT_EQ(tripHeader.title, QStringLiteral("Ostsee 2026"));
    EXPECT_EQ(tripHeader.description, QStringLiteral("Kiel - Gedser"));
    // The timetable keeps its own header and stays unchanged.
    EXPECT_EQ(timetableHeader.title, QStringLiteral("Sommerfahrplan"));
    EXPECT_EQ(timetableHeader.description, QStringLiteral("Hafen 1 bis Hafen 3 im Sommer"));
    EXPECT_EQ(timetableHeader.filePath, path);
    EXPECT_FALSE(timetableHeader.modified);
}
