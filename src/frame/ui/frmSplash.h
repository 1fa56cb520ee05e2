// The start-up window and the start-up itself, one call for the program and
// its tests: the program folder, the head of the settings file, the locale
// formats, the single-instance question, the printer check, the fixed place
// list, the working folder, then the main window's load (which installs
// every window, dialog and hook) while the splash shows its stages; the
// splash closes when the main window is up.
#pragma once

#include <QWidget>
#include <memory>

class QLabel;

namespace crv {

class MDI1;
class SingleInstance;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Writes a stage text and repaints at once.
    void setStage(const QString& text);
    QLabel* lblStat = nullptr;
};

struct StartupResult {
    MDI1* frame = nullptr;     // nullptr: the program ends (another instance kept)
    int exitCode = 0;
};

struct StartupOptions {
    QString commandLine;                 // the whole argument text
    SingleInstance* instance = nullptr;  // the single-instance guard (none in tests)
    // The data folder the program came with, copied into a new program
    // folder; empty when the program folder is ready (tests prepare theirs).
    QString installedFiles;
};

// Runs the whole start-up.
StartupResult startProgram(const StartupOptions& options);

}  // namespace crv
