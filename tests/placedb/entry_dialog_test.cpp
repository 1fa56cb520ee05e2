// The entry dialog through its openers (the database window's change and
// new buttons, the map's tags): fields per mode, the number boxes' checks,
// OK per mode checked in the written file, Cancel, the red name box,
// capacity and save failures; delete of places and route files; the save of
// a changed place into its grid row.
#include "db_window_support.h"
#include "testsupport.h"

#include "core/file_io.h"
#include "core/failure.h"
#include "placedb/entry_rules.h"
#include "placedb/ui/frmDBn.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextEdit>

using namespace crv;
using namespace dbtest;
using crvtest::script;

namespace {

// Checks the entry dialog by giving the opener a function to run on the dialog it shows, so a test
// can fill boxes, press OK or read fields in the middle of the opener's call. Opener and dialog
// share global state: the place arrays and their counts, the tags that pick the mode, the hooks
// standing in for the map, and a script of message box answers. A test therefore sets records,
// tags and answers first, installs its function with onDialog, and only then triggers the opener.
// Results are checked in memory, in the grid and in the file read back from disk.
class EntryDialogTest : public DbWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the tags and the script are emptied after it, so that
        // a test starts with no mode chosen and no answers waiting.
        DbWindowTest::SetUp();
        entryDialogTags() = {};
        script().clear();
    }
    void TearDown() override
    {
        // The runner holds `this` and often references to a test's locals. Left in place, it would
        // point at dead objects once the test is over.
        entryDialogRunner() = {};
        entryDialogTags() = {};
        // The fault hook is global, so one left installed by a failed assertion would break the
        // saves of later tests.
        setSafeWriteFaultHook({});
        DbWindowTest::TearDown();
    }
    // Works the dialog with `work` when an opener shows it; counts showings.
    void onDialog(std::function<void(frmDBn&)> work)
    {
        // `work` is copied and stays installed until the next onDialog, so it may be set well
        // before the click that runs it, and it runs again on a second click. What it captures by
        // reference must still be alive then.
        entryDialogRunner() = [this, work](frmDBn& d) {
            ++opened;
            work(d);
        };
    }
    QString pln() const { return home.filePath(QStringLiteral("files/pln")); }
    QByteArray fileBytes(const QString& path) const
    {
        QFile f(path);
        // A file that cannot be opened gives an empty array, the same as an empty file. Tests that
        // compare bytes before and after therefore save the database first, so that there is
        // something to compare.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    PlaceDatabase fileDatabase() const
    {
        // Reads the database with the program's own reader, so checks made on the result concern
        // what reached the disk and not the arrays in memory.
        RecordReader r(fileBytes(pln()));
        return readPlaceDatabase(r);
    }
    // Counts dialogs shown. Without it, a test whose opener showed nothing would pass, because the
    // checks inside `work` would not have run.
    int opened = 0;
};

// A global, so that the captureless hook reads the code at the moment of the call and a loop can
// change it without installing a new hook.
int geoLineCode = 58;
QString geoLine(int code)
{
    // The fields sit at fixed columns and must be written from left to right. Some texts are
    // shorter than the span they replace: "5,12345" puts 7 characters in place of 8 and "45,5"
    // puts 4 in place of 7, so the line shrinks from 480 to 476. Written in the other order, the
    // fields further right would slide out of their columns.
    QString s = QString(480, u' ');
    s.replace(0, 5, QStringLiteral("Golf:"));
    // Cut to 13 characters, the name becomes "Golf von Bisk", which is the text the dialog is
    // expected to show.
    s.replace(100, 13, QStringLiteral("Golf von Biskaya").left(13));
    s.replace(400, 8, QStringLiteral("5,12345"));
    s.replace(430, 7, QStringLiteral("45,5"));
    s.replace(460, 2, QString::number(code));
    s.replace(470, 2, QStringLiteral("17"));
    return s;
}

}  // namespace

