// A test program that starts the program as its entry point does, on the
// program folder CORVANTA_HOME names and the data folder given as the first
// argument, with every question answered "closed" and written to standard
// output. It prints "STARTED" when the main window came up (then stays until
// the file named by the second argument exists) or "ENDED" when the start-up
// ended the program.
#include "core/interaction.h"
#include "core/scripted_interaction.h"
#include "frame/ui/MDI1.h"
#include "frame/ui/frmSplash.h"
#include "frame/ui/single_instance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>
#include <memory>

namespace {

// Writes each question as one line, "ASKED " and its text.
class LoggedInteraction : public crv::ScriptedInteraction {
public:
    int messageBox(const QString& prompt, int style, const QString& title) override
    {
        say(prompt);
        return ScriptedInteraction::messageBox(prompt, style, title);
    }
    int showMessage(const crv::MessageRequest& request) override
    {
        say(request.text);
        return ScriptedInteraction::showMessage(request);
    }

private:
    static void say(QString text)
    {
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        QTextStream(stdout) << "ASKED " << text << "\n" << Qt::flush;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanta"));
    const QStringList args = QApplication::arguments();
    if (args.size() < 3)
        return 2;
    crv::setUserInteraction(std::make_unique<LoggedInteraction>());
    crv::StartupOptions options;
    options.installedFiles = args[1];
    crv::SingleInstance instance;
    options.instance = &instance;
    const crv::StartupResult start = crv::startProgram(options);
    if (!start.frame) {
        QTextStream(stdout) << "ENDED\n" << Qt::flush;
        return 0;
    }
    QTextStream(stdout) << "STARTED\n" << Qt::flush;
    // Stays the running instance until told to go (or a minute has passed).
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(args[2]) && waited.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    start.frame->endProgram = [] {};
    delete start.frame;
    return 0;
}
