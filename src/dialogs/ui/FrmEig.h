// The properties dialog of a trip, a trip being inserted, a timetable, a
// route file or a new trip made of a marked stretch. It works on the
// exchange block propertiesHeader: title and description, the route type,
// the associated file, the units. A cancel leaves the title "@}\@".
#pragma once

#include "dialogs/properties_layout.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace crv {

// What the dialog asks of the program around it.
struct PropertiesDialogHooks {
    // The options dialog on its units page alone (unitsPageTarget names the
    // document); not installed: nothing to choose.
    std::function<void()> unitsPage;
    // The port names of the open timetable, in its order.
    std::function<QStringList()> timetablePorts;
    // The windows the layout depends on.
    std::function<PropertiesContext()> context;
};
PropertiesDialogHooks& propertiesDialogHooks();

class FrmEig : public QDialog {
    Q_OBJECT
public:
    explicit FrmEig(QWidget* parent = nullptr);
    ~FrmEig() override;

    PropertiesLayout layout() const { return layout_; }

    QLabel* lblFP = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblFileN = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* lblConFil = nullptr;
    QPushButton* cmdC = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtBez1 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* cmbType = nullptr;
    QLabel* lblB2 = nullptr;
    QLineEdit* txtBez2 = nullptr;
    QPushButton* cmdPorts = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblAnz = nullptr;
    QPushButton* cmdE = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

    void pressOk();
    void pressPorts();
    void pressChange();
    void pressUnits();

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void applyLayout();
    void showPaths();
    bool isTimetableChange() const;
    bool chooseLinkedFile(bool forTimetable);

    PropertiesLayout layout_ = PropertiesLayout::Trip;
    PropertiesContext context_;
    bool isNew_ = false;
    bool closing_ = false;
};

// Shows the dialog modally on propertiesHeader.
void runPropertiesDialog(QWidget* parent = nullptr);

}  // namespace crv
