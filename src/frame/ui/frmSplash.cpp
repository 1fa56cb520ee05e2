#include "frame/ui/frmSplash.h"

#include "core/error_report.h"
#include "core/interaction.h"
#include "core/key_state.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_folder.h"
#include "core/qt_language.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/ui/window_helpers.h"
#include "frame/startup_rules.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/enter_on_button.h"
#include "frame/ui/keyboard_return.h"
#include "frame/ui/title_bar_press.h"
#include "frame/ui/modal_windows_on_screen.h"
#include "frame/ui/single_instance.h"
#include "frame/ui/splash_picture.h"
#include "placedb/place_list_state.h"
#include "settings/program_setup.h"
#include "settings/settings_files.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QRect>
#include <QScreen>

namespace crv {

namespace {

QLabel* titleLabel(QWidget* parent, const QColor& color, QPoint at)
{
    auto* l = new QLabel(QStringLiteral("Corvanta"), parent);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(20.25);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(color.name()));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(at.x(), at.y(), parent->width(), 40);
    return l;
}

// The single-instance question; true when a second session shall start.
bool askSecondSession(SingleInstance* instance)
{
    const QString title = QStringLiteral("Corvanta");
    const int answer = showMessage(resText(3905).arg(title), QStringLiteral("JJ"), QStringLiteral("NN"),
                                   QStringLiteral("AA"), title, 2, QStringLiteral("1"), 1);
    if (answer == 0)
        return true;
    if (answer == 1 && instance)
        instance->activateRunningInstance();
    return false;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    const QSize size(twipsToPixels(4365), twipsToPixels(4200));
    setFixedSize(size);
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(splashPicture(size));
    image->setGeometry(rect());
    titleLabel(this, QColor(55, 111, 255), QPoint(5, 41));
    titleLabel(this, Qt::white, QPoint(0, 40));
    lblStat = new QLabel(resText(3895), this);
    lblStat->setObjectName(QStringLiteral("lblStat"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    lblStat->setFont(f);
    lblStat->setStyleSheet(QStringLiteral("background: transparent; color: rgb(128,255,255);"));
    lblStat->setGeometry(twipsToPixels(90), twipsToPixels(3660), size.width() - 12, 16);
    if (QScreen* s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void frmSplash::setStage(const QString& text)
{
    lblStat->setText(text);
    lblStat->repaint();
}

StartupResult startProgram(const StartupOptions& options)
{
    StartupResult result;
    SingleInstance* instance = options.instance;
    // Long drawing loops poll the Escape key.
    installKeyStateTracker();
    ProgramSetupResult setup;
    if (!options.installedFiles.isEmpty())
        setup = prepareProgramFolder(programFolder(), options.installedFiles);
    // The head of the settings file: language, database kind, map view.
    ConfigSettings head = defaultConfigSettings();
    if (loadConfigHead(QDir(programFolder()).filePath(QString::fromLatin1(configFileName)), head, 3) > 0) {
        languageOffset = head.languageOffset;
        portDatabaseMode = head.portDatabaseMode;
        mapView = head.mapView;
    }
    // What could not be prepared, in the language just read.
    if (const QString problem = setup.problem(); !problem.isEmpty())
        userInteraction().messageBox(problem, MsgBox::OkOnly | MsgBox::Exclamation, QApplication::applicationName());
    flatMapView = -1;
    useQtLanguage();
    takeLocaleFormats(QLocale::system());
    QCoreApplication::processEvents();

    const bool otherRunning = instance && instance->otherInstanceRunning();
    if (otherRunning && !askSecondSession(instance)) {
        result.exitCode = 0;
        return result;
    }
    checkPrinter();
    wpClipboardUBound = -1;

    auto splash = std::make_unique<frmSplash>();
    splash->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();

    // The fixed place list and the working folder. A failure is reported:
    // Retry repeats the step, OK goes on without it, Cancel ends the program.
    const bool started =
        runStep(3600, QStringLiteral("SL"), [] { loadPlaceList(programFile(QStringLiteral("\\files\\sln"))); })
            != StepOutcome::Abandoned
        && runStep(3600, QStringLiteral("Temporary"), [] {
               pathExists(QDir(programFolder()).filePath(QStringLiteral("Temporary")), true, true);
           }) != StepOutcome::Abandoned;
    if (!started) {
        QApplication::restoreOverrideCursor();
        result.exitCode = 1;
        return result;
    }
    startingUp = -1;

    auto* frame = new MDI1(MDI1::Options{options.commandLine, otherRunning});
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // The keyboard comes back to the frame whenever a modal window over it
    // closes, from the questions of its load on.
    returnKeyboardAfterModalWindows(*frame);
    keepModalWindowsOnScreen(*frame);
    pressFocusedButtonsOnEnter(*frame);
    takeTitleBarPressesWherePressed(*frame);
    // The frame is maximised from the moment its load shows it. Restored,
    // it stands inside the screen's work area with room around it for the
    // title bar and the borders the window manager draws: a restored size
    // of the whole work area put the title bar above the screen.
    if (QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        QRect restored(QPoint(0, 0), area.size() * 4 / 5);
        restored.moveCenter(area.center());
        frame->setGeometry(restored);
    }
    frame->setWindowState(Qt::WindowMaximized);
    frmSplash* s = splash.get();
    frame->load([s](const QString& stage) { s->setStage(stage); });
    frame->showMaximized();
    if (instance)
        instance->setActivationTarget(frame);
    QApplication::restoreOverrideCursor();
    splash.reset();
    // The splash picture had the keyboard; the frame takes it over.
    frame->activateWindow();
    result.frame = frame;
    return result;
}

}  // namespace crv
