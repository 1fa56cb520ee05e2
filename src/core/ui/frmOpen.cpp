#include "core/ui/frmOpen.h"

#include "core/strings.h"
#include "core/ui/combo_rows_width.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

namespace crv {

QString frmOpen::openingFolder(const QString& startFolder)
{
    QString path = startFolder.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return QDir::homePath();
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    while (!(info.exists() && info.isDir())) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return QDir::homePath();
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

frmOpen::frmOpen(const QString& caption, const QString& startFolder, QWidget* parent)
    : QFileDialog(parent, caption, openingFolder(startFolder))
{
    setObjectName(QStringLiteral("frmOpen"));
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::ShowDirsOnly, true);
    setFileMode(QFileDialog::Directory);
    setAcceptMode(QFileDialog::AcceptOpen);
    setLabelText(QFileDialog::Accept, resText(1324));
    setLabelText(QFileDialog::Reject, resText(1323));
    fitFileDialog(*this);
}

std::optional<QString> frmOpen::ask()
{
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return std::nullopt;
    return QDir::cleanPath(chosen.first());
}

namespace {

// `r` moved into `room` where it passes the right or bottom edge, its
// left and top edges kept inside where it is larger than the room.
QRect keptInside(QRect r, const QRect& room)
{
    if (r.right() > room.right())
        r.moveRight(room.right());
    if (r.bottom() > room.bottom())
        r.moveBottom(room.bottom());
    if (r.left() < room.left())
        r.moveLeft(room.left());
    if (r.top() < room.top())
        r.moveTop(room.top());
    return r;
}

// A combo box's open list as wide as its rows: the folders one above the
// other ("/home/user/Routes/Other routes") are filled in as the list opens,
// and the toolkit's list, as wide as the box, cut the longest of them. The
// folder field lays its open list out a second time once it has filled in
// the folders, without showing it anew, so the list is widened whenever it
// is given a size, not only as it is shown.
class WholeRowsList : public QObject {
public:
    explicit WholeRowsList(QComboBox* box) : QObject(box), box_(box) { box->view()->window()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
            auto* popup = static_cast<QWidget*>(watched);
            if (popup->isVisible())
                widen(popup);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void widen(QWidget* popup) const
    {
        QAbstractItemView* list = box_->view();
        const int rows = comboRowsWidth(*box_);
        if (rows <= 0)
            return;
        const int bar = list->verticalScrollBar()->isVisible() ? list->verticalScrollBar()->width() : 0;
        const int wanted = rows + bar + 2 * list->frameWidth() + (popup->width() - list->width());
        if (wanted <= popup->width())
            return;
        QRect r = popup->geometry();
        r.setWidth(wanted);
        // Kept on the screen: moved left where it would pass the right edge.
        if (const QScreen* screen = popup->screen())
            r = keptInside(r, screen->availableGeometry());
        popup->setGeometry(r);
    }

    QComboBox* box_;
};

// A window that grows as it lays itself out again is moved back onto its
// screen where its growth took it past the right or bottom edge.
class OnScreenWindow : public QObject {
public:
    explicit OnScreenWindow(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Resize && window_->isVisible())
            QTimer::singleShot(0, this, [this] { keepOnScreen(); });
        return QObject::eventFilter(watched, event);
    }

private:
    void keepOnScreen() const
    {
        const QScreen* screen = window_->screen();
        if (!screen)
            return;
        const QRect frame = window_->frameGeometry();
        const QPoint to = keptInside(frame, screen->availableGeometry()).topLeft();
        if (to != frame.topLeft())
            window_->move(to);
    }

    QWidget* window_;
};

}  // namespace

void fitFileDialog(QFileDialog& dialog)
{
    // The toolkit's fixed widths cut them ("pla...ent", "17 Dec...:15:04");
    // a list wider than the window scrolls.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* h = details->header();
        for (int c = 0; c < h->count(); ++c)
            h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        h->setStretchLastSection(false);
    }
    // The fields keep the width of their texts whatever folder is shown,
    // and so the window's least width, up to what the screen holds beside
    // the rest of their row: a folder of a long path would otherwise widen
    // the window past the screen's edge, its buttons out of reach. A path
    // longer than that is read whole in the field's open list.
    QPointer<QFileDialog> guard(&dialog);
    const auto holdFieldWidths = [guard] {
        if (!guard)
            return;
        const QScreen* screen = guard->screen();
        const int frame = guard->isVisible() ? guard->frameGeometry().width() - guard->width() : 0;
        for (const char* name : {"lookInCombo", "fileTypeCombo"})
            if (auto* field = guard->findChild<QComboBox*>(QLatin1String(name))) {
                field->setSizeAdjustPolicy(QComboBox::AdjustToContents);
                int wanted = field->sizeHint().width();
                if (screen) {
                    const int rest = guard->minimumSizeHint().width() - field->minimumWidth();
                    const int room = screen->availableGeometry().width() - frame - rest;
                    wanted = std::min(wanted, std::max(room, field->minimumSizeHint().width()));
                }
                field->setMinimumWidth(wanted);
            }
    };
    holdFieldWidths();
    for (const char* name : {"lookInCombo", "fileTypeCombo"})
        if (auto* field = dialog.findChild<QComboBox*>(QLatin1String(name)))
            new WholeRowsList(field);
    new OnScreenWindow(&dialog);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog,
                     [holdFieldWidths] { QTimer::singleShot(0, holdFieldWidths); });
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [holdFieldWidths] { QTimer::singleShot(0, holdFieldWidths); });
}

}  // namespace crv
