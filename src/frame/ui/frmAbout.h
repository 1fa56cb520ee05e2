// The about box: product name, version, the start-up picture, a link to the
// maker's home page and a mail link.
#pragma once

#include <QDialog>

class QLabel;

namespace crv {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblV = nullptr;
    QLabel* lblHome = nullptr;
    QLabel* lblMail = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace crv
