// The File menu's "Trip speichern unter..." as a user's hand takes it,
// through the X server, with the program's own file dialog: the dialog
// proposes the trip's own file, and accepting the proposal writes that file.
#include "realinput_fixture.h"

#include "core/settings_state.h"
#include "core/ui/interactive_interaction.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using namespace crv;
using namespace crvtest;

namespace {

class SaveDialogTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        setUserInteraction(std::make_unique<RealFileDialogsInteraction>());
    }
};

}  // namespace

// A trip whose file name ends in lower case: the save dialog used to put its
// filter's "*.DAT" on the proposal, so that accepting it wrote a second file
// "Kanal.DAT" beside the trip's own "Kanal.dat" (names differ by case on this
// system), without the question before replacing a file.
TEST_F(SaveDialogTest, SaveAsProposesTheTripsOwnFileAndAcceptingItReplacesThatFile)
{
    const QString path = userFile(QStringLiteral("Kanal.dat"));
    writeTrip(path, {{"Dover", -1.318f, 51.12f}, {"Calais", -1.846f, 50.969f}, {"Rotterdam", -4.337f, 51.746f}});
    startOnScreen(path);
    ASSERT_EQ(tripHeader.count, 3);

    auto proposal = std::make_shared<QString>();
    auto replaceAsked = std::make_shared<bool>(false);
    whenModal([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
              [proposal, replaceAsked](QWidget* w) {
                  auto* dialog = static_cast<QFileDialog*>(w);
                  if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                      *proposal = edit->text();
                  // The question before replacing the file is answered Yes.
                  whenModal([](QWidget* m) { return qobject_cast<QMessageBox*>(m) != nullptr; },
                            [replaceAsked](QWidget* m) {
                                *replaceAsked = true;
                                QAbstractButton* yes = static_cast<QMessageBox*>(m)->button(QMessageBox::Yes);
                                if (yes)
                                    clickAt(yes, yes->rect().center());
                            },
                            3000);
                  // The proposal accepted as it stands.
                  QDialogButtonBox* box = dialog->findChild<QDialogButtonBox*>();
                  QPushButton* save = box ? box->button(QDialogButtonBox::Save) : nullptr;
                  if (save)
                      clickAt(save, save->rect().center());
                  else
                      pressKey(QStringLiteral("Return"));
              });
    chooseMenuItem(QStringLiteral("mnuFileTrpsaveas"));
    ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }, 10000));
    letRun(300);

    EXPECT_EQ(*proposal, QStringLiteral("Kanal.dat"));
    EXPECT_TRUE(*replaceAsked) << "the trip's own file is replaced only after the question";
    EXPECT_EQ(tripHeader.filePath, path);
    EXPECT_FALSE(QFileInfo::exists(userFile(QStringLiteral("Kanal.DAT"))));
}
