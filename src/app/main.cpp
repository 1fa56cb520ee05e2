// Entry point of the program: the application object, the interactive user
// interaction and the start-up of the frame, which does all the rest.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <cstring>

#include "core/interaction.h"
#include "core/ui/interactive_interaction.h"
#include "frame/startup_rules.h"
#include "frame/ui/frmSplash.h"
#include "frame/ui/single_instance.h"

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

    crv::StartupOptions options;
    // The whole argument text is one path.
    options.commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    // The data folder the program came with: beside the executable, or the
    // one the build wrote.
    options.installedFiles = QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("files"));
    if (!QFileInfo(options.installedFiles).isDir())
        options.installedFiles = QStringLiteral(CRV_INSTALLED_FILES);
    crv::SingleInstance instance;
    options.instance = &instance;
    const crv::StartupResult start = crv::startProgram(options);
    if (!start.frame)
        return start.exitCode;
    return app.exec();
}
