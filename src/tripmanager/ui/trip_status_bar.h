// The trip manager's status bar: seven panels (the marks-out-of-view
// picture, a hint, the marked count, the clipboard order picture, the
// clipboard count, the trip's count and the auto-centring switch "AC",
// greyed while off), with its pointer moves, clicks and double clicks.
#pragma once

#include <QLabel>
#include <QList>
#include <QWidget>

namespace crv {

// The hint shown while the pointer rests on panel 1: a double click there
// takes every mark off.
constexpr int unmarkHint = 2815;

// The status pictures: 1 clipboard in order, 2 reversed, 3 marks above and
// below, 4 above, 5 below, 6 none out of view, 7 blank.
QPixmap tripStatusPicture(int image);

class TripStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit TripStatusBar(QWidget* parent = nullptr);

    QLabel* panel(int number) const;   // 1 .. 7
    void setPanelText(int number, const QString& text);
    QString panelText(int number) const;
    void setPanelPicture(int number, int image);
    int panelPicture(int number) const { return pictures_.value(number - 1); }
    // The panel under x (1 .. 7), 0 for none.
    int panelAt(int x) const;
    // The width the bar needs to show this text whole in its hint panel,
    // broken over at most `lines` lines.
    int widthShowingHint(const QString& hint, int lines = 1) const;
    // The most lines a hint takes: the window keeps the bar wide enough.
    static constexpr int hintLines = 2;

signals:
    void panelClicked(int number);
    void panelDoubleClicked(int number);
    void pointerMoved(int x);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static QLabel* newPanel(int number, QWidget* parent);
    // As high as the hint's lines need, one line at least.
    void fitHeight();

    QList<QLabel*> panels_;
    QList<int> pictures_;
};

}  // namespace crv
