// The message dialog: a formatted text, one of four icons and one to three
// buttons with the caller's captions. The window sizes itself to the text;
// pressing a button answers its index, Escape presses the last button, closing
// the window from its frame answers -1.
#pragma once

#include "core/interaction.h"
#include "core/message_layout.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QTextEdit;

namespace crv {

class frmAbf : public QDialog {
    Q_OBJECT
public:
    explicit frmAbf(const MessageRequest& request, QWidget* parent = nullptr);

    // Shows the dialog modally; returns the pressed button's index or -1.
    int ask();
    // The answer so far: the pressed button's index, or -1.
    int answer() const { return answer_; }
    const MessageLayout& layoutUsed() const { return layout_; }

    QTextEdit* rTxt = nullptr;
    QLabel* Image1 = nullptr;
    std::array<QPushButton*, 3> cmdF{};

protected:
    void keyPressEvent(QKeyEvent* event) override;

public slots:
    void reject() override;

private:
    void press(int index);

    MessageLayout layout_;
    int answer_ = -1;
};

}  // namespace crv
