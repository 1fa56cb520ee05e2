// The messages that refuse what a user typed or asked for, whole in their
// windows (text_fit.h), in German and in English, each raised the way a user
// raises it: a damaged trip file opened, a trip saved where no file can be
// written, a changed trip closed, figures out of range in the ship type's,
// the calculation's and the fuel constants' boxes, the leg wizard left with
// a change. Each message is looked at, its title bar
// too, while it is on the screen, then answered with Escape (the question
// whether to drop a change with its first button).
#include "calc_run_fixture.h"
#include "text_fit_fixture.h"

#include "core/module1.h"
#include "core/scripted_interaction.h"
#include "core/ui/frmAbf.h"
#include "fuel/ui/frmFuelCset.h"
#include "fuel/ui/frmFuelcOpt.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "ships/ui/frmShipS.h"
#include "timetable/ui/frmFP.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

// What the messages of one case were: their titles, and their faults.
struct MessagesSeen {
    TextFitWatch watch;
    QStringList titles;
    int messages = 0;
    // The question the case answers with its first button ("Ja"), else
    // every message is answered with Escape.
    bool firstButton = false;
};

bool isMessage(QWidget* w) { return qobject_cast<QMessageBox*>(w) || qobject_cast<frmAbf*>(w); }

// Every message that comes while `seen` lives is looked at on the screen
// (its title bar as the window manager draws it) and answered.
void answerMessagesSeen(const std::shared_ptr<MessagesSeen>& seen)
{
    const std::weak_ptr<MessagesSeen> weak = seen;
    whenModal([weak](QWidget* w) { return !weak.expired() && isMessage(w) && !w->property("looked at").toBool(); },
              [weak](QWidget* w) {
                  const std::shared_ptr<MessagesSeen> s = weak.lock();
                  if (!s)
                      return;
                  w->setProperty("looked at", true);
                  ++s->messages;
                  waitUntil([w] { return viewableOnServer(w); }, 10000);
                  letRun(200);
                  s->titles << s->watch.seen();
                  answerMessagesSeen(s);
                  auto* box = qobject_cast<frmAbf*>(w);
                  if (s->firstButton && box && box->cmdF[0] && box->cmdF[0]->isVisible())
                      clickAt(box->cmdF[0], box->cmdF[0]->rect().center());
                  else
                      pressKey(QStringLiteral("Escape"));
              },
              600000);
}

// A dialog of the program, once on the screen, gone through by `steps`
// and then closed by its Abbrechen where it stays.
template <typename Dialog>
void whenDialog(const std::function<void(Dialog&)>& steps)
{
    whenModal([](QWidget* w) { return qobject_cast<Dialog*>(w) != nullptr; },
              [steps](QWidget* w) {
                  QPointer<QWidget> d(w);
                  waitUntil([w] { return viewableOnServer(w); }, 10000);
                  steps(*static_cast<Dialog*>(w));
                  // The message the steps raised answered.
                  waitUntil([d] { return !d || QApplication::activeModalWidget() == d; }, 10000);
                  if (d && d->isVisible())
                      if (auto* cancel = d->findChild<QPushButton*>(QStringLiteral("cmdAbbrechen")); cancel && cancel->isVisible())
                          clickAt(cancel, cancel->rect().center());
                  if (!waitUntil([d] { return !d || !d->isVisible(); }, 5000))
                      if (auto* dialog = qobject_cast<QDialog*>(d.data()))
                          dialog->reject();
              });
}

// A figure typed into a box and the box left with Tab.
void typeAndLeave(QLineEdit* box, const QString& text)
{
    typeOver(box, text);
    waitUntil([box, text] { return box->text() == text; }, 5000);
    pressKey(QStringLiteral("Tab"));
}

class TextFitMessagesTest : public TextFitFixture {
protected:
    static ScriptedInteraction& scripted() { return static_cast<ScriptedInteraction&>(userInteraction()); }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Language, TextFitMessagesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "German"; });

TEST_P(TextFitMessagesTest, TheRefusalsAndQuestionsOfBadInput)
{
    // A trip of three Baltic ports and its timetable with a fuel part.
    startWithFittingTimetable();
    toLanguage();
    const struct Case {
        const char* what;
        const char* menuItem;
        std::function<void()> before;   // the dialogs' steps, the files
        bool firstButton = false;
    } cases[] = {
        {"a damaged trip file opened", "mnuFileTrpOpen",
         [this] {
             const QString path = userFile(QStringLiteral("KAPUTT.DAT"));
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("no trip at all\r\n\x01\x02\x03");
             f.close();
             scripted().push(path);
         }},
        {"the trip saved where a folder stands", "mnuFileTrpsaveas",
         [this] {
             const QString path = userFile(QStringLiteral("ORDNER.DAT"));
             ASSERT_TRUE(QDir().mkpath(path));
             scripted().push(path);
         }},
        {"a ship type's figure below 0", "mnuExtraSelectShip",
         [] {
             whenDialog<frmShipS>([](frmShipS& d) { typeAndLeave(d.txtS[0], QStringLiteral("-1")); });
         }},
        {"the calculation's fuel limit above the stock", "mnuBerechStart",
         [] {
             whenDialog<frmBerechnOpt>([](frmBerechnOpt& d) {
                 CalcRunFixture::typeFuelLimit(d, QStringLiteral("100"), QStringLiteral("300"), QStringLiteral("0.1"),
                                               QStringLiteral("5"));
                 clickAt(d.cmdBerechnen, d.cmdBerechnen->rect().center());
             });
         }},
        {"a fuel constant of 0", "mnuBerechBrennStCalc",
         [] {
             whenDialog<frmFuelcOpt>([](frmFuelcOpt& options) {
                 whenDialog<frmFuelCset>([](frmFuelCset& d) {
                     clickAt(d.txtS[0], d.txtS[0]->rect().center());
                     typeOver(d.txtS[3], QStringLiteral("0"));
                     clickAt(d.txtS[5], d.txtS[5]->rect().center());
                 });
                 clickAt(options.cmdE, options.cmdE->rect().center());
                 waitUntil([&options] { return QApplication::activeModalWidget() == &options; });
             });
         }},
        {"the leg wizard left with a changed hour", "mnuFPbearb",
         [] {
             whenDialog<frmFP>([](frmFP& d) {
                 typeOver(d.txtA[2], QStringLiteral("9"));
                 pressKey(QStringLiteral("Escape"));
             });
         },
         true},
        {"a changed trip closed", "mnufileClose",
         [this] {
             // The trip's order turned round in its trip manager: a change
             // to keep or drop.
             tripManagerInFront();
             chooseMenuItem(QStringLiteral("mnuBearbAll"));
             chooseMenuItem(QStringLiteral("mnuBearbInv"));
             ASSERT_TRUE(tripHeader.modified);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto seen = std::make_shared<MessagesSeen>();
        seen->firstButton = c.firstButton;
        answerMessagesSeen(seen);
        c.before();
        chooseNestedItem(QString::fromLatin1(c.menuItem));
        EXPECT_TRUE(waitUntil([seen] { return seen->messages > 0 && !QApplication::activeModalWidget(); }))
            << "no message came";
        letRun(100);
        seen->titles << seen->watch.seen();
        for (const QString& f : seen->watch.faults())
            found_ << QString::fromLatin1(c.what) + QStringLiteral(": ") + f;
    }
    EXPECT_TRUE(found_.isEmpty()) << report();
    tripHeader.modified = false;
}
