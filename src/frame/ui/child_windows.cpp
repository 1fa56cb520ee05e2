#include "frame/ui/child_windows.h"

#include "core/def_txt.h"
#include "core/program_windows.h"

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
    if (programObject(name_) == this)
        unregisterProgramObject(name_);
}

frmberech::frmberech(QWidget* parent) : ChildWindow(QStringLiteral("frmberech"), QString(), parent)
{
    // Its load ignores its own errors: without the settings file it keeps the
    // first layout.
    if (QFile::exists(defTxtPath()))
        firstLayout = getDefTxt(DefTxtEntry::CalcLayout) == QLatin1String("1");
}

void ChildWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::PlaceholderText));
    p.drawText(rect(), Qt::AlignCenter, name_);
}

}  // namespace crv