TEST_F(EntryDialogTest, OpenersFillTheFieldsOfEachMode)
{
    // The window is opened before the records are changed, so the texts expected below must come
    // from the records when the dialog opens and not from rows built earlier.
    frmDB& w = open();
    dbPlaces[1].name = QStringLiteral("Hafen");
    dbPlaces[1].description = QStringLiteral("Elbe");
    dbPlaces[1].timeShift = 1;
    // The first argument is the place's number: above zero an index into dbPlaces, below zero one
    // into listPlaces, so -1 further down is listPlaces[1]. With the third argument false the row
    // is just selected; with true, as at the end of this test, the dialog opens too.
    w.setRow(1, 0, false, false);  // Hamburg

    // Change of a database place: the stored values as general text.
    onDialog([&](frmDBn& d) {
        EXPECT_EQ(d.mode(), EntryDialogMode::ChangePlace);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Eintragung Ändern"));
        EXPECT_TRUE(d.rtfT->toPlainText().contains(QStringLiteral("Der aktuelle Eintrag: Hamburg wird geändert.")));
        EXPECT_EQ(d.Text1[0]->text(), QStringLiteral("Hamburg"));
        EXPECT_FALSE(d.Text1[1]->isVisibleTo(&d));  // ports: no name field
        EXPECT_EQ(d.Text1[2]->text(), QStringLiteral("Elbe"));
        EXPECT_EQ(d.txtL->text(), QStringLiteral("1"));
        EXPECT_EQ(d.txtB->text(), QStringLiteral("50"));
        EXPECT_EQ(d.txtZV->text(), QStringLiteral("1"));
        EXPECT_EQ(d.cmbL->currentText(), QStringLiteral("Deutschland"));
        EXPECT_FALSE(d.Text1[3]->isVisibleTo(&d));
        EXPECT_FALSE(d.cmdDel->isVisibleTo(&d));
        EXPECT_EQ(d.entryIndex(), 1);
    });
    // The argument picks the button: 3 is change, 4 new, 5 filter mode and 8 delete.
    w.cmdEinfClick(3);
    EXPECT_EQ(opened, 1);

    // New: the current place is the template, its city selected whole.
    onDialog([&](frmDBn& d) {
        EXPECT_EQ(d.mode(), EntryDialogMode::NewPlace);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Eintragung Einfügen"));
        EXPECT_EQ(d.Text1[0]->selectedText(), QStringLiteral("Hamburg"));
        // Slot 0 is unused and places count from 1, so 10 places take 11 slots. While a new place
        // is being entered one spare slot is added, which makes 12, or the count plus 2.
        EXPECT_EQ(dbPlaces.size(), size_t(dbPlaceCount) + 2);  // the spare
    });
    w.cmdEinfClick(4);
    EXPECT_EQ(entryDialogTags().changeButton, QStringLiteral("E"));

    // The airport database: name, runway and ICAO rows.
    portDatabaseMode = 0;
    dbPlaces[1].icao = QStringLiteral("EDDH");
    onDialog([&](frmDBn& d) {
        EXPECT_TRUE(d.Text1[1]->isVisibleTo(&d));
        EXPECT_EQ(d.Label1[2]->text(), QStringLiteral("Name [Type]:"));
        EXPECT_EQ(d.Label1[3]->text(), QStringLiteral("Landebahn (ft):"));
        EXPECT_EQ(d.Text1[3]->text(), QStringLiteral("EDDH"));
        EXPECT_TRUE(d.Text1[3]->isVisibleTo(&d));
    });
    // The new button has left "E" in this tag, and with it entryDialogMode picks a new place. It
    // is cleared so that button 3 gives change mode again.
    entryDialogTags().changeButton.clear();
    w.cmdEinfClick(3);

    // A list place, also in the airport database: description, no ICAO.
    listPlaces[1].desc1 = QStringLiteral("Sylt");
    listPlaces[1].desc2 = QStringLiteral("Elbe");
    listPlaces[1].timeShift = 1;
    // At -1 the fixed list's places get rows as well. The window is already open, so DBneu has to
    // rebuild the tab before setRow can find row -1.
    unitSettings.dbListOption = -1;
    w.DBneu(0);
    w.setRow(-1, 0, false, false);
    onDialog([&](frmDBn& d) {
        EXPECT_EQ(d.mode(), EntryDialogMode::ChangeListPlace);
        EXPECT_EQ(d.Text1[0]->text(), QStringLiteral("Altona"));
        // Two stored fields share one box, joined by " ; ". They are split at the semicolon again
        // on OK.
        EXPECT_EQ(d.Text1[2]->text(), QStringLiteral("Sylt ; Elbe"));
        EXPECT_EQ(d.Label1[3]->text(), QStringLiteral("Beschreibung:"));
        EXPECT_FALSE(d.Text1[3]->isVisibleTo(&d));
        EXPECT_EQ(d.txtZV->text(), QStringLiteral("1"));
        EXPECT_EQ(d.cmbL->currentText(), QStringLiteral("Deutschland"));
    });
    w.cmdEinfClick(3);
    EXPECT_EQ(opened, 4);

    // Edit from the info window on a place a filter hides opens that place
    // (never the place that happens to be current), every place shown again.
    w.setCurrentTab(0);
    w.cmdEinfClick(5);  // filter mode
    w.searchBox(0)->setText(QStringLiteral("Ham"));
    w.searchKeyUp(0, Qt::Key_Return, Qt::NoModifier);
    ASSERT_EQ(w.visibleRows(0), 3);  // Hamburg, Hambach, Hamm
    // Taken from the source model, whose row count ignores the filter. When visibleRows equals it
    // later, the filter has been lifted.
    const int all = w.model(0)->rowCount();
    onDialog([&](frmDBn& d) { EXPECT_EQ(d.entryIndex(), 4); });
    w.setRow(4, 0, true, true);  // Aarhus: filtered out
    EXPECT_EQ(opened, 5);
    EXPECT_EQ(w.visibleRows(0), all);
    EXPECT_EQ(w.currentRowData(0), 4);
    onDialog([&](frmDBn& d) { EXPECT_EQ(d.entryIndex(), 1); });
    w.setRow(1, 0, true, true);  // Hamburg
    EXPECT_EQ(opened, 6);
}

