// The read-only text box of the database's entry dialog (the line that
// says which place is changed) with a place of a 30-character name, in
// German and in English: the place made as a user makes it (Neu, its name
// and position typed, OK), found by its name and opened with Ändern; the
// dialog judged on the screen (text_fit.h), the heading's every line whole
// inside its box, none below its lower edge. The program's read-only text
// boxes do not scroll (this one and a message's text): what they hold
// must stand in them whole.
#include "text_fit_fixture.h"

#include "core/module1.h"
#include "placedb/ui/frmDB.h"
#include "placedb/ui/frmDBn.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

#include <memory>

using namespace crv;
using namespace crvtest;

namespace {

class EntryDialogLongNamesTest : public TextFitFixture {
protected:
    // The entry dialog, once on the screen, gone through by `steps`; a
    // fault when it does not come.
    bool inEntryDialog(QPushButton* button, const QString& what, const std::function<void(frmDBn&)>& steps)
    {
        auto done = std::make_shared<bool>(false);
        whenModal([](QWidget* w) { return qobject_cast<frmDBn*>(w) != nullptr; },
                  [steps, done](QWidget* w) {
                      QPointer<QWidget> d(w);
                      waitUntil([w] { return viewableOnServer(w); }, 10000);
                      letRun(200);
                      steps(*static_cast<frmDBn*>(w));
                      *done = true;
                      if (!waitUntil([d] { return !d || !d->isVisible(); }, 10000) && d)
                          clickAt(static_cast<frmDBn*>(d.data())->cmdAbbrechen,
                                  static_cast<frmDBn*>(d.data())->cmdAbbrechen->rect().center());
                  });
        clickAt(button, button->rect().center());
        if (waitUntil([done] { return *done && !QApplication::activeModalWidget(); }, 30000))
            return true;
        found_ << what + QStringLiteral(": the entry dialog did not come, or did not go");
        return false;
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Language, EntryDialogLongNamesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "German"; });

TEST_P(EntryDialogLongNamesTest, TheChangedPlacesHeadingStandsWholeInItsBox)
{
    startWithNordsee();
    frmDB& db = showDatabaseWindow();
    letRun(300);
    // A name of words, and one word of 30 letters.
    const char* names[] = {"Containerterminal 007 Westkaje", "Kreuzfahrtterminalanlegestelle"};
    for (int i = 0; i < 2; ++i) {
        const QString name = QString::fromLatin1(names[i]);
        SCOPED_TRACE(name.toStdString());
        QPushButton* neu = db.button(4);
        const bool made = inEntryDialog(neu, name + QStringLiteral(", new"), [name, i](frmDBn& d) {
            typeOver(d.Text1[0], name);
            typeOver(d.txtL, QStringLiteral("-%1").arg(8 + i));
            typeOver(d.txtB, QStringLiteral("%1").arg(54 + i));
            waitUntil([&d, name] { return d.Text1[0]->text() == name; }, 5000);
            clickAt(d.cmdOk, d.cmdOk->rect().center());
        });
        if (!made)
            continue;
        QLineEdit* search = db.searchBox(0);
        typeOver(search, name);
        pressKey(QStringLiteral("Return"));
        const auto chosen = [&db, name] {
            const int row = db.currentSourceRow(0);
            return row >= 0 && db.model(0)->cell(row, 0).trimmed() == name;
        };
        if (waitUntil([&db] { return db.visibleRows(0) > 0; }, 10000) && !chosen()) {
            QTableView* places = db.grid(0);
            clickAt(places->viewport(), places->visualRect(db.proxy(0)->index(0, 0)).center());
        }
        if (!waitUntil(chosen, 10000)) {
            found_ << name + QStringLiteral(": the new place is not found by its name");
            continue;
        }
        inEntryDialog(db.button(3), name + QStringLiteral(", changed"), [this, name, i](frmDBn& d) {
            // For a look by eye: the screen into CRV_SHOT_DIR when it names a folder.
            if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
                screenShot().save(QDir(dir).filePath(QStringLiteral("entry_dialog_%1_%2.png").arg(english() ? QStringLiteral("en") : QStringLiteral("de")).arg(i)));
            if (!d.rtfT->toPlainText().contains(name))
                found_ << name + QStringLiteral(": the heading '%1' does not name the place").arg(d.rtfT->toPlainText());
            for (const QString& f : unwholeTexts(&d))
                found_ << name + QStringLiteral(", the entry dialog: ") + f;
            clickAt(d.cmdAbbrechen, d.cmdAbbrechen->rect().center());
        });
    }
    EXPECT_TRUE(found_.isEmpty()) << report();
}
