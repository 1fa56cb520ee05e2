// Entry point of the program.
#include <QApplication>
#include <QMainWindow>
#include <QTextStream>
#include <cstring>

#include "core/strings.h"
#include "core/ui/interactive_interaction.h"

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

    QMainWindow window;
    window.setWindowTitle(crv::resText(1000));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
