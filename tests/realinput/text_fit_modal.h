// A closer of the modal windows a text-fit check brings up (text_fit.h):
// each is looked at once it is on the screen, then closed as a user closes
// it.
#pragma once

#include "real_input.h"
#include "text_fit.h"

#include "core/ui/frmAbf.h"

#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace crvtest {

// Every modal window that comes up is looked at (the watch) and closed as
// a user closes it: Escape; the question whether to drop what was changed
// in the window below is answered with its first button (Ja); a window
// that stays is cancelled.
class ModalLooker : public std::enable_shared_from_this<ModalLooker> {
public:
    void arm()
    {
        auto self = shared_from_this();
        whenModal([self](QWidget* w) { return !self->handled(w); }, [self](QWidget* w) { self->handle(w); }, 600000);
    }
    // A window the test closes itself; a question it asks as it closes is
    // answered Ja.
    void leave(QWidget* w)
    {
        handled_ << QPointer<QWidget>(w);
        open_.append(QPointer<QWidget>(w));
    }
    QStringList seen()
    {
        seen_ << watch_.seen();
        return std::exchange(seen_, {});
    }
    QStringList faults() { return watch_.faults() + std::exchange(narrowFaults_, {}); }
    // Each window a user can resize is also looked at made as narrow as it
    // goes.
    void alsoNarrow() { narrow_ = true; }

private:
    void handle(QWidget* w)
    {
        handled_ << QPointer<QWidget>(w);
        QPointer<QWidget> guard(w);
        waitUntil([w] { return viewableOnServer(w); }, 10000);
        letRun(250);
        seen_ << watch_.seen();
        // For a look by eye: the screen into CRV_SHOT_DIR when it names a folder.
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            screenShot().save(QDir(dir).filePath(QStringLiteral("text_fit_dialog_%1.png").arg(handled_.size())));
        if (narrow_ && guard)
            lookNarrow(w);
        // The window below it still open: this one asks about it.
        bool asksAboutBelow = false;
        for (const QPointer<QWidget>& below : open_)
            asksAboutBelow = asksAboutBelow || (below && below->isVisible());
        open_.append(guard);
        arm();
        auto* box = qobject_cast<crv::frmAbf*>(w);
        if (QPushButton* go = goOn_ ? goOn_(w) : nullptr)
            clickAt(go, go->rect().center());
        else if (box && asksAboutBelow && box->cmdF[0] && box->cmdF[0]->isVisible())
            clickAt(box->cmdF[0], box->cmdF[0]->rect().center());
        else
            pressKey(QStringLiteral("Escape"));
        const auto closed = [guard] { return !guard || !guard->isVisible(); };
        if (!waitUntil(closed, 3000))
            if (QPushButton* cancel = cancelButton(guard))
                clickAt(cancel, cancel->rect().center());
        if (!waitUntil(closed, 3000))
            if (auto* d = qobject_cast<QDialog*>(guard.data()))
                d->reject();
        open_.removeAll(guard);
    }

    // A window the user can resize, brought to the narrowest width it
    // allows (as far as a drag of its edge goes), its texts and title bar
    // looked at again; then given back its width.
    void lookNarrow(QWidget* w)
    {
        if (w->minimumWidth() >= w->maximumWidth() || w->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint))
            return;
        const QSize was = w->size();
        w->resize(1, was.height());
        QRect last;
        int still = 0;
        waitUntil([w, &last, &still] {
            still = w->geometry() == last ? still + 1 : 0;
            last = w->geometry();
            return still >= 5;
        });
        letRun(250);
        const QString name = w->windowTitle().trimmed() + QStringLiteral(" made narrow (") +
                             QString::number(w->width()) + QStringLiteral(" px): ");
        for (const QString& f : unwholeTexts(w))
            narrowFaults_ << name + f;
        if (const QString t = titleFault(w); !t.isEmpty())
            narrowFaults_ << name + t;
        if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
            screenShot().save(QDir(dir).filePath(QStringLiteral("text_fit_dialog_%1_narrow.png").arg(handled_.size())));
        w->resize(was);
        letRun(100);
    }

    // The button that cancels a window Escape left open.
    static QPushButton* cancelButton(QWidget* w)
    {
        if (!w)
            return nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            const QString t = b->text().remove(QLatin1Char('&'));
            if (b->isVisible() && b->isEnabled() &&
                (t == QLatin1String("Abbrechen") || t == QLatin1String("Cancel") || t == QStringLiteral("Schließen") ||
                 t == QLatin1String("Close") || t == QLatin1String("Nein") || t == QLatin1String("No")))
                return b;
        }
        return nullptr;
    }

public:
    // The button that goes on in a window the test goes through (null:
    // the window is closed).
    std::function<QPushButton*(QWidget*)> goOn_;

private:

    TextFitWatch watch_;
    QStringList seen_, narrowFaults_;
    bool narrow_ = false;
    // Whether the window was handled already (a new window may take the
    // place in memory of one closed and gone).
    bool handled(QWidget* w) const
    {
        return std::any_of(handled_.begin(), handled_.end(), [w](const QPointer<QWidget>& h) { return h && h == w; });
    }

    QList<QPointer<QWidget>> handled_;
    QList<QPointer<QWidget>> open_;
};

}  // namespace crvtest
