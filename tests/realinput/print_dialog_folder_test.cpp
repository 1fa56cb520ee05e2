// The print dialog as a user types into it, through the X server. Its
// check of a PDF file is the program's own: a file in a folder that does not
// exist (the documents folder a new account lacks) is refused with the
// program's message that the folder is not there, naming the folder (not
// the platform dialog's that the file may not be written, which names the
// file); a folder in the file's place is refused with the program's message
// naming it; a file that exists is replaced only once the user says so. In
// each case the dialog stays open, and a file that can be written then
// prints.
#include "realinput_fixture.h"

#include "core/ui/interactive_interaction.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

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
    // The file box's completion list, offering a name that exists, is
    // closed first, as a user closes it.
    programTookInput();
    for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i) {
        pressKey(QStringLiteral("Escape"));
        programTookInput();
    }
    QDialogButtonBox* box = dialog->findChild<QDialogButtonBox*>();
    QPushButton* print = box ? box->button(QDialogButtonBox::Ok) : nullptr;
    if (print)
        clickAt(print, print->rect().center());
    else
        pressKey(QStringLiteral("Return"));
}

bool isPrintDialog(QWidget* w) { return qobject_cast<QPrintDialog*>(w) != nullptr; }

// One print through the dialog: `first` typed, the message that comes
// answered with `answer` (OK for a refusal, Yes or No for a question), then
// in the dialog that stayed open `then` typed and, should a question come
// again, answered Yes.
struct PrintAttempt {
    QString first;
    QMessageBox::StandardButton answer;
    QString then;
    // What happened.
    int printDialogs = 0;
    int messages = 0;
    QString message;
    bool question = false;
    QByteArray thenAtSecondAsk;   // the second file as it stood when asked about
};

void arrangeAttempt(const std::shared_ptr<PrintAttempt>& a)
{
    whenModal(isPrintDialog, [a](QWidget* dialog) {
        ++a->printDialogs;
        whenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; }, [a](QWidget* w) {
            auto* box = static_cast<QMessageBox*>(w);
            ++a->messages;
            a->message = box->text();
            a->question = box->button(QMessageBox::Yes) && box->button(QMessageBox::No);
            if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
                screenShot().save(dir + QStringLiteral("/print_message_%1.png").arg(QFileInfo(a->first).baseName()));
            QAbstractButton* b = box->button(a->answer);
            if (!b)
                b = box->buttons().value(0);
            clickAt(b, b->rect().center());
            whenModal(isPrintDialog, [a](QWidget* again) {
                ++a->printDialogs;
                // A file that exists is asked about once more: Ja.
                if (QFileInfo::exists(a->then)) {
                    whenModal([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; }, [a](QWidget* w) {
                        ++a->messages;
                        QFile f(a->then);
                        if (f.open(QIODevice::ReadOnly))
                            a->thenAtSecondAsk = f.readAll();
                        QAbstractButton* yes = static_cast<QMessageBox*>(w)->button(QMessageBox::Yes);
                        if (yes)
                            clickAt(yes, yes->rect().center());
                        else
                            pressKey(QStringLiteral("Return"));
                    });
                }
                printIntoTyped(again, a->then);
            });
        });
        printIntoTyped(dialog, a->first);
    });
}

}  // namespace

TEST_F(PrintDialogFolderTest, AFileInAMissingFolderIsRefusedNamingTheFolder)
{
    const QString trip = userFile(QStringLiteral("Kanal.DAT"));
    writeTrip(trip, {{"Dover", -1.318f, 51.12f}, {"Calais", -1.846f, 50.969f}});
    startOnScreen(trip);
    ASSERT_EQ(tripHeader.count, 2);

    const QString missing = userFile(QStringLiteral("Documents"));
    const QString folderInTheWay = userFile(QStringLiteral("Ordner.pdf"));
    ASSERT_TRUE(QDir().mkpath(folderInTheWay));
    const QString existing = userFile(QStringLiteral("Vorher.pdf"));
    const QByteArray before("nicht ersetzt");
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    const auto native = [](const QString& p) { return QDir::toNativeSeparators(p); };

    const struct Case {
        const char* what;
        QString first;
        QMessageBox::StandardButton answer;
        QString then;
        QString message;    // the refusal as the program words it; empty: the question
    } cases[] = {
        {"a folder that does not exist", missing + QStringLiteral("/Kanal.pdf"), QMessageBox::Ok,
         userFile(QStringLiteral("Kanal.pdf")), QStringLiteral("Pfad nicht gefunden: ") + native(missing)},
        {"a folder in the file's place", folderInTheWay, QMessageBox::Ok, userFile(QStringLiteral("Zweite.pdf")),
         QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") + native(folderInTheWay)},
        {"a file that exists, not replaced, then replaced", existing, QMessageBox::No, existing, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = std::make_shared<PrintAttempt>();
        a->first = c.first;
        a->answer = c.answer;
        a->then = c.then;
        arrangeAttempt(a);
        chooseMenuItem(QStringLiteral("mnuFilePrint"));
        ASSERT_TRUE(waitUntil([&] { return a->printDialogs == 2 && modalTitle().isEmpty(); }));
        letRun(300);

        if (c.message.isEmpty()) {
            EXPECT_TRUE(a->question) << a->message.toStdString();
            EXPECT_TRUE(a->message.contains(native(existing))) << a->message.toStdString();
            EXPECT_EQ(a->messages, 2) << "asked again for the second print";
            EXPECT_EQ(a->thenAtSecondAsk, before) << "Nein left the file as it was";
        } else {
            // The program's message names the folder; the platform dialog's
            // ("File ... is not writable") names the file.
            EXPECT_EQ(a->message.toStdString(), c.message.toStdString());
            EXPECT_EQ(a->messages, 1);
        }
        QFile printed(c.then);
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
        EXPECT_TRUE(printed.read(5).startsWith("%PDF")) << "the second file printed";
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(QFileInfo(folderInTheWay).isDir());
}
