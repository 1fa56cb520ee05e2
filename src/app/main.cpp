// Entry point of the program: the application object, the interactive user
// interaction, the key state tracker, the single-instance guard, then the
// start-up of the frame.
#include <QApplication>
#include <QStringList>
#include <QTextStream>
#include <cstring>

#include "core/interaction.h"
#include "core/key_state.h"
#include "core/program_folder.h"
#include "core/ui/interactive_interaction.h"
#include "frame/startup_rules.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/dialog_wiring.h"
#include "frame/ui/frmSplash.h"
#include "frame/ui/single_instance.h"
#include "settings/program_setup.h"

#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            QTextStream(stdout) << "corvanta " << crv::programVersion() << "\n";
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanta"));
    QApplication::setApplicationVersion(crv::programVersion());
    QApplication::setOrganizationName(QStringLiteral("Corvanta"));

    crv::setUserInteraction(std::make_unique<crv::InteractiveInteraction>());
    // Long drawing loops poll the Escape key.
    crv::installKeyStateTracker();

    // The data folder the program came with: beside the executable, or the
    // one the build wrote.
    QString installedFiles = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("files"));
    if (!QFileInfo(installedFiles).isDir())
        installedFiles = QStringLiteral(CRV_INSTALLED_FILES);
    const crv::ProgramSetupResult setup = crv::prepareProgramFolder(crv::programFolder(), installedFiles);
    if (!setup.problem.isEmpty())
        crv::userInteraction().messageBox(setup.problem, crv::MsgBox::OkOnly | crv::MsgBox::Exclamation,
                                          QApplication::applicationName());

    // The whole argument text is one path.
    const QStringList args = QApplication::arguments().mid(1);
    const QString commandLine = args.join(QLatin1Char(' '));

    crv::SingleInstance instance;
    const crv::StartupResult start = crv::startProgram(commandLine, &instance);
    if (!start.frame)
        return start.exitCode;
    // The dialogs the windows open through their hooks.
    crv::installWaypointDialogs(*start.frame);
    return app.exec();
}
