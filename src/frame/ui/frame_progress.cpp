#include "frame/ui/frame_progress.h"

#include "core/progress.h"
#include "frame/frame_task.h"
#include "frame/ui/MDI1.h"

#include <QLabel>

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
    // The run lets no events in: the new text is painted at once.
    void setText(const QString& text) override
    {
        QLabel* panel = frame_.statusPanel(1);
        if (!panel || panel->text() == text)
            return;
        panel->setText(text);
        if (panel->isVisible())
            panel->repaint();
    }

private:
    MDI1& frame_;
};

}  // namespace

void installFrameProgress(MDI1& frame) { new FrameProgress(frame); }

}  // namespace crv
