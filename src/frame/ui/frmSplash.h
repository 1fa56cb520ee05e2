// The start-up window and the start-up itself: the head of the settings
// file, the locale formats, the single-instance question, the printer check,
// the fixed place list, the working folder, then the main window's load
// while the splash shows its stages; the splash closes when the main window
// is up.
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

// Runs the whole start-up. `commandLine` is the whole argument text;
// `instance` is the single-instance guard (may be null in tests).
StartupResult startProgram(const QString& commandLine, SingleInstance* instance);

}  // namespace crv
