// The About box as a user meets it: opened from the Help menu of the
// started program, its two links looked at under the pointer moved through
// the X server.
#include "realinput_fixture.h"

#include "frame/ui/MDI1.h"
#include "frame/ui/frmAbout.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

class AboutBoxTest : public RealInputTest {};

}  // namespace

// The pointer over a link underlines that link alone; over the box itself
// or its other texts neither link is underlined. Each position is looked
// at after several moves within it, as a hand makes them: the box's own
// handling of the move used to take the underline away again right after
// the link had set it.
TEST_F(AboutBoxTest, TheLinkUnderThePointerIsUnderlined)
{
    startOnScreen();
    auto seen = std::make_shared<std::vector<std::string>>();
    whenModal([](QWidget* w) { return qobject_cast<frmAbout*>(w) != nullptr; },
              [seen](QWidget* w) {
                  auto* about = static_cast<frmAbout*>(w);
                  waitUntil([about] { return about->isVisible(); });
                  letRun(200);
                  const auto look = [&](const char* where, QWidget* over, QPoint at, QLabel* underlined) {
                      pointerAlong(over, at - QPoint(6, 0), at, 3);
                      letRun(100);
                      for (QLabel* link : {about->lblHome, about->lblMail})
                          if (link->font().underline() != (link == underlined))
                              seen->push_back(std::string(where) + ": " + link->objectName().toStdString() +
                                              (link == underlined ? " not underlined" : " underlined"));
                  };
                  const auto textStart = [](QLabel* l) {
                      return QPoint(l->fontMetrics().horizontalAdvance(l->text()) / 2, l->height() / 2);
                  };
                  look("home link", about->lblHome, textStart(about->lblHome), about->lblHome);
                  look("mail link", about->lblMail, textStart(about->lblMail), about->lblMail);
                  look("the box's background", about, backgroundOf(about), nullptr);
                  look("home link again", about->lblHome, textStart(about->lblHome), about->lblHome);
                  look("version text", about->lblV, about->lblV->rect().center(), nullptr);
                  seen->push_back("done");
                  QPushButton* ok = about->findChild<QPushButton*>(QStringLiteral("cmdok"));
                  clickAt(ok, ok->rect().center());
              });
    ASSERT_TRUE(chooseNestedItem(QStringLiteral("mnuHelpAbout")));
    ASSERT_TRUE(waitUntil([&] { return !seen->empty() && seen->back() == "done" && modalTitle().isEmpty(); }));
    seen->pop_back();
    for (const std::string& fault : *seen)
        ADD_FAILURE() << fault;
}
