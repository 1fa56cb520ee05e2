// The File menu's "Trip speichern unter..." as a user's hand takes it,
// through the X server, with the program's own file dialog: the dialog
// proposes the trip's own file, and accepting the proposal writes that file.
#include "realinput_fixture.h"

#include "core/settings_state.h"
#include "core/ui/interactive_interaction.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QProcess>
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
                            });
                  // The proposal accepted as it stands.
                  QDialogButtonBox* box = dialog->findChild<QDialogButtonBox*>();
                  QPushButton* save = box ? box->button(QDialogButtonBox::Save) : nullptr;
                  if (save)
                      clickAt(save, save->rect().center());
                  else
                      pressKey(QStringLiteral("Return"));
              });
    chooseMenuItem(QStringLiteral("mnuFileTrpsaveas"));
    ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
    letRun(300);

    EXPECT_EQ(*proposal, QStringLiteral("Kanal.dat"));
    EXPECT_TRUE(*replaceAsked) << "the trip's own file is replaced only after the question";
    EXPECT_EQ(tripHeader.filePath, path);
    EXPECT_FALSE(QFileInfo::exists(userFile(QStringLiteral("Kanal.DAT"))));
}

namespace {

// A folder in which no file can be made, for whoever runs the test: its
// permissions taken away and, where the test runs with the rights to
// ignore them, marked unchangeable as well. The mark is lifted again at the
// end.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : path_(path)
    {
        QDir().mkpath(path_);
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                         | QFileDevice::ExeGroup);
        if (!refuses())
            marked_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (marked_)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
        QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // No file can be made in it.
    bool refuses() const
    {
        QFile probe(QDir(path_).filePath(QStringLiteral("probe")));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

private:
    QString path_;
    bool marked_ = false;
};

}  // namespace

// Save As into a folder where no file can be made: the refusal is reported,
// the trip keeps its own file and stays changed, and the status bar no
// longer tells that the new file "wird gespeichert" after the report was
// answered.
TEST_F(SaveDialogTest, SaveAsIntoAReadOnlyFolderLeavesNoSavingNotice)
{
    const QString path = userFile(QStringLiteral("Kanal.dat"));
    writeTrip(path, {{"Dover", -1.318f, 51.12f}, {"Calais", -1.846f, 50.969f}, {"Rotterdam", -4.337f, 51.746f}});
    const QString folder = userFile(QStringLiteral("Schreibgeschützt"));
    ReadOnlyFolder readOnly(folder);
    if (!readOnly.refuses())
        GTEST_SKIP() << "no folder can be made read-only here";
    startOnScreen(path);
    tripHeader.modified = true;
    const QString target = QDir(folder).filePath(QStringLiteral("Neu.dat"));

    auto reported = std::make_shared<QString>();
    whenModal([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
              [target, reported](QWidget* w) {
                  // The report of the refusal, once shown, is answered with
                  // its last button (Abbrechen where it offers a retry).
                  whenModal([](QWidget* m) { return qobject_cast<QMessageBox*>(m) != nullptr; },
                            [reported](QWidget* m) {
                                auto* box = static_cast<QMessageBox*>(m);
                                *reported = box->text();
                                const QList<QAbstractButton*> buttons = box->buttons();
                                QAbstractButton* last = box->button(QMessageBox::Cancel);
                                if (!last && !buttons.isEmpty())
                                    last = buttons.back();
                                if (last)
                                    clickAt(last, last->rect().center());
                            });
                  if (auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                      edit->setText(target);
                  pressKey(QStringLiteral("Return"));
              });
    chooseMenuItem(QStringLiteral("mnuFileTrpsaveas"));
    ASSERT_TRUE(waitUntil([reported] { return !reported->isEmpty() && modalTitle().isEmpty(); }));
    letRun(300);

    EXPECT_TRUE(reported->contains(target)) << reported->toStdString();
    EXPECT_EQ(tripHeader.filePath, path) << "the trip keeps its own file";
    EXPECT_TRUE(tripHeader.modified);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_FALSE(statusText(1).contains(QStringLiteral("gespeichert"))) << statusText(1).toStdString();
}
