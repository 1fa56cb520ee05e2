// The trip manager's status bar with its seven panels and their pictures.
#include "tripmanager/ui/trip_status_bar.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <algorithm>
#include <memory>

namespace crv {

namespace {

void triangle(QPainter& p, bool up, int x, int y)
{
    QPainterPath path;
    if (up) {
        path.moveTo(x, y + 6);
        path.lineTo(x + 8, y + 6);
        path.lineTo(x + 4, y);
    } else {
        path.moveTo(x, y);
        path.lineTo(x + 8, y);
        path.lineTo(x + 4, y + 6);
    }
    path.closeSubpath();
    p.fillPath(path, QColor(0, 0, 160));
}

}  // namespace

QPixmap tripStatusPicture(int image)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (image) {
    case 1:
    case 2: {
        // A clipboard with its lines; reversed: an arrow turning back.
        p.setPen(QColor(90, 60, 20));
        p.setBrush(QColor(200, 160, 90));
        p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 4.5, 7, 8));
        p.setPen(QColor(60, 60, 60));
        if (image == 1) {
            for (int y : {6, 8, 10})
                p.drawLine(6, y, 10, y);
        } else {
            p.setPen(QPen(QColor(200, 0, 0), 1.4));
            p.drawLine(QPointF(6, 11), QPointF(10, 6));
            p.drawLine(QPointF(10, 6), QPointF(10, 8.5));
            p.drawLine(QPointF(10, 6), QPointF(7.5, 6));
        }
        break;
    }
    case 3:
        triangle(p, true, 4, 1);
        triangle(p, false, 4, 9);
        break;
    case 4:
        triangle(p, true, 4, 4);
        break;
    case 5:
        triangle(p, false, 4, 5);
        break;
    case 6:
        triangle(p, true, 4, 1);
        triangle(p, false, 4, 9);
        p.setPen(QPen(QColor(220, 0, 0), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(4, 12), QPointF(12, 4));
        break;
    default:
        break;
    }
    return pm;
}

// A panel as it stands in the bar: framed unless it shows a picture, its
// text aligned, the fixed width of the counters and pictures.
QLabel* TripStatusBar::newPanel(int number, QWidget* parent)
{
    constexpr int widths[7] = {22, 0, 44, 22, 44, 44, 30};
    const int i = number - 1;
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("stbTmPanel%1").arg(number));
    const bool picture = i == 0 || i == 3;
    if (!picture) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
    }
    l->setAlignment(i == 1 ? Qt::AlignLeft | Qt::AlignVCenter
                    : i == 6 ? Qt::AlignCenter
                    : picture ? Qt::AlignCenter
                              : Qt::AlignRight | Qt::AlignVCenter);
    l->setContentsMargins(3, 0, 3, 0);
    // Waypoint names are shown as they are written, never as markup.
    l->setTextFormat(Qt::PlainText);
    if (widths[i] > 0)
        l->setFixedWidth(widths[i]);
    return l;
}

TripStatusBar::TripStatusBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stbTm"));
    setMouseTracking(true);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(2);
    for (int i = 0; i < 7; ++i) {
        QLabel* l = newPanel(i + 1, this);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        box->addWidget(l, i == 1 ? 1 : 0);
        panels_.append(l);
        pictures_.append(0);
    }
    panels_[6]->setText(QStringLiteral("AC"));
    // A hint longer than its panel is wide goes on over a second line, the
    // bar growing with it, so that the window can stay as narrow as its
    // first four columns; the window is never narrower than two lines need.
    panels_[1]->setWordWrap(true);
    fitHeight();
}

void TripStatusBar::fitHeight()
{
    const int line = fontMetrics().height() + 8;
    QLabel* hint = panels_[1];
    const int needed = hint->text().isEmpty() ? 0 : hint->heightForWidth(hint->width()) + 4;
    const int h = std::max(line, needed);
    if (h != height() || minimumHeight() != h)
        setFixedHeight(h);
}

void TripStatusBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitHeight();
}

QLabel* TripStatusBar::panel(int number) const { return panels_.value(number - 1); }

int TripStatusBar::widthShowingHint(const QString& hint, int lines) const
{
    // The hint panel as narrow as the text allows in that many lines, the
    // others at their fixed widths.
    std::unique_ptr<QLabel> probe(newPanel(2, nullptr));
    probe->setFont(panels_[1]->font());
    probe->setText(hint);
    // Its width on one line, then broken over the lines allowed.
    const int oneLine = probe->sizeHint().width();
    probe->setWordWrap(true);
    const int high = probe->heightForWidth(oneLine) * std::max(1, lines);
    int panel = oneLine;
    for (int step = oneLine / 2; step > 0; step /= 2)
        while (panel - step > 0 && probe->heightForWidth(panel - step) <= high)
            panel -= step;
    const QMargins m = layout()->contentsMargins();
    int w = m.left() + m.right() + layout()->spacing() * int(panels_.size() - 1) + panel;
    for (int i = 0; i < panels_.size(); ++i)
        if (i != 1)
            w += panels_[i]->minimumWidth();
    return w;
}

void TripStatusBar::setPanelText(int number, const QString& text)
{
    if (QLabel* l = panel(number))
        l->setText(text);
    if (number == 2)
        fitHeight();
}

QString TripStatusBar::panelText(int number) const
{
    QLabel* l = panel(number);
    return l ? l->text() : QString();
}

void TripStatusBar::setPanelPicture(int number, int image)
{
    QLabel* l = panel(number);
    if (!l || pictures_[number - 1] == image)
        return;
    pictures_[number - 1] = image;
    l->setPixmap(tripStatusPicture(image));
}

int TripStatusBar::panelAt(int x) const
{
    for (int i = 0; i < panels_.size(); ++i)
        if (x >= panels_[i]->x() && x < panels_[i]->x() + panels_[i]->width())
            return i + 1;
    return 0;
}

// Disabled panels get no pointer events of their own; the bar takes them all.
bool TripStatusBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* l = qobject_cast<QLabel*>(watched);
    if (!l || !panels_.contains(l))
        return false;
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick
        || event->type() == QEvent::MouseMove) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int x = l->mapTo(this, me->position().toPoint()).x();
        if (event->type() == QEvent::MouseMove)
            emit pointerMoved(x);
        else if (const int n = panelAt(x); n && me->button() == Qt::LeftButton)
            emit(event->type() == QEvent::MouseButtonPress ? panelClicked(n) : panelDoubleClicked(n));
        return true;
    }
    return false;
}

void TripStatusBar::mousePressEvent(QMouseEvent* event)
{
    if (const int n = panelAt(event->position().toPoint().x()); n && event->button() == Qt::LeftButton)
        emit panelClicked(n);
}

void TripStatusBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (const int n = panelAt(event->position().toPoint().x()); n && event->button() == Qt::LeftButton)
        emit panelDoubleClicked(n);
}

void TripStatusBar::mouseMoveEvent(QMouseEvent* event) { emit pointerMoved(event->position().toPoint().x()); }

}  // namespace crv
