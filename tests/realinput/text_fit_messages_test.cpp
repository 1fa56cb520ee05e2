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
#include "text_fit_messages.h"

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
