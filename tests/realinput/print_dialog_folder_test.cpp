// The print dialog as a user types into it, through the X server: a PDF
// file in a folder that does not exist (the documents folder a new account
// lacks) is refused with a message that says the folder is not there and
// names it, not that the file may not be written; the dialog stays open, and
// a file in a folder that exists then prints.
#include "realinput_fixture.h"

#include "core/ui/interactive_interaction.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

// The program's own print dialog; message boxes are real as in every
// real-input test.
class RealPrintDialogInteraction : public UserEdgeInteraction {
public:
    bool choosePrinter(PrintDialogRequest& request, QPrinter& printer) override
    {
        return real_.choosePrinter(request, printer);
    }
};

class PrintDialogFolderTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        setUserInteraction(std::make_unique<RealPrintDialogInteraction>());
    }
};

// The PDF file typed into the print dialog's file box, then its print
// button.
void printIntoTyped(QWidget* dialog, const QString& pdf)
{
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (file && file->isVisible() && file->isEnabled())
        typeOver(file, pdf);
    QDialogButtonBox* box = dialog->findChild<QDialogButtonBox*>();
    QPushButton* print = box ? box->button(QDialogButtonBox::Ok) : nullptr;
    if (print)
        clickAt(print, print->rect().center());
    else
        pressKey(QStringLiteral("Return"));
}

}  // namespace

TEST_F(PrintDialogFolderTest, AFileInAMissingFolderIsRefusedNamingTheFolder)
{
    const QString trip = userFile(QStringLiteral("Kanal.DAT"));
    writeTrip(trip, {{"Dover", -1.318f, 51.12f}, {"Calais", -1.846f, 50.969f}});
    startOnScreen(trip);
    ASSERT_EQ(tripHeader.count, 2);

    const QString missing = userFile(QStringLiteral("Documents"));
    const QString good = userFile(QStringLiteral("Kanal.pdf"));
    auto message = std::make_shared<QString>();
    auto printDialogs = std::make_shared<int>(0);
    const auto isPrintDialog = [](QWidget* w) { return qobject_cast<QPrintDialog*>(w) != nullptr; };
    whenModal(isPrintDialog, [=](QWidget* dialog) {
        ++*printDialogs;
        // The refusal is read and closed; the dialog, still open, then
        // prints into a folder that exists.
        whenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                  [=](QWidget* box) {
                      *message = static_cast<QMessageBox*>(box)->text();
                      QAbstractButton* ok = static_cast<QMessageBox*>(box)->buttons().value(0);
                      if (ok)
                          clickAt(ok, ok->rect().center());
                      else
                          pressKey(QStringLiteral("Return"));
                      whenModal(isPrintDialog, [=](QWidget* again) {
                          ++*printDialogs;
                          printIntoTyped(again, good);
                      });
                  });
        printIntoTyped(dialog, missing + QStringLiteral("/Kanal.pdf"));
    });
    chooseMenuItem(QStringLiteral("mnuFilePrint"));
    ASSERT_TRUE(waitUntil([&] { return *printDialogs == 2 && modalTitle().isEmpty(); }));
    letRun(300);

    EXPECT_TRUE(message->contains(QStringLiteral("Pfad nicht gefunden"))) << message->toStdString();
    EXPECT_TRUE(message->contains(missing)) << message->toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(QFileInfo(good).isFile());
}
