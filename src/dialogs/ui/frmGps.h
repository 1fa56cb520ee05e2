// The GPS import: every line of an NMEA 0183 file above, its decoded RMC
// sentences below with the counts of the skipped ones, and "Importieren",
// which makes the fixes the trip being inserted. F12 reads the file again.
#pragma once

#include "dialogs/gps_import.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace crv {

class frmGps : public QDialog {
    Q_OBJECT
public:
    explicit frmGps(QWidget* parent = nullptr);
    ~frmGps() override;

    // Asks for the file and reads it; false when the user cancelled or the
    // file could not be read (with a message naming it).
    bool chooseAndRead();
    // Reads `path` into the tables; false (with a message) when it cannot be
    // read, the tables keeping what they showed.
    bool readFile(const QString& path);
    // The Import button; true when the fixes became the trip being inserted.
    bool importFixes();
    bool imported() const { return imported_; }

    const NmeaLog& log() const { return log_; }
    NmeaLinesModel* linesModel() const { return lines_; }
    RmcFixModel* fixModel() const { return fixes_; }

    QTableView* txtO = nullptr;
    QTableView* mGI = nullptr;
    QLabel* lblSkipped = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();
    void showCounts();

    NmeaLog log_;
    NmeaLinesModel* lines_ = nullptr;
    RmcFixModel* fixes_ = nullptr;
    bool imported_ = false;
};

// The edit menu's GPS import: the dialog and, after an import, the trip
// manager of the trip being inserted. True when fixes were imported.
bool runGpsImportDialog(QWidget* parent = nullptr);

}  // namespace crv