TEST_F(EntryDialogTest, MapOpenersTakeThePointerAndTheNearestPlace)
{
    frmDB& w = open();
    // The pointer comes as one string of two fields, 15 characters each, longitude first. The
    // boxes show five decimals, so 53,123456 becomes 53,12346 and -9,987654 becomes -9,98765.
    placeDatabaseHooks().pointerPosition = [] {
        return QStringLiteral("-9,987654").leftJustified(15) + QStringLiteral("53,123456").leftJustified(15);
    };
    // The stub ignores the coordinates and names Aarhus. The new place thus takes its city and
    // country from the nearest place, but its position from the pointer.
    placeDatabaseHooks().nearestDatabasePlace = [](float, float) { return 4; };  // Aarhus
    EntryDialogTags& tags = entryDialogTags();
    // "T" with "E" means a new place at the pointer. Below, "I" alone means changing a geographic
    // name, and "I" with "E" a new one.
    tags.newItem = QStringLiteral("T");
    tags.changeButton = QStringLiteral("E");
    onDialog([&](frmDBn& d) {
        EXPECT_EQ(d.mode(), EntryDialogMode::NewPlaceAtMap);
        EXPECT_EQ(d.Text1[0]->text(), QStringLiteral("Aarhus"));
        EXPECT_EQ(d.cmbL->currentText(), QStringLiteral("Dänemark"));
        EXPECT_EQ(d.txtL->text(), QStringLiteral("-9,98765"));
        EXPECT_EQ(d.txtB->text(), QStringLiteral("53,12346"));
    });
    runEntryDialog(w, nullptr);

    // Geographic names: category and size from the stored code.
    placeDatabaseHooks().getPosInfoX = [](int32_t i) { return i == 17 ? geoLine(geoLineCode) : QString(); };
    struct Case {
        int code;
        const char* category;
        int slider, max;
        bool enabled;
    };
    // Code 2 has a single size, so its slider is disabled. Code 12 belongs to no category: the
    // category box stays empty and the slider stands at 3 of 3, still enabled.
    const Case cases[] = {{58, "Golfe", 1, 3, true},     {68, "Notizen", 1, 3, true}, {2, "Ozeane", 3, 3, false},
                          {35, "Inselnamen", 5, 8, true}, {12, "", 3, 3, true}};
    tags.newItem = QStringLiteral("I");
    tags.changeButton.clear();
    // The blanks after the number must not matter: the stub returns a line for 17 and an empty
    // string for other numbers, so a misread tag would leave the fields empty.
    tags.editGeoName = QStringLiteral("17  ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Has to be set before runEntryDialog, because the line is built when the dialog asks for
        // it.
        geoLineCode = c.code;
        onDialog([&](frmDBn& d) {
            EXPECT_EQ(d.mode(), EntryDialogMode::ChangeGeoName);
            EXPECT_TRUE(d.rtfT->toPlainText().contains(QStringLiteral("Der Eintrag Nr. 17 in den")));
            EXPECT_EQ(d.Text1[0]->text(), QStringLiteral("Golf von Bisk"));
            EXPECT_EQ(d.cmbT->currentText(), QString::fromUtf8(c.category));
            EXPECT_EQ(d.Slider1->value(), c.slider);
            EXPECT_EQ(d.Slider1->maximum(), c.max);
            EXPECT_EQ(d.Slider1->isEnabled(), c.enabled);
            EXPECT_TRUE(d.cmdDel->isVisibleTo(&d));
            // Geographic names have no time shift, so its box is hidden in this mode.
            EXPECT_FALSE(d.txtZV->isVisibleTo(&d));
            EXPECT_EQ(d.Label1[1]->text(), QStringLiteral("Name:"));
        });
        runEntryDialog(w, nullptr);
    }
    // A new name: empty, at the pointer, the first category in sort order.
    tags.changeButton = QStringLiteral("E");
    tags.editGeoName.clear();
    // Offset 0 gives the German texts and 3000 the English ones. The preselected entry is the
    // first by the alphabet of that language, Buchten or Bays, so a position in the box must not
    // be taken for a category number: oceans are category 0.
    for (int offset : {0, 3000}) {
        languageOffset = offset;
        onDialog([&](frmDBn& d) {
            EXPECT_EQ(d.mode(), EntryDialogMode::NewGeoName);
            EXPECT_TRUE(d.Text1[0]->text().isEmpty());
            EXPECT_EQ(d.cmbT->currentText(), offset ? QStringLiteral("Bays") : QStringLiteral("Buchten"));
            EXPECT_EQ(d.txtL->text(), offset ? QStringLiteral("-9,98765") : QStringLiteral("-9,98765"));
        });
        runEntryDialog(w, nullptr);
    }
    // A tag that is no number: nothing filled, no category, nothing stored.
    tags.changeButton.clear();
    tags.editGeoName = QStringLiteral("x");
    int stores = 0;
    // Counts stores. OK with a name typed in and delete must both leave the count at 0, since
    // there is no entry number to store under.
    placeDatabaseHooks().storeGeoName = [&](const QString&, int, float, float, int32_t, int32_t) { ++stores; };
    onDialog([&](frmDBn& d) {
        EXPECT_TRUE(d.Text1[0]->text().isEmpty());
        EXPECT_EQ(d.cmbT->currentIndex(), -1);
        d.Text1[0]->setText(QStringLiteral("Irgendwas"));
        d.okClick();
        d.deleteClick();
    });
    runEntryDialog(w, nullptr);
    EXPECT_EQ(stores, 0);
}

