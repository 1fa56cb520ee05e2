// The message dialog and the folder chooser as windows, driven offscreen.
#include "core/error_report.h"
#include "core/folder_choice.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/ui/frmAbf.h"
#include "core/ui/frmOpen.h"
#include "core/ui/interactive_interaction.h"
#include "testsupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace crv;
using crvtest::script;

namespace {

// Builds the request that the window tests hand to frmAbf. `kind` is the index of the last button:
// 2 shows three buttons, 0 only the first. All three captions are filled whatever the kind, so a
// test that finds cmdF[1] and cmdF[2] hidden knows that the kind decided it, not an empty caption.
// The preselected index travels in r.result.
MessageRequest request(int16_t kind, int16_t preselected, uint8_t icon, const QString& text)
{
    MessageRequest r;
    r.kind = kind;
    r.result = preselected;
    r.icon = icon;
    r.text = text;
    r.title = QStringLiteral("Frage");
    r.caption0 = QStringLiteral("Ja");
    r.caption1 = QStringLiteral("Nein");
    r.caption2 = QStringLiteral("Abbrechen");
    return r;
}

// Runs `action` on the modal window once it is open. The poll runs on a
// timer that deletes itself after its last tick (and goes with the
// application at the latest).
void whenModalOpen(std::function<void(QWidget*)> action)
{
    // A modal call blocks its caller in a nested event loop, so the test has to plant its action
    // beforehand. Until a modal window exists each tick finds null and the timer simply tries
    // again 10 ms later.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action = std::move(action)] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        // Stopped before the action runs, because the action may process events itself and a
        // further tick would run it twice. deleteLater() rather than delete: the lambda being
        // executed, with its captured action, belongs to this timer's connection and must outlive
        // the call.
        poll->stop();
        poll->deleteLater();
        action(w);
    });
    poll->start();
}

}  // namespace

// Checks the layout straight after construction, without show(), so the constructor must have
// placed the controls already. Then presses the middle button and expects its index back from
// ask().
TEST(frmAbf, LaysOutButtonsAndAnswersThePressedIndex)
{
    frmAbf dlg(request(2, 1, 3, QStringLiteral("Soll der Trip \\b gespeichert \\b0 werden?")));
    std::array<QRect, 3> g;
    for (int i = 0; i < 3; ++i) {
        // isHidden() and not isVisible(): children of a window that has not been shown are never
        // visible, but they count as hidden only when hidden explicitly.
        EXPECT_FALSE(dlg.cmdF[i]->isHidden());
        g[i] = dlg.cmdF[i]->geometry();
    }
    // Left to right, one height, inside the window, 10 pixels apart.
    EXPECT_EQ(g[0].size(), QSize(twipsToPixels(1272), twipsToPixels(324)));
    // QRect::right() is the last column inside the rectangle, hence the extra -1. A button at left
    // 10 with width 85 has right 94; the next one at 105 gives 105 - 94 - 1 = 10.
    EXPECT_EQ(g[1].left() - g[0].right() - 1, 10);
    EXPECT_EQ(g[2].left() - g[1].right() - 1, 10);
    EXPECT_GE(g[0].left(), 10);
    EXPECT_LE(g[2].right(), dlg.width() - 10);
    // bottom() + 1 is the first row below the button. One pixel of tolerance absorbs the rounding
    // from twips.
    EXPECT_NEAR(g[0].bottom() + 1, dlg.height() - twipsToPixels(100), 1);
    EXPECT_TRUE(dlg.cmdF[1]->isDefault());
    EXPECT_FALSE(dlg.Image1->isHidden());
    // The space after a control word such as \b belongs to the control word and disappears with
    // it, so single spaces remain between the words. The space at the end is not in the request;
    // the dialog adds it.
    EXPECT_EQ(dlg.rTxt->toPlainText(), QStringLiteral("Soll der Trip gespeichert werden? "));
    // The text box is below the buttons' top and right of the icon.
    EXPECT_LT(dlg.rTxt->geometry().bottom(), g[0].top());
    EXPECT_GT(dlg.rTxt->geometry().left(), dlg.Image1->geometry().right());

    // Queued before ask() and delivered once ask() runs its event loop; ask() itself returns only
    // after the dialog is answered.
    QTimer::singleShot(0, dlg.cmdF[1], &QPushButton::click);
    EXPECT_EQ(dlg.ask(), 1);
}

