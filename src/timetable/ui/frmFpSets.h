// The timetable defaults window: the template of new timetables (departure
// and arrival day, time, wait and LT/UT, the options, the way legs are
// computed, the mean speed) and the fuel pre-calculation switch. Cancel,
// Escape and the close box put the template back as it was when the window
// opened.
#pragma once

#include "core/settings_records.h"
#include "timetable/timetable_defaults.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace crv {

class frmFpSets : public QDialog {
    Q_OBJECT
public:
    explicit frmFpSets(QWidget* parent = nullptr);

    // Fields 0..3, 5, 6 (day, month, hour, minute, wait hours, wait minutes).
    std::array<QLineEdit*, 7> txtA{};
    std::array<QLineEdit*, 7> txtE{};
    QLineEdit* txtS0 = nullptr;
    std::array<QRadioButton*, 2> optA{}, optE{}, optB{};
    std::array<QCheckBox*, 2> chkOpt{};
    QCheckBox* chkSpeed = nullptr;
    QCheckBox* chkRev = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* chkUsage = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    // Runs the leaving step of an entry; false when it keeps the focus.
    bool leaveEntry(QLineEdit* e);
    // Whether the entry shows other than what the template holds.
    bool entryDiffers(QLineEdit* e) const;
    void pressOk();

    ScheduleLeg defaultsBackup;
    bool committing_ = false;
};

// Shows the window modally.
void runDefaultsDialog(QWidget* parent);

}  // namespace crv