// The coordinate boxes of the map's openers show a whole degree without a
// separator: a geographic name at 0 and 85 ("Arctic Ocean", whose line the
// map writes as "0," and "85,") used to show "0," and "85,".
TEST_F(EntryDialogTest, WholeDegreesShowWithoutATrailingSeparator)
{
    frmDB& w = open();
    // Besides the bare separator, the rows cover rounding to five decimals at the edges: -0,000001
    // must show as "0" without a minus sign, and -179,999999 rounds up to "-180".
    const struct {
        const char* lon;   // as the map writes them
        const char* lat;
        const char* shownLon;
        const char* shownLat;
    } cases[] = {{"0,", "85,", "0", "85"},
                 {"-9,987654", "53,5", "-9,98765", "53,5"},
                 {"180", "-0,000001", "180", "0"},
                 {"-179,999999", "-66,25", "-180", "-66,25"}};
    placeDatabaseHooks().nearestDatabasePlace = [](float, float) { return 4; };
    EntryDialogTags& tags = entryDialogTags();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lon);
        QString line = QString(480, u' ');
        line.replace(100, 12, QStringLiteral("Arctic Ocean"));
        // Replaces exactly as many characters as the text has, so the line keeps its length and
        // the latitude and code columns stay where they are.
        line.replace(400, int(strlen(c.lon)), QString::fromLatin1(c.lon));
        line.replace(430, int(strlen(c.lat)), QString::fromLatin1(c.lat));
        line.replace(460, 1, QStringLiteral("2"));
        placeDatabaseHooks().getPosInfoX = [line](int32_t) { return line; };
        placeDatabaseHooks().pointerPosition = [&c] {
            return QString::fromLatin1(c.lon).leftJustified(15) + QString::fromLatin1(c.lat).leftJustified(15);
        };
        // The first opener reads the coordinates from the stored line, the other two from the
        // pointer. Both sources carry the same texts here, so one expected result serves for the
        // three modes.
        const struct {
            const char* newItem;
            const char* changeButton;
            const char* editGeoName;
            EntryDialogMode mode;
        } openers[] = {{"I", "", "7", EntryDialogMode::ChangeGeoName},
                       {"I", "E", "", EntryDialogMode::NewGeoName},
                       {"T", "E", "", EntryDialogMode::NewPlaceAtMap}};
        for (const auto& o : openers) {
            tags.newItem = QString::fromLatin1(o.newItem);
            tags.changeButton = QString::fromLatin1(o.changeButton);
            tags.editGeoName = QString::fromLatin1(o.editGeoName);
            onDialog([&](frmDBn& d) {
                EXPECT_EQ(d.mode(), o.mode);
                EXPECT_EQ(d.txtL->text().toStdString(), c.shownLon);
                EXPECT_EQ(d.txtB->text().toStdString(), c.shownLat);
            });
            runEntryDialog(w, nullptr);
        }
    }
    // Four coordinate pairs times three openers make 12 dialogs. If one had not opened, the checks
    // inside it would have been skipped silently.
    EXPECT_EQ(opened, int(std::size(cases)) * 3);
}