TEST(frmAbf, CloseBoxAnswersMinusOneEscapePressesTheLastButton)
{
    {
        frmAbf dlg(request(2, 0, 0, QStringLiteral("x")));
        QTimer::singleShot(0, &dlg, &QWidget::close);
        EXPECT_EQ(dlg.ask(), -1);
    }
    {
        frmAbf dlg(request(2, 0, 0, QStringLiteral("x")));
        QTimer::singleShot(0, &dlg, [&dlg] {
            // sendEvent() delivers at once and does not take ownership, so the event may live on
            // the stack.
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&dlg, &esc);
        });
        // The preselected index is 0 here, so 2 shows that Escape goes to the last button and not
        // to the default one.
        EXPECT_EQ(dlg.ask(), 2);
    }
    {
        // One button: only it is shown, it is the cancel button too.
        frmAbf dlg(request(0, 2, 4, QStringLiteral("x")));
        EXPECT_TRUE(dlg.cmdF[1]->isHidden());
        EXPECT_TRUE(dlg.cmdF[2]->isHidden());
        // The request preselects index 2, which this kind does not show; the default falls back to
        // the only button.
        EXPECT_TRUE(dlg.cmdF[0]->isDefault());
        QTimer::singleShot(0, &dlg, [&dlg] {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&dlg, &esc);
        });
        EXPECT_EQ(dlg.ask(), 0);
    }
}

TEST(frmAbf, LongTextWrapsWithinHalfTheScreen)
{
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("Wort%1 ").arg(i);
    frmAbf dlg(request(1, 0, 0, text));
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // Half the screen less 400 twips. At 15 twips to a pixel, an 800 pixel wide screen gives 12000
    // / 2 - 400 = 5600; the text box is then 5768 twips wide and the window 6168.
    const int limit = pixelsToTwips(screenWidth) / 2 - 400;
    EXPECT_NEAR(dlg.rTxt->width(), twipsToPixels(limit * 1.03), 1);
    EXPECT_NEAR(dlg.width(), twipsToPixels(limit * 1.03 + 400), 1);
    // More than two line heights proves that the text was wrapped and not cut off at the width
    // limit.
    EXPECT_GT(dlg.rTxt->height(), 2 * QFontMetrics(dlg.font()).height());
    // Every line of the text is inside the box.
    EXPECT_LE(dlg.rTxt->document()->size().height(), dlg.rTxt->height());
}

TEST(frmAbf, ServiceShowsTheDialogForShowMessage)
{
    // From here on showMessage opens a real window instead of taking an answer from the script, so
    // this must come before the call.
    setUserInteraction(std::make_unique<InteractiveInteraction>());
    QString seenCaption;
    whenModalOpen([&](QWidget* w) {
        auto* dlg = qobject_cast<frmAbf*>(w);
        ASSERT_NE(dlg, nullptr);
        seenCaption = dlg->cmdF[0]->text() + QLatin1Char('|') + dlg->windowTitle();
        dlg->cmdF[0]->click();
    });
    // The short code "jj" has to reach the button as the caption "Ja".
    EXPECT_EQ(showMessage(QStringLiteral("Beenden?"), QStringLiteral("jj"), QStringLiteral("NN"), QString(),
                          QStringLiteral("Corvanta"), 1, QStringLiteral("1"), 2),
              0);
    EXPECT_EQ(seenCaption, QStringLiteral("Ja|Corvanta"));
    // The answer is also left in the global request, where it must agree with the returned value.
    EXPECT_EQ(messageRequest.result, 0);
}

TEST(ErrorReportBox, ShowsTwoLinesAndAnswersRetry)
{
    setUserInteraction(std::make_unique<InteractiveInteraction>());
    QString shown;
    whenModalOpen([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        // Copied before the click, since the box closes with it.
        shown = box->text();
        if (!qEnvironmentVariableIsEmpty("CRV_SCREENSHOTS"))
            box->grab().save(QStringLiteral("/tmp/error_report.png"));
        box->button(QMessageBox::Retry)->click();
    });
    EXPECT_EQ(showErrorReport(QStringLiteral("Auf dem Datenträger ist kein Platz mehr"), 61, resText(3610),
                              QStringLiteral("/daten/<a>.DAT")),
              ErrorReportResult::Retry);
    // The scripted tests of the error report see a carriage return between the two lines; in the
    // real box it has become a line feed. The name with its angle brackets stays as given.
    EXPECT_EQ(shown, QStringLiteral("Fehler beim Speichern von /daten/<a>.DAT.\nAuf dem Datenträger ist kein Platz mehr!"));
}

