// The fuel constants: the fuel's heating value, the boiler's efficiency and
// enthalpy difference, the generators' efficiency and specific consumption,
// the power of one reefer container and the fuel chart's scale. Each
// accepted value goes into the option records at once; Cancel and the close
// box put both records back as they were when the dialog opened.
#pragma once

#include "core/settings_records.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace crv {

class frmFuelCset : public QDialog {
    Q_OBJECT
public:
    explicit frmFuelCset(QWidget* parent = nullptr);

    std::array<QLineEdit*, 7> txtS{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void setCaptions();
    void showValue(int box, bool opening);
    bool leaveBox(int box);
    void pressOk();
    void cancelDialog();

    FuelOptions savedGenerator_;
    FuelOptions savedBoiler_;
    std::array<QString, 7> shown_;
    QLineEdit* refused_ = nullptr;
    bool checking_ = false;
    bool ending_ = false;
};

}  // namespace crv