TEST_F(EntryDialogTest, NumberBoxesKeepTheirLastAcceptedValue)
{
    frmDB& w = open();
    w.setRow(1, 0, false, false);
    onDialog([&](frmDBn& d) {
        struct Case {
            // The enum's value is also the index into `boxes` below, so that array must keep the
            // order longitude, latitude, time shift.
            NumberBox box;
            const char* text;
            std::vector<int> answers;  // range message answers
            bool kept;                 // the check lets the focus go
            float stored;
        };
        QLineEdit* boxes[] = {d.txtL, d.txtB, d.txtZV};
        // The cases build on each other, as one dialog runs them in turn: 5,75 is accepted, so the
        // refused 14,25 leaves 5.75 stored. Cancel on the range message lets the focus go and
        // Retry holds it; both keep the old value. Text that is no number, like "-" or "1e3",
        // holds the focus with no message. An empty time shift counts as 0, while an empty
        // longitude leaves the 1 that Hamburg has.
        const Case cases[] = {
            {NumberBox::TimeShift, "-13", {}, true, -13.f},
            {NumberBox::TimeShift, "14", {}, true, 14.f},
            {NumberBox::TimeShift, "5,75", {}, true, 5.75f},
            {NumberBox::TimeShift, "14,25", {int(MsgBoxResult::Cancel)}, true, 5.75f},
            {NumberBox::TimeShift, "14.25", {int(MsgBoxResult::Retry)}, false, 5.75f},
            {NumberBox::TimeShift, "", {}, true, 0.f},
            {NumberBox::Latitude, "90", {}, true, 90.f},
            {NumberBox::Latitude, "90,5", {int(MsgBoxResult::Cancel)}, true, 90.f},
            {NumberBox::Latitude, "-", {}, false, 90.f},
            {NumberBox::Latitude, "1e3", {}, false, 90.f},
            {NumberBox::Longitude, "", {}, true, 1.f},
            {NumberBox::Longitude, "-180", {}, true, -180.f},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            // Forgets the messages of the case before, so that the number of calls can be compared
            // with this case's answers.
            script().clear();
            for (int a : c.answers)
                script().push(a);
            QLineEdit* b = boxes[int(c.box)];
            b->setText(QString::fromLatin1(c.text));
            EXPECT_EQ(d.checkBox(c.box), c.kept);
            const PlaceRecord& e = d.entry();
            const float v = c.box == NumberBox::Longitude ? e.lon : c.box == NumberBox::Latitude ? e.lat : e.timeShift;
            EXPECT_FLOAT_EQ(v, c.stored);
            EXPECT_EQ(script().calls().size(), c.answers.size());
            if (!c.answers.empty()) {
                // Two texts are enough here, because the table has no longitude that is out of
                // range.
                EXPECT_TRUE(script().calls()[0].prompt.endsWith(c.box == NumberBox::TimeShift
                                                                    ? QStringLiteral("(-13 / +14)")
                                                                    : QStringLiteral("(-90 / +90)")));
            }
        }
        // A box the user left as it was keeps the stored value.
        EXPECT_EQ(d.txtZV->text(), QStringLiteral("0"));
        // Cancel throws away the values accepted above. The next dialog depends on this: it starts
        // from Hamburg's shift of 1 again, not from 0.
        d.cancelClick();
    });
    w.cmdEinfClick(3);

    // Enter in a box: one range message, then OK with the last accepted value.
    onDialog([&](frmDBn& d) {
        // Key events and focus changes need a window that is really shown and active, so the
        // events are processed before the box gets the focus.
        d.show();
        d.activateWindow();
        QApplication::processEvents();
        d.txtZV->setFocus();
        // The box already holds "1" and typing goes on at its end: 2 and 0 are added, x is
        // dropped, and the text is "120", outside the range up to 14.
        QTest::keyClicks(d.txtZV, QStringLiteral("2x0"));  // the letter is dropped
        EXPECT_EQ(d.txtZV->text(), QStringLiteral("120"));
        script().clear();
        script().push(int(MsgBoxResult::Cancel));
        QTest::keyClick(d.txtZV, Qt::Key_Return);
        // Enter both checks the box and presses OK. The bad value must be reported once, not once
        // for each step.
        EXPECT_EQ(script().calls().size(), 1u);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    w.cmdEinfClick(3);
    // 120 was refused, so OK stored the last accepted value, the 1 the dialog had opened with.
    EXPECT_FLOAT_EQ(dbPlaces[1].timeShift, 1.f);
}

TEST_F(EntryDialogTest, OkStoresEachModeInItsFile)
{
    dbPlaces[3].lat = 54.3233f;  // not a seven-digit-round value
    dbPlaces[3].lon = 10.13489f;
    dbPlaces[3].name = QStringLiteral("Kiel Hafen");
    dbPlaces[3].description = QStringLiteral("Förde");
    dbPlaces[3].timeShift = 1;
    // Writes the records to disk before the reference bytes are read, so `before` already contains
    // the awkward coordinates set above.
    savePlaceDatabase();
    const QByteArray before = fileBytes(pln());
    frmDB& w = open();
    w.setRow(3, 0, false, false);

    // Unchanged OK: the same bytes.
    onDialog([&](frmDBn& d) { d.okClick(); EXPECT_EQ(d.result(), QDialog::Accepted); });
    // The boxes show rounded texts. If OK read untouched boxes back, the coordinates could change
    // in their last bits and the file's bytes would differ.
    w.cmdEinfClick(3);
    EXPECT_EQ(fileBytes(pln()), before);

    // Cancel and the close box write nothing.
    onDialog([&](frmDBn& d) {
        d.Text1[0]->setText(QStringLiteral("Changed"));
        // Closing the window counts as Cancel, so the changed text must reach neither the record
        // nor the file.
        d.close();
    });
    w.cmdEinfClick(3);
    EXPECT_EQ(dbPlaces[3].city, QStringLiteral("Kiel"));
    EXPECT_EQ(fileBytes(pln()), before);

    // A change: the country stored by its code, in capitals.
    onDialog([&](frmDBn& d) {
        d.Text1[0]->setText(QStringLiteral("Kiel-Holtenau"));
        d.cmbL->setCurrentIndex(d.cmbL->findText(QStringLiteral("Dänemark")));
        d.txtZV->setText(QStringLiteral("14"));
        d.okClick();
    });
    w.cmdEinfClick(3);
    PlaceDatabase file = fileDatabase();
    EXPECT_EQ(file.elements[3].city, QStringLiteral("Kiel-Holtenau"));
    EXPECT_EQ(file.elements[3].country, QStringLiteral("DK"));
    EXPECT_FLOAT_EQ(file.elements[3].timeShift, 14.f);
    // Ports show no name field, yet the stored name must survive a change of the other fields.
    EXPECT_EQ(file.elements[3].name, QStringLiteral("Kiel Hafen"));
    // Reads the grid through the current row, which also shows that the changed place is still the
    // selected one.
    EXPECT_EQ(w.model(0)->cell(w.currentSourceRow(0), 0), QStringLiteral("Kiel-Holtenau"));
    EXPECT_EQ(w.model(0)->cell(w.currentSourceRow(0), 1), QStringLiteral("DÄNEMARK"));

    // The red name box stops OK; typing turns it white again.
    onDialog([&](frmDBn& d) {
        // Blanks alone count as an empty name.
        d.Text1[0]->setText(QStringLiteral("  "));
        d.okClick();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.Text1[0]->palette().color(QPalette::Base), QColor(255, 0, 0));
        d.Text1[0]->setText(QStringLiteral("Neu"));
        EXPECT_NE(d.Text1[0]->palette().color(QPalette::Base), QColor(255, 0, 0));
        // Cyrillic letters cannot be written in the place file's Windows-1252 text, so OK reports
        // the field by its label and the dialog stays open.
        d.Text1[0]->setText(QStringLiteral("Москва"));
        script().push(int(MsgBoxResult::Ok));
        d.okClick();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_TRUE(script().calls().back().prompt.contains(QStringLiteral("Stadt:")));
        d.Text1[0]->setText(QStringLiteral("Laboe"));
        d.okClick();
    });
    // A new place: appended, no name of its template, a hidden flag.
    int flagsSaved = 0;
    // Adds 1 for a call that saves and 0 for one that loads, so the expected 1 means that the
    // flags were written exactly once.
    placeDatabaseHooks().getPutHidenObj = [&](bool save) { flagsSaved += save; };
    // Runs the function installed above, from the red name box to the final OK with "Laboe", now
    // on a new place.
    w.cmdEinfClick(4);
    EXPECT_EQ(dbPlaceCount, 11);
    EXPECT_EQ(flagsSaved, 1);
    file = fileDatabase();
    EXPECT_EQ(file.count, 11);
    // Places count from 1, so the eleventh is at index 11, after the ten that were there.
    EXPECT_EQ(file.elements[11].city, QStringLiteral("Laboe"));
    EXPECT_TRUE(file.elements[11].name.isEmpty());
    EXPECT_EQ(file.elements[11].country, QStringLiteral("DK"));  // the template's
    EXPECT_EQ(w.model(0)->cell(w.currentSourceRow(0), 0), QStringLiteral("Laboe"));
    EXPECT_EQ(w.visibleRows(0), 11);
}

TEST_F(EntryDialogTest, AirportsWithoutARunwayAreMarkedUnknownOnlyWhenEdited)
{
    // Mode 0 is the airport database, which is kept in files/apln instead of files/pln.
    portDatabaseMode = 0;
    // The leading blank is deliberate: an OK without edits must keep it byte for byte, whereas an
    // edited code is trimmed, as " EDXX " is below.
    dbPlaces[5].icao = QStringLiteral(" LFRB");
    dbPlaces[6].description = QStringLiteral("9000 ft");
    savePlaceDatabase();
    const QByteArray before = fileBytes(home.filePath(QStringLiteral("files/apln")));
    frmDB& w = open();
    w.setRow(5, 0, false, false);  // Brest, no runway stored
    onDialog([&](frmDBn& d) { d.okClick(); });
    w.cmdEinfClick(3);
    // Brest has no runway stored. As its field was not touched, OK must not put the marker text
    // in.
    EXPECT_EQ(fileBytes(home.filePath(QStringLiteral("files/apln"))), before);
    onDialog([&](frmDBn& d) {
        d.Text1[2]->clear();
        d.Text1[3]->setText(QStringLiteral(" EDXX "));
        d.okClick();
    });
    // Selecting the row after onDialog is fine, because the function does not run until the button
    // is clicked.
    w.setRow(6, 0, false, false);  // Hambach, a runway stored
    w.cmdEinfClick(3);
    EXPECT_EQ(dbPlaces[6].description, QStringLiteral("Unkown ft."));
    EXPECT_EQ(dbPlaces[6].icao, QStringLiteral("EDXX"));
    onDialog([&](frmDBn& d) {
        d.Text1[0]->setText(QStringLiteral("Brest-Bretagne"));
        d.Text1[2]->clear();
        d.okClick();
    });
    w.cmdEinfClick(4);
    // A new place counts as edited, so its empty runway gets the marker text at once.
    EXPECT_EQ(dbPlaces[11].description, QStringLiteral("Unkown ft."));
    EXPECT_EQ(dbPlaces[11].country, QStringLiteral("D"));  // the template's, Hambach
}

TEST_F(EntryDialogTest, ListPlacesAndGeographicNamesAreStored)
{
    // The blanks at the outer ends make the fields differ from their trimmed form, which shows
    // whether an untouched description is written back as it was.
    listPlaces[1].desc1 = QStringLiteral(" Sylt");
    listPlaces[1].desc2 = QStringLiteral("Elbe ");
    listPlaces[1].timeShift = 1;
    unitSettings.dbListOption = -1;
    languageOffset = 3000;
    frmDB& w = open();
    w.setRow(-1, 0, false, false);
    onDialog([&](frmDBn& d) {
        // The country is picked by its English name, because the language offset is 3000, but it
        // is stored in German.
        d.cmbL->setCurrentIndex(d.cmbL->findText(QStringLiteral("France")));
        d.txtZV->setText(QStringLiteral("5,5"));
        d.okClick();
    });
    w.cmdEinfClick(3);
    const PlaceListRecord& r = listPlaces[1];
    EXPECT_EQ(r.country, QStringLiteral("Frankreich"));  // German, whatever the language
    EXPECT_EQ(r.timeShift, 6);                            // 5.5 to the even hour
    EXPECT_EQ(r.desc1, QStringLiteral(" Sylt"));          // untouched, exactly
    EXPECT_EQ(r.desc2, QStringLiteral("Elbe "));
    RecordReader reader(fileBytes(home.filePath(QStringLiteral("files/sln"))));
    const std::vector<PlaceListRecord> file = readPlaceList(reader);
    // The vector read from the file starts at 0 while listPlaces starts at 1, so file[0] is the
    // record of listPlaces[1].
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[0].country, r.country);
    EXPECT_EQ(file[0].timeShift, 6);
    EXPECT_EQ(file[0].desc1.trimmed(), QStringLiteral("Sylt"));
    EXPECT_EQ(w.model(0)->cell(w.currentSourceRow(0), 1), QStringLiteral("FRANCE"));

    // Geographic names go to the map's store, the code from category and size.
    languageOffset = 0;
    std::vector<std::tuple<QString, int, float, float, int32_t, int32_t>> stored;
    // Records the arguments of a store in order: name, code, longitude, latitude, a position that
    // also carries the action, and the entry's number. In the fifth, a change passes the number
    // itself, here 17, a delete passes -20 and an insert -10.
    placeDatabaseHooks().storeGeoName = [&](const QString& n, int code, float l, float b, int32_t po, int32_t i) {
        stored.emplace_back(n, code, l, b, po, i);
    };
    placeDatabaseHooks().getPosInfoX = [](int32_t) { return geoLine(58); };
    EntryDialogTags& tags = entryDialogTags();
    tags.newItem = QStringLiteral("I");
    tags.editGeoName = QStringLiteral("17");
    tags.changeButton.clear();
    onDialog([&](frmDBn& d) {
        // The line holds code 58, which is this category at size 1. Moving the slider to 3 must
        // change the stored code to 14.
        d.Slider1->setValue(3);
        d.Text1[0]->setText(QStringLiteral(" Biskaya "));
        d.okClick();
    });
    runEntryDialog(w, nullptr);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], std::make_tuple(QStringLiteral("Biskaya"), 14, 5.12345f, 45.5f, 17, 17));
    // Delete: "Nein" keeps everything and the dialog open; "Ja" deletes.
    onDialog([&](frmDBn& d) {
        // Answers are button positions here: 0 is "Ja" and 1 is "Nein".
        script().push(1);
        d.deleteClick();
        EXPECT_NE(d.result(), QDialog::Accepted);
        script().push(0);
        d.deleteClick();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    runEntryDialog(w, nullptr);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(std::get<4>(stored[1]), -20);
    EXPECT_EQ(std::get<5>(stored[1]), 17);
    // A new name is inserted.
    tags.changeButton = QStringLiteral("E");
    // With no number in this tag and "E" in the other, the opener offers a new name instead of
    // changing entry 17.
    tags.editGeoName.clear();
    onDialog([&](frmDBn& d) {
        d.Text1[0]->setText(QStringLiteral("Deutsche Bucht"));
        d.Slider1->setValue(2);
        d.okClick();
    });
    runEntryDialog(w, nullptr);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(std::get<1>(stored[2]), 46);  // Buchten, middle size
    EXPECT_EQ(std::get<4>(stored[2]), -10);
}

TEST_F(EntryDialogTest, FailedSavesAndAFullDatabaseChangeNothing)
{
    savePlaceDatabase();
    const QByteArray before = fileBytes(pln());
    // A copy of the records, to show at the end that the failures left nothing behind in memory
    // either.
    const std::vector<PlaceRecord> memory = dbPlaces;
    frmDB& w = open();
    w.setRow(2, 0, false, false);
    // Throws when the new contents are half written, the point at which a careless save would have
    // ruined the old file.
    setSafeWriteFaultHook([](SafeWriteStage s) {
        if (s == SafeWriteStage::HalfWritten)
            throw Failure(FailureNo::DiskFull, QStringLiteral("injected"));
    });
    onDialog([&](frmDBn& d) {
        d.Text1[0]->setText(QStringLiteral("Bremerhaven"));
        script().push(int(MsgBoxResult::Ok));
        d.okClick();
        EXPECT_NE(d.result(), QDialog::Accepted);  // stays open
        EXPECT_EQ(script().calls().size(), 1u);   // the error report
    });
    w.cmdEinfClick(3);
    EXPECT_EQ(fileBytes(pln()), before);
    // The typed city must not stay in memory when the save fails, or the grid and the file would
    // disagree.
    EXPECT_EQ(dbPlaces[2].city, QStringLiteral("Bremen"));
    // A new place whose save fails leaves the count as it was.
    onDialog([&](frmDBn& d) {
        script().push(int(MsgBoxResult::Ok));
        d.okClick();
    });
    w.cmdEinfClick(4);
    // The new place had been added before the save was tried, so the failure has to take the count
    // back from 11 to 10.
    EXPECT_EQ(dbPlaceCount, 10);
    EXPECT_EQ(fileBytes(pln()), before);
    EXPECT_EQ(w.visibleRows(0), 10);
    setSafeWriteFaultHook({});

    // 32699 places: the new button refuses before anything changes.
    dbPlaceCount = PlaceLimits::MaxDatabasePlaces;
    script().clear();
    script().push(int(MsgBoxResult::Ok));
    // Set to zero so that the check after the click speaks of this click alone.
    opened = 0;
    w.cmdEinfClick(4);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(script().calls().size(), 1u);
    // The count was raised without adding records. It has to go back before anything walks the
    // array by it.
    dbPlaceCount = 10;
    // Compares 11 entries, the unused slot 0 and the ten places, and leaves out a spare slot that
    // may follow them.
    EXPECT_EQ(std::vector<PlaceRecord>(dbPlaces.begin(), dbPlaces.begin() + 11),
              std::vector<PlaceRecord>(memory.begin(), memory.begin() + 11));
}

TEST_F(EntryDialogTest, DeleteAPlaceOrARouteFileAsAnswered)
{
    savePlaceDatabase();
    std::vector<int32_t> killed;
    // Notes the number of each place whose hidden flag is dropped, so that a delete refused or
    // answered with no can be seen to leave the flags alone.
    placeDatabaseHooks().killHidenObj = [&](int32_t n) { killed.push_back(n); };
    frmDB& w = open();
    w.setRow(2, 0, false, false);  // Bremen
    // Both answers must leave the place in: 1 is the "Nein" button, and -1 stands for a box closed
    // without choosing.
    for (int answer : {1, -1}) {  // Nein, closed box
        script().push(answer);
        w.cmdEinfClick(8);
        EXPECT_EQ(dbPlaceCount, 10);
    }
    EXPECT_TRUE(script().calls().back().request.text.contains(QStringLiteral("Bremen")));
    script().push(0);
    w.cmdEinfClick(8);
    EXPECT_EQ(dbPlaceCount, 9);
    // Slot 0 and nine places: a delete shrinks the array to the count plus 1, so the spare for a
    // new place has to be added again later.
    EXPECT_EQ(dbPlaces.size(), 10u);
    EXPECT_EQ(dbPlaces[2].city, QStringLiteral("Kiel"));  // the later ones move down
    EXPECT_EQ(fileDatabase().count, 9);
    EXPECT_EQ(killed, std::vector<int32_t>{2});
    EXPECT_FALSE(shown(0).contains(QStringLiteral("Bremen")));
    EXPECT_EQ(w.visibleRows(0), 9);
    // New right after: the spare is there again.
    onDialog([&](frmDBn&) { EXPECT_EQ(dbPlaces.size(), 11u); });
    w.cmdEinfClick(4);

    // A fixed-list row is refused and nothing changes.
    unitSettings.dbListOption = -1;
    // Rebuilds the open tab so that the list's places get rows; without it there would be no row
    // -1 to select.
    w.DBneu(0);
    w.setRow(-1, 0, false, false);
    const QByteArray file = fileBytes(pln());
    script().clear();
    script().push(int(MsgBoxResult::Ok));
    w.cmdEinfClick(8);
    EXPECT_EQ(fileBytes(pln()), file);
    EXPECT_EQ(listPlaceCount, 2);
    // Still the one entry from Bremen: the refused delete did not touch the hidden flags.
    EXPECT_EQ(killed.size(), 1u);

    // A canal route file: named as such, deleted with its row.
    w.setCurrentTab(2);
    w.setRow(0, 2, false, false);
    const int kiel = w.model(2)->findRowData(0);
    Q_UNUSED(kiel);
    // Looks the canal up by its title in the source model, then maps the index through the proxy,
    // since the grid's own indexes belong to the sorted and filtered view.
    for (int r = 0; r < w.model(2)->rowCount(); ++r)
        if (w.model(2)->cell(r, 0) == QStringLiteral("Kiel Canal"))
            w.grid(2)->setCurrentIndex(w.proxy(2)->mapFromSource(w.model(2)->index(r, 0)));
    script().clear();
    script().push(0);
    w.cmdEinfClick(8);
    EXPECT_TRUE(script().calls()[0].request.text.contains(QStringLiteral(" die Kanal-Passage ")));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("passages/kiel.DAT"))));
    EXPECT_EQ(w.visibleRows(2), 2);
    // One that cannot be deleted (here: gone already) is reported and keeps
    // its row.
    const int rowNow = w.currentSourceRow(2);
    // After the delete another row must have become current, because the next step removes that
    // row's file.
    ASSERT_GE(rowNow, 0);
    // Column 4 holds the path of the route file. Removing the file behind the window's back makes
    // the coming delete fail.
    ASSERT_TRUE(QFile::remove(w.model(2)->cell(rowNow, 4)));
    script().clear();
    // The first answer is "Ja" to the question, the second closes the error message that follows.
    script().pushAll({0, int(MsgBoxResult::Ok)});
    w.cmdEinfClick(8);
    ASSERT_EQ(script().calls().size(), 2u);
    EXPECT_TRUE(script().calls()[1].prompt.contains(w.model(2)->cell(rowNow, 4)));
    EXPECT_EQ(w.visibleRows(2), 2);
}