TEST(FolderChooser, CaptionStartFolderAndCancel)
{
    // Answers are used up in order: the first call gets a folder, the second a cancel.
    script().pushAll({QStringLiteral("/data/trips"), std::monostate{}});
    EXPECT_EQ(selectFolder(QStringLiteral("Tripplan-Dateien"), QStringLiteral("/data"), QStringLiteral("/prog")),
              QStringLiteral("/data/trips"));
    // A blank start folder opens at the program folder; cancel gives "".
    EXPECT_EQ(selectFolder(QString(), QStringLiteral("   "), QStringLiteral("/prog")), QString());
    ASSERT_EQ(script().calls().size(), 2u);
    EXPECT_EQ(script().calls()[0].title, QString::fromUtf8("Ordner auswählen: Tripplan-Dateien"));
    EXPECT_EQ(script().calls()[0].prompt, QStringLiteral("/data"));
    EXPECT_EQ(script().calls()[1].title, QString::fromUtf8("Ordner auswählen: "));
    EXPECT_EQ(script().calls()[1].prompt, QStringLiteral("/prog"));
    // Switched only after the German titles have been checked; the caption is looked up in the
    // language set at the time of the call.
    languageOffset = 3000;
    EXPECT_EQ(folderChooserCaption(QStringLiteral("Trip files")), QStringLiteral("Select Folder: Trip files"));
}

TEST(FolderChooser, WindowReturnsTheChosenFolderOrNothing)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("routes/sub")));
    const QString routes = QDir(tmp.path()).filePath(QStringLiteral("routes"));
    setUserInteraction(std::make_unique<InteractiveInteraction>());

    QString caption;
    whenModalOpen([&](QWidget* w) {
        auto* dlg = qobject_cast<frmOpen*>(w);
        ASSERT_NE(dlg, nullptr);
        caption = dlg->windowTitle();
        // Called through the base class, where accept() is public. It is virtual, so an override
        // in frmOpen would still run.
        static_cast<QDialog*>(dlg)->accept();
    });
    // Accepting without touching anything returns the start folder.
    EXPECT_EQ(selectFolder(QStringLiteral("Routen"), routes, QStringLiteral("/")), routes);
    EXPECT_EQ(caption, QString::fromUtf8("Ordner auswählen: Routen"));

    whenModalOpen([](QWidget* w) { w->close(); });
    EXPECT_EQ(selectFolder(QStringLiteral("Routen"), routes, QStringLiteral("/")), QString());

    // A start folder that is gone opens at its nearest existing parent, and a
    // stored path with backslashes is understood.
    EXPECT_EQ(frmOpen::openingFolder(routes + QStringLiteral("/gone/deeper")), routes);
    EXPECT_EQ(frmOpen::openingFolder(QString(routes).replace(QLatin1Char('/'), QLatin1Char('\\')) + QStringLiteral("\\sub")),
              routes + QStringLiteral("/sub"));
}

// Pictures of the message dialog for looking at (run with
// --gtest_also_run_disabled_tests; written to /tmp).
TEST(frmAbf, DISABLED_Screenshots)
{
    // Four backslashes in the source are two in the string, which the markup shows as one; two in
    // the source start a control word such as \b.
    const QString recovery = QString::fromUtf8(
        "Es wurde eine Sicherheitskopie des Trips \\b ~$Hamburg-Rotterdam-Lissabon.dat \\b0 gefunden! Wollen Sie diese "
        "Sicherheitskopie wieder herstellen?\\par (Diese kann zu einem späteren Zeitpunkt \\cf2\\b nicht mehr \\cf0\\b0 "
        "hergestellt werden!)\\par \\tx2500 Datei:\\tab \\cf1 C:\\\\Corvanta\\\\Temporary\\\\~$a.dat\\cf0");
    const struct { int kind; int icon; QString text; const char* file; } shots[] = {
        {2, 3, recovery, "/tmp/frmAbf_long.png"},
        {1, 2, QStringLiteral("Wollen sie \\cf1\\b  CORVANTA \\cf0\\b0 jetzt beenden?"), "/tmp/frmAbf_exit.png"},
        {0, 4, QString::fromUtf8("Druckerinformationen können nicht vom System abgerufen werden."), "/tmp/frmAbf_error.png"},
        {0, 1, QStringLiteral("Kurz."), "/tmp/frmAbf_info.png"},
    };
    for (const auto& s : shots) {
        frmAbf dlg(request(int16_t(s.kind), 0, uint8_t(s.icon), s.text));
        // show() instead of ask(), so nothing blocks; processEvents() lets the pending layout and
        // paint events run before the picture is taken.
        dlg.show();
        QApplication::processEvents();
        EXPECT_TRUE(dlg.grab().save(QString::fromLatin1(s.file)));
    }
    frmOpen chooser(folderChooserCaption(QStringLiteral("Tripplan-Dateien")), QDir::tempPath());
    chooser.show();
    QApplication::processEvents();
    EXPECT_TRUE(chooser.grab().save(QStringLiteral("/tmp/frmOpen.png")));
}
