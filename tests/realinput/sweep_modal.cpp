// The modal windows that come up during the sweep: noted and cancelled.
#include "command_sweep.h"

#include "core/module1.h"
#include "core/ui/frmAbf.h"
#include "frame/ui/MDI1.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>


using namespace crv;

namespace crvtest {

namespace {

// The question a dialog asks when it is cancelled, whether its changes are
// to be dropped: the program's message window with the dialog's own title,
// over that dialog.
bool asksToDropChanges(QWidget* modal, const QList<QWidget*>& handling)
{
    auto* box = qobject_cast<frmAbf*>(modal);
    if (!box || handling.size() < 2 || handling[handling.size() - 2]->windowTitle() != box->windowTitle())
        return false;
    const QString text = box->rTxt->toPlainText();
    return text.contains(QStringLiteral("keine Änderungen übernommen"))
        || text.contains(QStringLiteral("changes will be taken over"));
}

// The paste question (the clipboard before or after the current waypoint
// or row) answered as the toolbar's Davor and Danach buttons stand, as the
// user who pressed one answers it: the rows are then seen where the paste
// puts them. Null for any other window, and where the map has no trip of
// waypoints to paste into (the paste would make a new trip, which the
// sweep could not take back).
QAbstractButton* pasteAnswer(QWidget* modal)
{
    auto* box = qobject_cast<frmAbf*>(modal);
    const QString title = modal->windowTitle().trimmed();
    if (!box || (title != QStringLiteral("Einfügen") && title != QLatin1String("Paste")) || !box->cmdF[0] || !box->cmdF[1])
        return nullptr;
    const QString first = box->cmdF[0]->text().remove(QLatin1Char('&'));
    if (first != QLatin1String("Davor") && first != QLatin1String("Before"))
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<MDI1*>(w)) {
            const QString active = frame->activeDocumentName();
            if (tripHeader.count < 1 && active != QLatin1String("frmTrpM") && active != QLatin1String("insertTripManager"))
                return nullptr;
            if (QAction* before = frame->toolbarButton(46))
                return box->cmdF[before->isChecked() ? 0 : 1];
        }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- modal windows

ModalCatcher::ModalCatcher()
{
    // A timer does not fire again while its own handler runs: each depth of
    // windows (one brought up while another is answered) has a timer of its
    // own.
    for (int depth = 0; depth < 5; ++depth) {
        auto t = std::make_unique<QTimer>();
        t->setInterval(20);
        QObject::connect(t.get(), &QTimer::timeout, this, [this, depth] { poll(depth); });
        timers_.push_back(std::move(t));
    }
    timers_[0]->start();
    clock_.start();
}

std::vector<SeenDialog> ModalCatcher::take()
{
    if (handling_.isEmpty()) {
        firstSeen_.clear();
        escapes_.clear();
    }
    return std::exchange(seen_, {});
}

void ModalCatcher::poll(int depth)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->windowHandle() || !modal->windowHandle()->isExposed() || handling_.contains(modal)
        || depth + 1 >= int(timers_.size()) || (leave_ && leave_(modal)))
        return;
    handling_.append(modal);
    timers_[size_t(depth + 1)]->start();
    QPointer<QWidget> guard(modal);
    QString what = modal->windowTitle().trimmed();
    if (what.isEmpty())
        what = QString::fromLatin1(modal->metaObject()->className());
    // The question a dialog asks when the catcher's Escape cancels it is the
    // catcher's own doing, not the command's: answered, not recorded.
    const bool dropQuestion = asksToDropChanges(modal, handling_);
    if (!firstSeen_.contains(modal) && !dropQuestion) {
        // A message box asks or reports; the program's own message window
        // is one as well.
        QString kind = QStringLiteral("dialog");
        if (qobject_cast<QMessageBox*>(modal) || qobject_cast<frmAbf*>(modal) || qobject_cast<QInputDialog*>(modal))
            kind = QStringLiteral("message");
        else if (qobject_cast<QFileDialog*>(modal))
            kind = QStringLiteral("file");
        else if (qobject_cast<QPrintDialog*>(modal))
            kind = QStringLiteral("print");
        QString text;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            text = box->text();
        else if (auto* abf = qobject_cast<frmAbf*>(modal))
            text = abf->rTxt->toPlainText();
        // A dialog of several pages: the page it opened on.
        else if (auto* pages = modal->findChild<QTabWidget*>(); pages && kind == QLatin1String("dialog"))
            text = pages->tabText(pages->currentIndex()).remove(QLatin1Char('&'));
        seen_.push_back({kind, what, text.simplified().left(kShownText)});
        firstSeen_.insert(modal, clock_.elapsed());
    }
    const qint64 age = clock_.elapsed() - firstSeen_.value(modal);
    letRun(40);
    if (guard && QApplication::activeModalWidget() == guard && dropQuestion) {
        // The Escape given to the dialog below asked, as its Abbrechen
        // does, whether to drop what was changed there: confirmed, so that
        // the dialog closes as cancelled.
        QPushButton* ok = static_cast<frmAbf*>(guard.data())->cmdF[0];
        clickAt(ok, ok->rect().center());
    } else if (guard && QApplication::activeModalWidget() == guard) {
        // A window counts as staying open on Escape once the program took
        // two of them (however long a busy machine makes it take them) and
        // a while has passed.
        const bool escaping = age < 1200 || escapes_.value(modal) < 2;
        if (QAbstractButton* answer = escaping ? pasteAnswer(guard) : nullptr) {
            clickAt(answer, answer->rect().center());
        } else if (escaping) {
            pressKey(QStringLiteral("Escape"));
            programTookInput();
            ++escapes_[modal];
        } else {
            // Escape did not close it: its cancelling button.
            QAbstractButton* cancel = nullptr;
            for (QAbstractButton* b : guard->findChildren<QAbstractButton*>()) {
                const QString t = b->text().remove(QLatin1Char('&'));
                if (b->isVisible() && b->isEnabled()
                    && (t == QLatin1String("Abbrechen") || t == QLatin1String("Cancel") || t == QLatin1String("Nein")
                        || t == QLatin1String("No") || t == QStringLiteral("Schließen") || t == QLatin1String("Close")))
                    cancel = b;
            }
            if (!stuck_.contains(what))
                stuck_ << what;
            if (cancel && age < 2500)
                clickAt(cancel, cancel->rect().center());
            else if (auto* d = qobject_cast<QDialog*>(guard.data()))
                d->reject();
            else if (guard)
                guard->close();
        }
    }
    timers_[size_t(depth + 1)]->stop();
    handling_.removeOne(modal);
}

}  // namespace crvtest
