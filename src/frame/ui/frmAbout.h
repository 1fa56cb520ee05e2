// The about box: product name, version, the start-up picture, a small
// welcome picture, and two links (the maker and the mail contact) that open
// the user guide's sections on those subjects.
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
    QLabel* imgWelcome = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void underline(QLabel* hovered);
};

}  // namespace crv
