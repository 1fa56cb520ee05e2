/*
 * Gives a frame window its registration by name, a placeholder picture and a repaint on chosen
 * change signals, and builds the small map on that base. A trip or view change takes two paths
 * there: the base class counts it and schedules a repaint, while separate connections drive the
 * overview widget itself. The registration lasts from the base constructor to the base destructor.
 */
#include "frame/ui/child_windows.h"

#include "core/change_notifier.h"
#include "core/def_txt.h"
#include "core/program_folder.h"
#include "core/program_windows.h"
#include "map/ui/overview_map.h"

#include <QDir>
#include <QVBoxLayout>

#include <QFile>

#include <QPainter>

namespace crv {

ChildWindow::ChildWindow(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent), name_(name)
{
    setObjectName(name);
    setWindowTitle(caption.isEmpty() ? name : caption);
    setMinimumSize(120, 80);
    registerProgramObject(name, this);
}

ChildWindow::~ChildWindow()
{
    unregisterProgramObject(name_, this);
}

// Defined in this source file, so a subclass elsewhere cannot instantiate it. Passing this as
// context ends the connection with the window.
template <typename Signal>
void ChildWindow::follow(Signal signal)
{
    connect(&changeNotifier(), signal, this, [this] { refresh(); });
}

void ChildWindow::refresh()
{
    // Counts each signal, though Qt may merge several update() calls into one paint.
    ++refreshes_;
    update();
}

litmap::litmap(QWidget* parent) : ChildWindow(QStringLiteral("litmap"), QString(), parent)
{
    follow(&ChangeNotifier::tripReset);
    follow(&ChangeNotifier::tripRowsChanged);
    follow(&ChangeNotifier::viewChanged);
    overview_ = new OverviewMap(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(overview_);
    overview_->setCaption = [this](const QString& text) { setWindowTitle(text); };
    overview_->loadWorld(worldPicturePath());
    // A new or edited trip is drawn anew; a new view moves the rectangle.
    connect(&changeNotifier(), &ChangeNotifier::tripReset, overview_, &OverviewMap::aufbau);
    connect(&changeNotifier(), &ChangeNotifier::tripRowsChanged, overview_, [this] { overview_->aufbau(); });
    connect(&changeNotifier(), &ChangeNotifier::viewChanged, overview_, &OverviewMap::followView);
}

QString litmap::worldPicturePath() { return QDir(programFolder()).filePath(QStringLiteral("files/litmap.bmp")); }

// In litmap the overview fills the margin-free layout and covers this text.
void ChildWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::PlaceholderText));
    p.drawText(rect(), Qt::AlignCenter, name_);
}

}  // namespace crv
