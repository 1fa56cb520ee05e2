#include "frame/ui/frame_progress.h"

#include "core/progress.h"
#include "frame/frame_task.h"
#include "frame/ui/MDI1.h"

#include <QLabel>
#include <optional>
#include <utility>

namespace crv {

namespace {

class FrameProgress final : public QObject, public ProgressService {
public:
    explicit FrameProgress(MDI1& frame) : QObject(&frame), frame_(frame) { setProgressService(this); }
    ~FrameProgress() override
    {
        if (&progressService() == this)
            setProgressService(nullptr);
    }

    void show() override { frame_.taskCom(ProgressBar, 0); }
    void setValue(int percent) override { frame_.setProgressValue(percent); }
    void hide() override { frame_.taskCom(ProgressBar, 1); }
    // The run lets no events in: the new text is painted at once. Its
    // last, empty text gives the panel back what it showed before the run
    // (the trip's title, say), which its notices only stood in for.
    void setText(const QString& text) override
    {
        QLabel* panel = frame_.statusPanel(1);
        if (!panel)
            return;
        QString shown = text;
        if (!text.isEmpty() && !before_)
            before_ = panel->text();
        else if (text.isEmpty() && before_)
            shown = *std::exchange(before_, std::nullopt);
        if (panel->text() == shown)
            return;
        panel->setText(shown);
        if (panel->isVisible())
            panel->repaint();
    }

private:
    MDI1& frame_;
    std::optional<QString> before_;   // the panel's text while a run's notices stand in it
};

}  // namespace

void installFrameProgress(MDI1& frame) { new FrameProgress(frame); }

}  // namespace crv
