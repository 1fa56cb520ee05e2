// Entry point of the program: the application object, the interactive user
// interaction, the key state tracker, the single-instance guard, then the
// start-up of the frame.
#include <QApplication>
#include <QStringList>
#include <QTextStream>
#include <cstring>

#include "core/key_state.h"
#include "core/ui/interactive_interaction.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/frmSplash.h"
#include "frame/ui/single_instance.h"

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            QTextStream(stdout) << "corvanta " << CRV_VERSION << "\n";
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanta"));
    QApplication::setApplicationVersion(QStringLiteral(CRV_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Corvanta"));

    crv::setUserInteraction(std::make_unique<crv::InteractiveInteraction>());
    // Long drawing loops poll the Escape key.
    crv::installKeyStateTracker();

    // The whole argument text is one path.
    const QStringList args = QApplication::arguments().mid(1);
    const QString commandLine = args.join(QLatin1Char(' '));

    crv::SingleInstance instance;
    const crv::StartupResult start = crv::startProgram(commandLine, &instance);
    if (!start.frame)
        return start.exitCode;
    return app.exec();
}
