// A trip file that cannot be read, opened from the File menu with the
// program's own file dialog through the X server: once its message is
// answered, the program stands as before the command, its documents and
// the toolbar included.
#include "realinput_fixture.h"

#include "core/interaction.h"
#include "core/module1.h"
#include "core/ui/interactive_interaction.h"
#include "frame/ui/MDI1.h"

#include <QAbstractButton>
#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QString>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class FailedOpenTest : public RealInputTest {
protected:
    void SetUp() override
    {
        RealInputTest::SetUp();
        setUserInteraction(std::make_unique<RealFileDialogsInteraction>());
    }

    // The open dialog, once shown, takes the path typed into its name field
    // and the Return key.
    static void answerOpenDialog(const QString& path)
    {
        whenModal([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; },
                  [path](QWidget* w) {
                      if (auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                          edit->setText(path);
                      pressKey(QStringLiteral("Return"));
                  });
    }

    // Every message the program shows is answered with its accepting or
    // cancelling button (never "Wiederholen", which reads the same file
    // again); the count of messages is kept. The answers stop when the
    // count is dropped.
    static void answerEveryMessage(const std::shared_ptr<int>& seen)
    {
        const std::weak_ptr<int> count = seen;
        whenModal([count](QWidget* w) {
                      return !count.expired() && qobject_cast<QMessageBox*>(w) && !w->property("answered").toBool();
                  },
                  [count](QWidget* w) {
                      const std::shared_ptr<int> seen = count.lock();
                      if (!seen)
                          return;
                      w->setProperty("answered", true);
                      ++*seen;
                      answerEveryMessage(seen);
                      auto* box = static_cast<QMessageBox*>(w);
                      QAbstractButton* b = box->buttons().value(0);
                      for (QAbstractButton* x : box->buttons())
                          if (box->buttonRole(x) == QMessageBox::RejectRole || box->buttonRole(x) == QMessageBox::AcceptRole)
                              b = x;
                      if (b)
                          clickAt(b, b->rect().center());
                  });
    }

    std::string currentChild() const
    {
        auto* area = frame->findChild<QMdiArea*>();
        QMdiSubWindow* sw = area ? area->currentSubWindow() : nullptr;
        return sw && sw->widget() ? sw->widget()->objectName().toStdString() : std::string();
    }
    // The numbers of the toolbar buttons that can be pressed.
    std::vector<int> enabledButtons() const
    {
        std::vector<int> on;
        for (int b = 1; b <= 53; ++b)
            if (frame->toolbarButton(b) && frame->toolbarButton(b)->isEnabled())
                on.push_back(b);
        return on;
    }
};

}  // namespace

// A damaged file (bytes of no trip, a trip cut in its middle) is refused
// with a message; the trip shown before stays, the map stays the window the
// user works in (not the small map shown beside it) and every toolbar
// button can be pressed as before, the map's undo among them.
TEST_F(FailedOpenTest, ARefusedFileLeavesTheDocumentsAndTheToolbarAsTheyWere)
{
    const QString path = userFile(QStringLiteral("Kanal.dat"));
    writeTrip(path, {{"Dover", -1.318f, 51.12f}, {"Calais", -1.846f, 50.969f}, {"Rotterdam", -4.337f, 51.746f}});
    QFile own(path);
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    const QByteArray trip = own.readAll();
    own.close();
    QByteArray junk;
    for (int i = 0; i < 3000; ++i)
        junk.append(char((i * 7919) % 251));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {{"bytes of no trip", junk}, {"a trip cut in its middle", trip.left(trip.size() / 2)}};

    startOnScreen(path);
    ASSERT_EQ(tripHeader.count, 3);
    // A zoom makes the map's view history (and its undo button) matter.
    clickToolbar(39);
    ASSERT_TRUE(waitUntil([this] {
        const std::vector<int> on = enabledButtons();
        return std::find(on.begin(), on.end(), 43) != on.end();
    })) << "the map's undo can be pressed";
    ASSERT_EQ(currentChild(), "main");
    const std::vector<int> before = enabledButtons();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString bad = userFile(QStringLiteral("Kaputt.dat"));
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();

        auto messages = std::make_shared<int>(0);
        answerOpenDialog(bad);
        answerEveryMessage(messages);
        chooseMenuItem(QStringLiteral("mnuFileTrpOpen"));
        EXPECT_TRUE(waitUntil([messages] { return *messages >= 1 && modalTitle().isEmpty(); }))
            << "the file is refused with a message";
        ASSERT_TRUE(waitUntil([] { return modalTitle().isEmpty(); }));
        EXPECT_EQ(tripHeader.count, 3);
        EXPECT_EQ(tripHeader.filePath, path);
        EXPECT_EQ(currentChild(), "main");
        // The buttons come back once the refusal is done with.
        waitUntil([&] { return enabledButtons() == before; });
        EXPECT_EQ(enabledButtons(), before);
    }
}
