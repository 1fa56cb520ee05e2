// Trip speichern unter over the trip being inserted (Bearbeiten > Einfügen
// aus > Datei), reached with the pointer through the X server: it saves the
// inserted trip, the document of the window the user works in, under the
// dialog "Trip(Einfügen aus) speichern unter", and leaves the trip and its
// file alone.
#include "realinput_fixture.h"

#include "core/interaction.h"
#include "core/scripted_interaction.h"
#include "core/module1.h"
#include "frame/ui/MDI1.h"

#include <QFile>
#include <QFileInfo>

using namespace crv;
using namespace crvtest;

namespace {

class InsertTripSaveAsTest : public RealInputTest {
protected:
    static ScriptedInteraction& scripted() { return static_cast<ScriptedInteraction&>(userInteraction()); }
};

}  // namespace

// Datei > Trip speichern unter, chosen with the pointer over the insert-from
// trip manager: it used to ask for the main trip's file ("Trip speichern
// unter") and write the main trip there. (The toolbar's save-as button is
// greyed over that window.)
TEST_F(InsertTripSaveAsTest, SaveAsOverTheInsertedTripSavesTheInsertedTrip)
{
    const QString trip = userFile(QStringLiteral("NORDSEE.DAT"));
    writeTrip(trip, {{"West", 32.5f, 45.0f}, {"Ost", 30.0f, 45.0f}});
    const QString other = userFile(QStringLiteral("WESER.DAT"));
    writeTrip(other, {{"Weser", -8.0f, 53.9f}, {"Jade", -8.1f, 53.7f}, {"Bremerhaven", -8.55f, 53.55f}});
    startOnScreen(trip);
    QFile tripFile(trip);
    ASSERT_TRUE(tripFile.open(QIODevice::ReadOnly));
    const QByteArray tripBytes = tripFile.readAll();
    tripFile.close();

    scripted().push(other);
    ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuBearbEinfD")));
    ASSERT_TRUE(waitUntil([this] { return frame->activeDocumentName() == QLatin1String("insertTripManager"); }));

    const QString target = userFile(QStringLiteral("WESER2.DAT"));
    scripted().clear();
    scripted().push(target);
    chooseMenuItem(QStringLiteral("mnuFileTrpsaveas"));
    const auto askedForFile = [] {
        for (const ScriptedInteraction::Call& call : scripted().calls())
            if (call.kind == ScriptedInteraction::Kind::SaveFile)
                return &call;
        return static_cast<const ScriptedInteraction::Call*>(nullptr);
    };
    ASSERT_TRUE(waitUntil([&] { return askedForFile() && modalTitle().isEmpty(); }));
    EXPECT_EQ(askedForFile()->prompt, QStringLiteral("Trip(Einfügen aus) speichern unter"));
    ASSERT_TRUE(waitUntil([&target] { return QFileInfo::exists(target); }));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.contains("Bremerhaven")) << "the inserted trip written";
    EXPECT_FALSE(bytes.contains("West")) << "not the trip";
    EXPECT_EQ(QFileInfo(insertTripHeader.filePath).fileName(), QStringLiteral("WESER2.DAT"));
    EXPECT_EQ(QFileInfo(tripHeader.filePath).fileName(), QStringLiteral("NORDSEE.DAT"));
    ASSERT_TRUE(tripFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(tripFile.readAll(), tripBytes) << "the trip's file untouched";
}