TEST_F(EntryDialogTest, SetNewDBItemSavesThenWritesTheRow)
{
    frmDB& w = open();
    int redraws = 0, prompts = 0;
    // The two hooks count the follow-up work after a save, the redraw and the info window's
    // prompt, which a save-only call must leave out.
    placeDatabaseHooks().detail = [&] { ++redraws; };
    placeDatabaseHooks().infoWindowPrompt = [&] { ++prompts; };
    // The save-only marker: the file, nothing else.
    w.setNewDBItem(32700, true, false);
    EXPECT_TRUE(QFile::exists(pln()));
    // The sign picks the file: 32700 saves the database and -32700 the fixed list. A real place
    // cannot have this number, as the database ends at 32699.
    w.setNewDBItem(-32700, true, false);
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("files/sln"))));
    EXPECT_EQ(redraws + prompts, 0);
    EXPECT_TRUE(script().calls().empty());
    // The order the user chose stays: descending by country.
    w.proxy(0)->sort(1, Qt::DescendingOrder);
    // Ten places fill slots 1 to 10 after the unused slot 0, so the eleventh needs 12 slots.
    // Record and count must be in place before setNewDBItem saves them and looks for the row.
    dbPlaces.resize(12);
    dbPlaces[11].city = QStringLiteral("Aabenraa");
    dbPlaces[11].country = QStringLiteral("DK");
    dbPlaceCount = 11;
    w.setNewDBItem(11, true, true);
    EXPECT_EQ(w.proxy(0)->sortColumn(), 1);
    EXPECT_EQ(w.proxy(0)->sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(w.currentRowData(0), 11);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(prompts, 1);
    // A place without a row: "Fehler in der Datenbank", and the rest still runs.
    script().push(int(MsgBoxResult::Ok));
    w.setNewDBItem(-2, false, false);
    ASSERT_EQ(script().calls().size(), 1u);
    EXPECT_EQ(script().calls()[0].prompt, QStringLiteral("Fehler in der Datenbank"));
    // The second redraw shows that the error message did not end the call early.
    EXPECT_EQ(redraws, 2);
}
