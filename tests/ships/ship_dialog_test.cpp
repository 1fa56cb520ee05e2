// The ship type dialog driven offscreen with scripted answers: its openers
// and modes, the list's editing, the fields, OK and cancel, the drags of
// the diagram's handles and the simple diagram's marker.
#include "core/def_txt.h"
#include "core/file_io.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "core/ship_helpers.h"
#include "core/strings.h"
#include "ships/ship_diagram_painter.h"
#include "ships/ship_file.h"
#include "ships/ui/frmShipS.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace crv;

namespace {

// The cast is unchecked: the program-wide interaction object must already be a ScriptedInteraction
// when a test gets here. Answers are pushed before the dialog asks, and calls() holds the requests
// in the order they came.
ScriptedInteraction& script() { return static_cast<ScriptedInteraction&>(userInteraction()); }

// Puts the working point at fixed shares of the maxima: 80 % of displacement, 90 % of engine
// speed, 80 % of speed. For the Feeder's 30500, 127 and 20 that is 24400, 114.3 and 16.
ShipRecord shipType(const QString& name, float power, float speed, float disp, float rpm)
{
    ShipRecord s;
    s.name = name;
    s.sfc = 170;
    s.maxPower = power;
    s.maxSpeed = speed;
    s.maxDisplacement = disp;
    s.maxRpm = rpm;
    s.minPower = 100;
    s.wpDisplacement = disp * 0.8f;
    s.wpRpm = rpm * 0.9f;
    s.wpSpeed = speed * 0.8f;
    return s;
}

// The order matters: it is the file's order and not the alphabetical one of the combo box. River
// stands at index 2 here and at 3 in the box, so tests check file positions against this list and
// box positions against the sorted one. A new vector is built on each call, so a test may change
// its copy.
std::vector<ShipRecord> deliveredLike()
{
    return {shipType(QStringLiteral("Feeder"), 12640, 20, 30500, 127),
            shipType(QStringLiteral("Panamax"), 9800, 15.5f, 90000, 105),
            shipType(QStringLiteral("River"), 1600, 12, 2600, 1800),
            shipType(QStringLiteral("Coaster"), 1800, 12.5f, 5200, 750)};
}

// Ties the dialog to a temporary program folder and to global state (current ship, document
// headers, hooks, locale). The dialog reads the file and asks its first question while it is
// constructed, so a test sets its files, headers, ship and answers before it declares a frmShipS.
class ShipDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests type and expect the decimal comma, as in "10000,5" and "0,00", so the result
        // must not hang on the machine's locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        languageOffset = 0;
        // Goes first because setModel() and writeList() below write into this folder. A failed
        // ASSERT in SetUp also keeps the test body from running.
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("files")));
        setProgramFolder(home.path());
        // The extended diagram is the fixture's default; tests of the simple one call
        // setModel(false) before they open the dialog.
        setModel(true);
        writeList(deliveredLike());
        tripHeader = DocumentHeader{};
        // A count of -1 means that no trip is loaded. Tests that want the question about the
        // trip's ship set a positive count.
        tripHeader.count = -1;
        timetableHeader = DocumentHeader{};
        timetableHeader.count = -1;
        currentShip = deliveredLike()[0];
        // Cleared first, so that a hook not set below, such as repaintMap, does not carry over
        // from elsewhere.
        shipDialogHooks() = {};
        // The hooks read the fixture's flags when they are called, so a test can change wizardOpen
        // or calcOpen after SetUp and the next query sees it.
        shipDialogHooks().wizardLoaded = [this] { return wizardOpen; };
        shipDialogHooks().calcSettingsLoaded = [this] { return calcOpen; };
        // Gives a pointer into legs, or null for an index outside it such as -1 or 5. The pointer
        // holds as long as the vector is not resized or assigned, so tests refill legs before they
        // open a dialog.
        shipDialogHooks().timetableLeg = [this](int i) {
            return i >= 0 && i < int(legs.size()) ? &legs[size_t(i)] : nullptr;
        };
        legs.assign(5, ScheduleLeg{});
    }
    void TearDown() override
    {
        // The lambdas hold this fixture's address and must be gone from the global hooks before
        // the fixture is destroyed.
        shipDialogHooks() = {};
        // The temporary folder is deleted together with the fixture, so the global path must not
        // go on naming it.
        setProgramFolder(QString());
        QLocale::setDefault(QLocale::system());
    }
    QString shipFile() const { return QDir(home.path()).filePath(QStringLiteral("files/Ships.Fil")); }
    void writeList(const std::vector<ShipRecord>& list) { writeShipFile(shipFile(), list); }
    // Gives an empty array for a file that cannot be opened as well as for one of length 0; a test
    // that must tell the two apart asks QFile::exists().
    QByteArray fileBytes() const
    {
        QFile f(shipFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The types in the order of the file, read back from disk, so what it shows has really been
    // written.
    std::vector<ShipRecord> fileList() const { return readShipFile(shipFile()); }
    // Writes a settings file of 42 entries in which entry 3 chooses the diagram, "1" for the
    // extended one and "0" for the simple one; the others stay empty. It has to run before the
    // dialog is constructed to have an effect on it.
    void setModel(bool extended)
    {
        std::vector<QString> entries(42);
        entries[3] = extended ? QStringLiteral("1") : QStringLiteral("0");
        writeFileSafely(QDir(home.path()).filePath(QStringLiteral("files/DefTxt.fil")), serializeDefTxt(entries));
    }
    // The texts in the order the box shows them, which is sorted by name and differs from
    // fileList().
    static QStringList entries(const frmShipS& d)
    {
        QStringList l;
        for (int i = 0; i < d.cmbSn->count(); ++i)
            l << d.cmbSn->itemText(i);
        return l;
    }
    // Delivers the event to the widget directly, before the call returns, so a position may lie
    // outside the widget, as in a drag past its edge. As Qt expects, a move names no changed
    // button, and buttons is the state after the event: left for a press or a drag, none for a
    // release or hovering.
    static void send(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // The middle of a handle's sprite on the extended picture.
    static QPointF handleCentre(const frmShipS& d, int handle)
    {
        // Worked out from the handle's present position, so it has to be asked for again after the
        // handle or the picture's size has changed.
        const QTransform t = extendedTransform(d.picG->size(), d.workingPoint().marginX, d.workingPoint().marginY);
        return QRectF(handleSpriteRect(handle, d.workingPoint().handles[size_t(handle)].pos, t)).center();
    }
    // Maps diagram units to pixels of the extended picture; its inverse turns a mouse position
    // into diagram units. It holds for the picture's size at the moment of the call.
    static QTransform toPixels(const frmShipS& d)
    {
        return extendedTransform(d.picG->size(), d.workingPoint().marginX, d.workingPoint().marginY);
    }

    QTemporaryDir home;
    // Taken by the dialog by reference: after a close the tests find None here, so a test that
    // opens several dialogs in another mode sets it again for each.
    ShipDialogMode mode = ShipDialogMode::None;
    bool wizardOpen = false;
    bool calcOpen = false;
    std::vector<ScheduleLeg> legs;
};

}  // namespace

// River is in the list with the same figures as the trip's ship, so opening asks nothing although
// a trip is loaded.
TEST_F(ShipDialogTest, KnownShipIsSelectedWithoutAQuestion)
{
    tripHeader.count = 5;
    currentShip = deliveredLike()[2];
    frmShipS d(mode);
    EXPECT_TRUE(script().calls().empty());
    EXPECT_EQ(entries(d), QStringList({"Coaster", "Feeder", "Panamax", "River"}));
    EXPECT_EQ(d.cmbSn->currentText(), QStringLiteral("River"));
    // River's place in the sorted box; in the file it is at index 2.
    EXPECT_EQ(d.shownShipIndex(), 3);
    EXPECT_EQ(d.txtS[1]->text(), QStringLiteral("1600"));
    EXPECT_EQ(d.windowTitle(), resText(3521));
    EXPECT_EQ(d.cmdOk->text(), resText(1328));
    EXPECT_EQ(d.size(), QSize(735, 533));
    EXPECT_TRUE(d.extendedModel());
    EXPECT_FALSE(actionCancelled);
}

// Without a trip an unknown ship raises no question: the first type of the sorted box replaces it
// at once, and cancelling has to bring the unknown ship back.
TEST_F(ShipDialogTest, WithoutTripTheFirstTypeIsShownAndCalculateModeCaptions)
{
    currentShip = shipType(QStringLiteral("Unknown"), 5000, 14, 8000, 100);
    mode = ShipDialogMode::Calculate;
    frmShipS d(mode);
    EXPECT_TRUE(script().calls().empty());
    EXPECT_EQ(d.cmbSn->currentText(), QStringLiteral("Coaster"));
    EXPECT_EQ(currentShip.name, QStringLiteral("Coaster"));
    EXPECT_EQ(d.windowTitle(), resText(3520));
    EXPECT_EQ(d.cmdOk->text(), resText(1322));
    // The current ship was overwritten while the dialog opened, so a cancel must restore the copy
    // from before that, not merely leave things as they are.
    d.reject();
    EXPECT_EQ(mode, ShipDialogMode::None);
    EXPECT_TRUE(actionCancelled);
    EXPECT_EQ(currentShip.name, QStringLiteral("Unknown"));
}

TEST_F(ShipDialogTest, TripShipQuestionCancelledKeepsTheShipAndOkWritesTheFileUnchanged)
{
    tripHeader.count = 3;
    // Braces have a meaning in rich text, so the question's text must hold them with a backslash
    // before each. The title is plain text and shows them as they are, with the name in upper
    // case.
    tripHeader.filePath = QStringLiteral("/trips/Nord{see}.dat");
    ShipRecord trip = shipType(QStringLiteral("Trip\\ship"), 5000, 14, 8000, 100);
    currentShip = trip;
    const QByteArray before = fileBytes();
    // An empty answer stands for a cancelled question. It is pushed before the dialog is declared
    // because the constructor already asks.
    script().push(std::monostate{});
    frmShipS d(mode);
    ASSERT_EQ(script().calls().size(), 1u);
    const auto& q = script().calls()[0].request;
    // The file name goes into the rich text escaped.
    EXPECT_TRUE(q.text.contains(QStringLiteral("Nord\\{see\\}.dat")));
    EXPECT_EQ(q.title, resText(3538) + QStringLiteral("NORD{SEE}.DAT"));
    EXPECT_EQ(q.caption0, resText(1321));
    EXPECT_EQ(q.caption1, resText(1320));
    EXPECT_EQ(d.cmbSn->currentIndex(), -1);
    EXPECT_EQ(d.shownShipIndex(), -1);
    EXPECT_EQ(currentShip.name, trip.name);
    EXPECT_EQ(currentShip.maxPower, trip.maxPower);
    // Delete and rename act on a shown entry only.
    d.cmdBa[1]->click();
    d.cmdBa[0]->click();
    EXPECT_EQ(script().calls().size(), 1u);
    // OK without a chosen type keeps the trip's own ship and still marks the trip as modified,
    // while the list on disk stays the same byte for byte.
    d.cmdOk->click();
    EXPECT_TRUE(d.confirmed());
    EXPECT_FALSE(actionCancelled);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(tripHeader.modified);
    EXPECT_EQ(currentShip.name, trip.name);
}

// Nothing here presses a button of the dialog: the modal call returns because the dialog closes
// itself once its opening question has been cancelled. This counts as not confirmed, yet not as a
// cancelled action.
TEST_F(ShipDialogTest, ShipCheckModeCancelClosesFromTheTimerWithoutCancel)
{
    tripHeader.count = 3;
    tripHeader.filePath = QStringLiteral("/trips/a.dat");
    currentShip = shipType(QStringLiteral("Trip ship"), 5000, 14, 8000, 100);
    const QByteArray before = fileBytes();
    mode = ShipDialogMode::ShipCheck;
    bool repainted = false;
    // The hook refers to a local variable, so it may be called no later than this test's end;
    // TearDown removes it.
    shipDialogHooks().repaintMap = [&] { repainted = true; };
    script().push(std::monostate{});
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(runShipTypeDialog(mode, nullptr));
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_FALSE(actionCancelled);
    EXPECT_EQ(mode, ShipDialogMode::None);
    EXPECT_TRUE(repainted);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(currentShip.name, QStringLiteral("Trip ship"));
}

// The three blocks build on one another: the first writes "Trip ship" to the file, and the second
// needs that name to be taken. In the ship check answer 0 creates a type and answer 1 selects one
// from the list.
TEST_F(ShipDialogTest, ShipCheckModeCreateTakesTheTripShipsNameAndSelectTakesTheFirst)
{
    tripHeader.count = 3;
    tripHeader.filePath = QStringLiteral("/trips/a.dat");
    {
        currentShip = shipType(QStringLiteral("Trip ship"), 5000, 14, 8000, 100);
        mode = ShipDialogMode::ShipCheck;
        script().push(0);  // Erstellen
        frmShipS d(mode);
        EXPECT_EQ(script().calls().size(), 1u);  // no name asked
        EXPECT_EQ(d.cmbSn->currentText(), QStringLiteral("Trip ship"));
        d.cmdOk->click();
        const auto list = fileList();
        // A new type goes to the end of the file, after the four delivered ones, wherever the
        // sorted box shows it.
        ASSERT_EQ(list.size(), 5u);
        EXPECT_EQ(list[4].name, QStringLiteral("Trip ship"));
        EXPECT_EQ(list[4].maxPower, 5000);
    }
    {
        // Its name is now taken but the figures differ: the replace
        // question, cancelled, brings the input box with the name.
        currentShip = shipType(QStringLiteral("trip SHIP"), 7000, 14, 8000, 100);
        mode = ShipDialogMode::ShipCheck;
        // Empties the record of earlier calls too, so the indices into calls() below count from
        // this dialog's first question.
        script().clear();
        // In the order of asking: create, cancel the replace question, then the name for the input
        // box that follows.
        script().pushAll({0, std::monostate{}, QStringLiteral("Trip ship 2")});
        frmShipS d(mode);
        ASSERT_EQ(script().calls().size(), 3u);
        EXPECT_EQ(script().calls()[1].request.title, resText(3539));
        EXPECT_EQ(script().calls()[2].kind, ScriptedInteraction::Kind::Input);
        EXPECT_EQ(script().calls()[2].title, resText(3547));
        EXPECT_EQ(d.cmbSn->currentText(), QStringLiteral("Trip ship 2"));
        // Rejected so that "Trip ship 2" does not reach the file.
        d.reject();
    }
    {
        currentShip = shipType(QStringLiteral("Other"), 7000, 14, 8000, 100);
        mode = ShipDialogMode::ShipCheck;
        script().clear();
        script().push(1);  // Auswählen
        frmShipS d(mode);
        EXPECT_EQ(d.cmbSn->currentText(), QStringLiteral("Coaster"));
        EXPECT_EQ(currentShip.name, QStringLiteral("Coaster"));
        d.reject();
    }
}

// Rename has to find the type by what the list shows and not by its figures, which may have been
// edited since. A name taken by another type gets a number, while a type's own name in other
// letters is not a clash.
TEST_F(ShipDialogTest, RenameGivesSuffixesAndFindsTheShownTypeAfterAnEdit)
{
    frmShipS d(mode);
    d.cmbSn->setCurrentIndex(d.cmbSn->findText(QStringLiteral("River")));
    // An edit of a compared figure first: rename still finds the type.
    d.txtS[0]->setText(QStringLiteral("199"));
    EXPECT_TRUE(d.checkField(0));
    // Clashes with "Feeder" when case is ignored, hence the suffix (1) in the typed spelling.
    script().push(QStringLiteral("FEEDER"));
    d.cmdBa[0]->click();
    EXPECT_EQ(d.cmbSn->currentText(), QStringLiteral("FEEDER (1)"));
    EXPECT_EQ(currentShip.name, QStringLiteral("FEEDER (1)"));
    script().push(QStringLiteral("feeder (1)"));  // its own name in other letters
    d.cmdBa[0]->click();
    EXPECT_EQ(d.cmbSn->currentText(), QStringLiteral("feeder (1)"));
    script().push(std::monostate{});
    d.cmdBa[0]->click();
    EXPECT_EQ(d.cmbSn->currentText(), QStringLiteral("feeder (1)"));
    // A name the file cannot hold is refused at entry.
    script().pushAll({QString(40000, QLatin1Char('x')), std::monostate{}});
    // The refusal's text comes just before one more input box, so a name that is too long leads
    // back to the entry and leaves the type's name alone.
    d.cmdBa[0]->click();
    EXPECT_EQ(script().calls().back().kind, ScriptedInteraction::Kind::Input);
    EXPECT_EQ(script().calls()[script().calls().size() - 2].prompt, resText(3553));
    d.cmdOk->click();
    const auto list = fileList();
    ASSERT_EQ(list.size(), 4u);
    // Index 2 is River's old place: renaming changes the entry where it stands, and the edited 199
    // g/kWh are written with it.
    EXPECT_EQ(list[2].name, QStringLiteral("feeder (1)"));
    EXPECT_EQ(list[2].sfc, 199);
    EXPECT_EQ(list[2].maxPower, 1600);
}

// A new type takes over the figures shown at the time. The name decides between adding a type and,
// after a question, overwriting one.
TEST_F(ShipDialogTest, NewWithReplaceOrANewName)
{
    frmShipS d(mode);
    ASSERT_EQ(d.cmbSn->currentText(), QStringLiteral("Feeder"));
    // Cancel of the replace question brings the input box again.
    script().pushAll({QStringLiteral("coaster"), std::monostate{}, QStringLiteral("Feeder B")});
    // Three calls follow: the input box, the question whether Coaster is to be replaced, and the
    // input box again, whose prompt is checked at index 2.
    d.cmdBa[2]->click();
    EXPECT_EQ(script().calls()[2].prompt, resText(3546));
    EXPECT_EQ(entries(d), QStringList({"Coaster", "Feeder", "Feeder B", "Panamax", "River"}));
    EXPECT_EQ(d.cmbSn->currentText(), QStringLiteral("Feeder B"));
    // Replace: the existing type takes the shown figures, nothing is added.
    script().pushAll({QStringLiteral("RIVER"), 0});
    // River takes the typed spelling and the figures shown, those Feeder B copied from the Feeder.
    // That is why 12640 kW is expected below in place of River's 1600.
    d.cmdBa[2]->click();
    EXPECT_EQ(entries(d).size(), 5);
    d.cmdOk->click();
    const auto list = fileList();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[2].name, QStringLiteral("RIVER"));
    EXPECT_EQ(list[2].maxPower, 12640);
    // Feeder B is third in the sorted box but last in the file, since new types are appended.
    EXPECT_EQ(list[4].name, QStringLiteral("Feeder B"));
}

TEST_F(ShipDialogTest, DeleteKeepsTheOrderAndRefusesTheLastType)
{
    // Three types are enough to delete down to the last one; Panamax, the middle one in the file,
    // is shown first.
    writeList({deliveredLike()[0], deliveredLike()[1], deliveredLike()[2]});
    currentShip = deliveredLike()[1];
    frmShipS d(mode);
    script().push(1);  // Abbrechen
    d.cmdBa[1]->click();
    EXPECT_EQ(entries(d).size(), 3);
    script().push(0);
    d.cmdBa[1]->click();
    EXPECT_EQ(entries(d), QStringList({"Feeder", "River"}));
    // The deleted type was the one shown, so the first remaining entry takes its place and becomes
    // the current ship as well.
    EXPECT_EQ(d.cmbSn->currentIndex(), 0);
    EXPECT_EQ(currentShip.name, QStringLiteral("Feeder"));
    script().push(0);
    d.cmdBa[1]->click();
    // River is the one type left. Even with the deletion confirmed the last request carries the
    // refusal, and the entry stays.
    script().pushAll({0, 0});
    d.cmdBa[1]->click();
    EXPECT_EQ(script().calls().back().request.text, resText(3545));
    EXPECT_EQ(entries(d), QStringList({"River"}));
    d.cmdOk->click();
    const auto list = fileList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, QStringLiteral("River"));
}

// Each check puts a text into a box and calls checkField(): true means the figure was taken or the
// old one restored for an empty box, false means the text was refused and the ship keeps its
// figure.
TEST_F(ShipDialogTest, FieldChecksAndTheKeyFilter)
{
    frmShipS d(mode);
    d.show();
    // 0 is refused; Cancel writes the old value back.
    d.txtS[2]->setText(QStringLiteral("0"));
    // The answer to the Retry/Cancel box. Cancel gives up the typed text, so the Feeder's 20 kn
    // are back in the box.
    script().push(int(MsgBoxResult::Cancel));
    EXPECT_FALSE(d.checkField(2));
    EXPECT_EQ(script().calls().back().title, resText(3800));
    EXPECT_EQ(script().calls().back().style & MsgBox::ButtonsMask, MsgBox::RetryCancel);
    EXPECT_EQ(d.txtS[2]->text(), QStringLiteral("20"));
    // The minimum power may be 0; an empty box gets its old value.
    d.txtS[4]->setText(QStringLiteral("0"));
    EXPECT_TRUE(d.checkField(4));
    EXPECT_EQ(currentShip.minPower, 0);
    // Blanks count as empty.
    d.txtS[0]->setText(QStringLiteral("  "));
    EXPECT_TRUE(d.checkField(0));
    EXPECT_EQ(d.txtS[0]->text(), QStringLiteral("170"));
    // Pasted texts that are no number leave the figure as it was.
    for (const char* t : {"1e39", "nan", "1,2,3"}) {
        d.txtS[1]->setText(QString::fromLatin1(t));
        EXPECT_FALSE(d.checkField(1));
        EXPECT_EQ(currentShip.maxPower, 12640);
    }
    // 500 nines overflow even a double, whose range ends near 1.8e308.
    d.txtS[1]->setText(QString(500, QLatin1Char('9')));
    script().push(int(MsgBoxResult::Cancel));
    EXPECT_FALSE(d.checkField(1));
    EXPECT_EQ(currentShip.maxPower, 12640);
    // Lowering the maximum displacement pulls the working point down.
    d.txtS[5]->setText(QStringLiteral("10000,5"));
    EXPECT_TRUE(d.checkField(5));
    // Can be compared exactly, as 10000.5 has an exact float value. The diagram's state and the
    // ship's record both have to follow the new maximum, or the handle would stand beyond the
    // axis.
    EXPECT_EQ(currentShip.maxDisplacement, 10000.5f);
    EXPECT_EQ(d.workingPoint().workDisplacement, 10000.5f);
    EXPECT_EQ(currentShip.wpDisplacement, 10000.5f);

    // Keys: digits and one separator pass, the point becomes the comma; a
    // minus sign stands where it is typed, for the check to refuse.
    d.txtS[6]->setFocus();
    d.txtS[6]->clear();
    // The letter is dropped, the first point turns into the comma, the second point is dropped and
    // the minus sign stays, which gives "12,34-".
    QTest::keyClicks(d.txtS[6], QStringLiteral("1a2.3.4-"));
    EXPECT_EQ(d.txtS[6]->text(), QStringLiteral("12,34-"));
    d.txtS[6]->clear();
    QTest::keyClicks(d.txtS[6], QStringLiteral("12,34"));
    // Enter moves the focus to OK without pressing it.
    d.activateWindow();
    d.txtS[6]->setFocus();
    // Return in a QDialog normally presses the default button. The dialog must still be open and
    // unconfirmed afterwards.
    QTest::keyClick(d.txtS[6], Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.confirmed());
}

TEST_F(ShipDialogTest, OkWritesTheLegOnlyForTheWizardAndTheConsumptionForTheSettings)
{
    // wizard and leg are what the dialog is opened with, choose picks another type after
    // SetValues(), and written tells whether legs[2] is expected to hold the working point.
    struct Case {
        bool wizard;
        int leg;
        bool choose;
        bool written;
    };
    // The first row is the one in which everything holds: wizard loaded, leg 2 handed in, type
    // unchanged. The other rows each alter one of these.
    const Case cases[] = {{true, 2, false, true}, {false, 2, false, false}, {true, 0, false, false},
                          {true, -1, false, false}, {true, 2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leg);
        // Fresh legs for each case, or values written by the first would still stand in the later
        // ones.
        legs.assign(5, ScheduleLeg{});
        wizardOpen = c.wizard;
        calcOpen = true;
        currentShip = deliveredLike()[0];
        frmShipS d(mode);
        float disp = 0, rpm = 0, res = 250, speed = 0;
        // The caller's variables are corrected in place: a figure of 0 becomes half the maximum
        // (15250 t, 63.5 rpm, 10 kn for the Feeder) and a resistance of 250 comes down to 100.
        d.SetValues(disp, rpm, res, speed, c.leg, 300);
        EXPECT_EQ(disp, 30500 * 0.5f);
        EXPECT_EQ(res, 100);
        if (c.choose)
            d.cmbSn->setCurrentIndex(d.cmbSn->findText(QStringLiteral("Panamax")));
        d.cmdOk->click();
        // The settings get the consumption in all five cases, whether or not a leg was written,
        // because that hangs on calcOpen alone.
        ASSERT_TRUE(d.consumptionForCalcSettings().has_value());
        EXPECT_EQ(*d.consumptionForCalcSettings(), d.workingPoint().fuelPerNm);
        EXPECT_GT(d.workingPoint().fuelPerNm, 0);
        const ScheduleLeg& leg = legs[2];
        if (c.written) {
            EXPECT_EQ(leg.displacement, 15250);
            EXPECT_EQ(leg.resistance, 100);
            EXPECT_NEAR(leg.rpm, 63.5, 1e-3);
            EXPECT_NEAR(leg.seaSpeed, 10, 1e-4);
            EXPECT_EQ(leg.seaFuelPerNm, d.workingPoint().fuelPerNm);
        } else {
            EXPECT_EQ(leg.displacement, 0);
            EXPECT_EQ(leg.seaFuelPerNm, 0);
        }
    }
    // With the settings window not loaded there is nobody to take the figure, so the dialog offers
    // none.
    calcOpen = false;
    frmShipS d(mode);
    d.cmdOk->click();
    EXPECT_FALSE(d.consumptionForCalcSettings().has_value());
}

// A list that could not be read must not be replaced by an empty or partial one on OK. The dialog
// still opens and can be confirmed with the current ship, but its list controls are off.
TEST_F(ShipDialogTest, UnreadableListIsReportedDisabledAndNeverWritten)
{
    // Missing: the report with Retry and Cancel.
    QFile::remove(shipFile());
    script().push(int(MsgBoxResult::Cancel));
    {
        frmShipS d(mode);
        ASSERT_EQ(script().calls().size(), 1u);
        EXPECT_EQ(script().calls()[0].style & MsgBox::ButtonsMask, MsgBox::RetryCancel);
        EXPECT_FALSE(d.listRead());
        EXPECT_FALSE(d.cmbSn->isEnabled());
        EXPECT_FALSE(d.cmdBa[2]->isEnabled());
        d.cmdOk->click();
        EXPECT_TRUE(d.confirmed());
    }
    // Asked of the file itself, as fileBytes() would give the same empty result for a file of
    // length 0 created by mistake.
    EXPECT_FALSE(QFile::exists(shipFile()));

    // Short, empty, a bad upper index, figures that are no numbers: the
    // file stays as it is.
    std::vector<ShipRecord> nan = deliveredLike();
    // One figure that is not a number, in one type out of four, is enough to refuse the whole
    // list; the box then holds 0 entries, not the three good ones.
    nan[1].maxSpeed = std::numeric_limits<float>::quiet_NaN();
    const QByteArray good = serializeShipFile(deliveredLike());
    QByteArray badBound = good;
    badBound[3] = char(0x7f);
    const QByteArray bad[] = {QByteArray(), good.left(30), badBound, serializeShipFile(nan)};
    for (const QByteArray& bytes : bad) {
        writeFileSafely(shipFile(), bytes);
        script().clear();
        script().push(int(MsgBoxResult::Ok));
        // Put back so that each case opens with the same ship, whatever the dialog before it left.
        currentShip = deliveredLike()[0];
        frmShipS d(mode);
        EXPECT_GE(script().calls().size(), 1u);
        EXPECT_FALSE(d.listRead());
        EXPECT_EQ(d.cmbSn->count(), 0);
        d.cmdOk->click();
        EXPECT_EQ(fileBytes(), bytes);
    }
}

// Each of the speed, displacement and engine speed axes is 1000 units long, so with these maxima
// one unit is 0.021 kn, 40 t or 0.12 rpm. Drags past an end have to stop at it, and the ship's
// figures must follow the handle.
TEST_F(ShipDialogTest, HandleDragsKeepTheirOffsetsAndLimits)
{
    currentShip = shipType(QStringLiteral("T"), 21600, 21, 40000, 120);
    currentShip.minPower = 0;
    writeList({currentShip});
    frmShipS d(mode);
    d.show();
    // The transform is taken from the picture's size, so the window has to be shown and laid out
    // before t is computed; t is then used for the whole test.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.drawWorkingPoint();
    const QTransform t = toPixels(d);
    const QTransform inv = t.inverted();

    // Speed handle: grabbed off its centre, moved by some pixels.
    const QPointF grab = handleCentre(d, SpeedHandle) + QPointF(2, 0);
    const float before = d.workingPoint().handles[SpeedHandle].pos;
    send(d.picG, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    EXPECT_TRUE(d.workingPoint().handles[SpeedHandle].dragging);
    send(d.picG, QEvent::MouseMove, grab + QPointF(20, 0), Qt::LeftButton);
    // The way of the mouse in diagram units. The grab offset of 2 pixels is in both terms and
    // cancels out, so a handle that jumped to put its centre under the mouse would miss this
    // value.
    const float moved = float(inv.map(grab + QPointF(20, 0)).x() - inv.map(grab).x());
    EXPECT_NEAR(d.workingPoint().handles[SpeedHandle].pos, before + moved, 0.5);
    send(d.picG, QEvent::MouseMove, QPointF(d.picG->width() + 200, grab.y()), Qt::LeftButton);
    EXPECT_EQ(d.workingPoint().handles[SpeedHandle].pos, 1000);
    // The end of the axis is the ship's maximum speed, 1000 units for 21 kn.
    EXPECT_NEAR(currentShip.wpSpeed, 21, 1e-3);
    send(d.picG, QEvent::MouseMove, QPointF(-500, grab.y()), Qt::LeftButton);
    EXPECT_EQ(d.workingPoint().handles[SpeedHandle].pos, 0);
    // Leaves the speed at about 500 units, 10.5 kn, so the steps below do not work at speed 0. The
    // 2 pixels make up for where the handle was grabbed.
    send(d.picG, QEvent::MouseMove, t.map(QPointF(500, 0)) + QPointF(2, 0), Qt::LeftButton);
    send(d.picG, QEvent::MouseButtonRelease, t.map(QPointF(500, 0)), Qt::NoButton);
    EXPECT_FALSE(d.workingPoint().handles[SpeedHandle].dragging);

    // Displacement handle: 0 to the right of the axis, -1000 far left.
    QPointF at = handleCentre(d, DisplacementHandle);
    send(d.picG, QEvent::MouseButtonPress, at, Qt::LeftButton);
    ASSERT_TRUE(d.workingPoint().handles[DisplacementHandle].dragging);
    send(d.picG, QEvent::MouseMove, QPointF(-300, at.y()), Qt::LeftButton);
    // Displacement runs to the left of the origin and is held as a negative position: -1000 units
    // divided by the scale of 0.025 give 40000 t.
    EXPECT_EQ(d.workingPoint().handles[DisplacementHandle].pos, -1000);
    EXPECT_NEAR(d.workingPoint().workDisplacement, 40000, 1e-2);
    send(d.picG, QEvent::MouseMove, QPointF(d.picG->width(), at.y()), Qt::LeftButton);
    EXPECT_EQ(d.workingPoint().handles[DisplacementHandle].pos, 0);
    EXPECT_EQ(d.workingPoint().workDisplacement, 0);
    // At displacement 0 with a resistance the corrected speed is 0: no
    // consumption, and the read-out says so.
    d.sdrResist->setValue(10);
    EXPECT_FALSE(d.lastPass().fuelValid);
    EXPECT_EQ(d.workingPoint().fuelPerNm, 0);
    EXPECT_EQ(readoutRows(d.workingPoint(), d.lastPass(), {})[6].value, QStringLiteral("-"));
    // Taken back so that the rest of the drag runs without a resistance.
    d.sdrResist->setValue(0);
    send(d.picG, QEvent::MouseMove, t.map(QPointF(-600, 0)), Qt::LeftButton);
    send(d.picG, QEvent::MouseButtonRelease, at, Qt::NoButton);
    // 600 units are 24000 t; the 60 t of tolerance are 1.5 units.
    EXPECT_NEAR(currentShip.wpDisplacement, 24000, 60);

    // Engine speed handle: 0 to 1000.
    at = handleCentre(d, EngineSpeedHandle);
    send(d.picG, QEvent::MouseButtonPress, at, Qt::LeftButton);
    ASSERT_TRUE(d.workingPoint().handles[EngineSpeedHandle].dragging);
    // Pixel y grows downwards and engine speed upwards, so a mouse above the picture means 1000
    // and one below it means 0.
    send(d.picG, QEvent::MouseMove, QPointF(at.x(), -100), Qt::LeftButton);
    EXPECT_EQ(d.workingPoint().handles[EngineSpeedHandle].pos, 1000);
    send(d.picG, QEvent::MouseMove, QPointF(at.x(), d.picG->height() + 100), Qt::LeftButton);
    EXPECT_EQ(d.workingPoint().handles[EngineSpeedHandle].pos, 0);
    send(d.picG, QEvent::MouseButtonRelease, at, Qt::NoButton);

    // Power handle: it follows the power line again on the next drawing.
    at = handleCentre(d, PowerHandle);
    send(d.picG, QEvent::MouseButtonPress, at, Qt::LeftButton);
    ASSERT_TRUE(d.workingPoint().handles[PowerHandle].dragging);
    send(d.picG, QEvent::MouseButtonRelease, at, Qt::NoButton);
    // Just the range is checked: the drawing after the release sets this handle from the power
    // line, so where the mouse left it does not count.
    EXPECT_GE(d.workingPoint().handles[PowerHandle].pos, -1500);
    EXPECT_LE(d.workingPoint().handles[PowerHandle].pos, 0);

    // A press away from the handles starts nothing; a release still redraws.
    send(d.picG, QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton);
    for (const DiagramHandle& h : d.workingPoint().handles)
        EXPECT_FALSE(h.dragging);
    const QImage beforeUp = d.picG->image();
    // Blanked so that an image found after the release can come from nothing but a new drawing.
    d.picG->setImage(QImage());
    send(d.picG, QEvent::MouseButtonRelease, QPointF(5, 5), Qt::NoButton);
    EXPECT_FALSE(d.picG->image().isNull());

    // Hovering names the handle.
    send(d.picG, QEvent::MouseMove, handleCentre(d, DisplacementHandle), Qt::NoButton);
    EXPECT_EQ(d.lblHint->text(), resText(3295));
    send(d.picG, QEvent::MouseMove, QPointF(5, 5), Qt::NoButton);
    EXPECT_TRUE(d.lblHint->text().isEmpty());
}

// The slider counts against the resistance: 20 to the right is -20 % resistance, shown in green,
// and -20 means 20 % more, for which the power needed rises above the regular one.
TEST_F(ShipDialogTest, ResistanceSliderCorrectsTheWorkingPoint)
{
    frmShipS d(mode);
    d.show();
    d.sdrResist->setValue(20);
    EXPECT_EQ(currentShip.wpResistance, -20);
    EXPECT_TRUE(d.lastPass().corrected);
    EXPECT_TRUE(d.lastPass().boxGreen);
    d.sdrResist->setValue(-20);
    EXPECT_FALSE(d.lastPass().boxGreen);
    EXPECT_GT(d.lastPass().powerReal, d.lastPass().powerRegular);
    // Both sliders write straight into the current ship, the first its power exponent, the second
    // its speed change.
    d.slrL[0]->setValue(60);
    EXPECT_EQ(currentShip.powerExponent, 60);
    d.slrL[1]->setValue(-30);
    EXPECT_EQ(currentShip.speedChange, -30);
}

TEST_F(ShipDialogTest, SimpleDiagramMarkerDragStopsAtTheAxisEnds)
{
    // Must come before the dialog is declared: the choice of diagram is read while it opens.
    setModel(false);
    frmShipS d(mode);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_FALSE(d.extendedModel());
    EXPECT_TRUE(d.picGN->isVisible());
    EXPECT_FALSE(d.picG->isVisible());
    EXPECT_NEAR(d.lastMarker().speed, 10, 1e-3);  // half of 20 kn
    // The simple model's consumption: the cubic law at the working speed.
    EXPECT_NEAR(d.workingPoint().fuelPerNm, consumptionPerMile(currentShip, currentShip.wpSpeed, false), 1e-7);
    EXPECT_GT(d.workingPoint().fuelPerNm, 0);
    // A point within the marker, taken from where it was last drawn.
    const QPointF at(d.lastMarker().left + 8, d.lastMarker().top + 10);
    // The press misses the marker, so the move after it must not drag it and the speed stays at 10
    // kn.
    send(d.picGN, QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton);  // away from it
    send(d.picGN, QEvent::MouseMove, QPointF(50, 50), Qt::LeftButton);
    EXPECT_NEAR(d.lastMarker().speed, 10, 1e-3);
    send(d.picGN, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(d.picGN, QEvent::MouseMove, QPointF(d.picGN->width() + 50, at.y()), Qt::LeftButton);
    EXPECT_NEAR(d.lastMarker().speed, 20, 1e-3);
    // The release counts as a last move: no move event leads to x = -80, yet the marker has to end
    // at 0.
    send(d.picGN, QEvent::MouseButtonRelease, QPointF(-80, at.y()), Qt::NoButton);
    EXPECT_NEAR(d.lastMarker().speed, 0, 1e-3);
    EXPECT_EQ(d.lblS[0]->text(), QStringLiteral("0,00"));
    // At speed 0 the power law leaves the minimum power, the 100 kW that shipType() gives each
    // ship.
    EXPECT_EQ(d.lblS[1]->text(), QStringLiteral("100"));
}

// The simple diagram draws nothing outside its picture, whatever the ship:
// the power labels of a ship under 5 MW ("0,5", "1,5") used to lose their
// first digit at the picture's left edge.
TEST_F(ShipDialogTest, TheSimpleDiagramDrawsNothingOutsideItsPicture)
{
    setModel(false);
    frmShipS d(mode);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QSize size = d.picGN->size();
    // Room on all four sides, wide enough for a label that runs past the picture's edge to land on
    // the canvas and be seen.
    const int border = 60;
    // Powers on both sides of 5 MW, with 4999 just below it, since the labels' lengths change with
    // the size of the engine.
    const struct {
        float power, speed;
    } ships[] = {{1600, 12}, {1800, 12.5f}, {4500, 14}, {4999, 9}, {12640, 20}, {21600, 21}, {99000, 30}, {250000, 25}};
    for (const auto& s : ships) {
        SCOPED_TRACE(s.power);
        const ShipRecord ship = shipType(QStringLiteral("Test"), s.power, s.speed, 30000, 120);
        // The picture drawn into a larger white one: what lands on the white
        // border was drawn outside it.
        QImage canvas(size + QSize(2 * border, 2 * border), QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            QPainter p(&canvas);
            // Moves the picture's origin to (60, 60). The painter is not clipped to the picture,
            // so what is drawn too far out stays visible on the border.
            p.translate(border, border);
            drawSimpleBackground(p, size, ship, d.workingPoint(), d.font());
        }
        const QRect picture(QPoint(border, border), size);
        int outside = 0;
        QPoint first;
        // Counts the pixels of the border that are no longer white and remembers the first, in the
        // picture's own coordinates: a negative x means that it lies left of the edge.
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (!picture.contains(x, y) && canvas.pixel(x, y) != qRgb(255, 255, 255) && outside++ == 0)
                    first = QPoint(x - border, y - border);
        EXPECT_EQ(outside, 0) << "the first at " << first.x() << ", " << first.y() << " of a picture of "
                              << size.width() << " x " << size.height();
    }
}

// Both ways out have to count as a cancel: the flag is set, the ship is as before and the file is
// untouched.
TEST_F(ShipDialogTest, EscapeAndTheCloseBoxCancel)
{
    const ShipRecord before = currentShip;
    const QByteArray bytes = fileBytes();
    {
        frmShipS d(mode);
        d.show();
        d.txtS[1]->setText(QStringLiteral("999"));
        // Takes the 999 kW into the current ship, so that Escape has a change to undo.
        d.checkField(1);
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(actionCancelled);
    }
    EXPECT_EQ(currentShip, before);
    {
        // The first block left the flag set; without this line the second would pass whatever
        // close() does.
        actionCancelled = false;
        frmShipS d(mode);
        d.show();
        d.close();
        EXPECT_TRUE(actionCancelled);
    }
    EXPECT_EQ(fileBytes(), bytes);
}

// Each bad figure has its own repair: a maximum that is not above 0 or not a number gets the
// standard ship's value, an infinite displacement comes down to the maximum, and a working point
// that is negative or not a number goes to half its maximum.
TEST_F(ShipDialogTest, AShipWithNegativeHugeAndUndefinedFiguresOpensRepaired)
{
    tripHeader.count = 2;
    ShipRecord odd = shipType(QStringLiteral("Odd"), -12000, -5, 0, std::numeric_limits<float>::quiet_NaN());
    odd.powerExponent = 1e30f;
    odd.speedChange = -1e30f;
    odd.wpDisplacement = std::numeric_limits<float>::infinity();
    odd.wpRpm = std::numeric_limits<float>::quiet_NaN();
    odd.wpSpeed = -3;
    currentShip = odd;
    script().push(std::monostate{});  // keep the trip's ship
    frmShipS d(mode);
    d.show();
    EXPECT_EQ(currentShip.maxPower, 21600);
    EXPECT_EQ(currentShip.maxSpeed, 21);
    EXPECT_EQ(currentShip.maxDisplacement, 40000);
    EXPECT_EQ(currentShip.maxRpm, 120);
    EXPECT_EQ(d.txtS[2]->text(), QStringLiteral("21"));
    // 1e30 and -1e30 are held at the ends of the sliders, 100 and -50.
    EXPECT_EQ(d.slrL[0]->value(), 100);
    EXPECT_EQ(d.slrL[1]->value(), -50);
    EXPECT_EQ(currentShip.wpDisplacement, 40000);
    // Half of the repaired maxima, 120 rpm here and 21 kn below, so the maxima must be repaired
    // before the working point is corrected.
    EXPECT_EQ(currentShip.wpRpm, 60);
    EXPECT_NEAR(currentShip.wpSpeed, 10.5, 1e-4);
    EXPECT_TRUE(std::isfinite(d.workingPoint().fuelPerNm));
    d.sdrResist->setValue(-60);
    EXPECT_TRUE(std::isfinite(d.workingPoint().fuelPerNm));
}

// The timetable wizard's road in: the dialog loaded, the leg's working
// point handed in by reference (corrections land in the leg), shown
// modally, OK writing the working point and the consumption back.
TEST_F(ShipDialogTest, WizardEntryPointCorrectsAndWritesTheLeg)
{
    wizardOpen = true;
    // A reference into legs, the same element the timetableLeg hook gives the dialog for index 3.
    // The vector must keep its size while it is in use.
    ScheduleLeg& leg = legs[3];
    leg.displacement = 99999;  // above the maximum
    leg.rpm = 0;
    leg.resistance = 5;
    leg.seaSpeed = 14;
    // The callback runs when the dialog is loaded but not yet shown modally, the moment at which
    // the wizard hands its leg in.
    const bool ok = runShipTypeDialog(mode, nullptr, [&](frmShipS& d) {
        d.SetValues(leg.displacement, leg.rpm, leg.resistance, leg.seaSpeed, 3, 250);
        EXPECT_EQ(leg.displacement, 30500);
        EXPECT_NEAR(leg.rpm, 63.5, 1e-4);
        // A timer of 0 ms fires once the modal loop runs, so the click reaches a dialog that is
        // being shown. Clicking here directly would come before that loop.
        QTimer::singleShot(0, &d, [&d] { d.cmdOk->click(); });
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(leg.displacement, 30500);
    EXPECT_EQ(leg.resistance, 5);
    // 14 kn lies within the Feeder's 20, so it has to come back unchanged, but for the rounding on
    // the way through diagram units.
    EXPECT_NEAR(leg.seaSpeed, 14, 1e-3);
    EXPECT_GT(leg.seaFuelPerNm, 0);
}

// Choosing another type for a trip whose ship is not in the list, and taking
// it: every type of the list stays as it was, none is overwritten by the
// trip's ship (named or unnamed).
TEST_F(ShipDialogTest, ShipCheckSelectAndTakeKeepsEveryTypeOfTheList)
{
    tripHeader.count = 3;
    tripHeader.filePath = QStringLiteral("/trips/a.dat");
    for (const QString& tripShip : {QString(), QStringLiteral("Other")}) {
        SCOPED_TRACE(tripShip.toStdString());
        writeList(deliveredLike());
        // Besides its name the ship has just its default figures, so it matches no type of the
        // list; the first round leaves even the name unset.
        currentShip = ShipRecord{};
        currentShip.name = tripShip;
        mode = ShipDialogMode::ShipCheck;
        script().clear();
        script().push(1);  // Auswählen
        frmShipS d(mode);
        EXPECT_EQ(currentShip.name, QStringLiteral("Coaster"));
        d.cmdOk->click();
        const auto list = fileList();
        const auto delivered = deliveredLike();
        ASSERT_EQ(list.size(), delivered.size());
        // Compared place by place, so an overwritten type shows up as well as a changed order.
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].name, delivered[i].name);
            EXPECT_EQ(list[i].maxPower, delivered[i].maxPower);
        }
    }
}

// "Erstellen" for a trip whose ship is not in the list keeps the trip's
// working point: in the ship shown and in the new type that OK writes, from
// the Extras menu (a name asked) and from the ship check (its own name),
// with either diagram.
TEST_F(ShipDialogTest, CreateFromTheTripShipQuestionKeepsItsWorkingPoint)
{
    tripHeader.count = 3;
    tripHeader.filePath = QStringLiteral("/trips/a.dat");
    struct Case {
        ShipDialogMode opener;
        bool extended;
    };
    // Both openers with both diagrams, since each pair takes its own way through the opening.
    const Case cases[] = {{ShipDialogMode::None, true}, {ShipDialogMode::None, false},
                          {ShipDialogMode::ShipCheck, true}, {ShipDialogMode::ShipCheck, false}};
    for (const Case& c : cases) {
        // Opener and diagram in one number, with the last digit 1 for the extended diagram.
        SCOPED_TRACE(int(c.opener) * 10 + int(c.extended));
        writeList(deliveredLike());
        setModel(c.extended);
        ShipRecord trip = shipType(QStringLiteral("Trip ship"), 5000, 14, 8000, 100);
        // Chosen to be told apart from a default: half the maxima would be 4000 t, 50 rpm and 7
        // kn, and shipType() itself gives 6400 t and 11.2 kn.
        trip.wpDisplacement = 7000;
        trip.wpRpm = 90;
        trip.wpSpeed = 12;
        currentShip = trip;
        mode = c.opener;
        script().clear();
        script().push(0);  // Erstellen
        // Opened from the menu the dialog asks for a name, which takes a second answer; the ship
        // check uses the trip ship's own name and asks nothing more.
        if (c.opener == ShipDialogMode::None)
            script().push(QStringLiteral("Trip ship"));
        frmShipS d(mode);
        EXPECT_EQ(d.cmbSn->currentText(), QStringLiteral("Trip ship"));
        EXPECT_NEAR(currentShip.wpDisplacement, 7000, 0.5);
        EXPECT_NEAR(currentShip.wpRpm, 90, 0.01);
        EXPECT_NEAR(currentShip.wpSpeed, 12, 0.01);
        d.cmdOk->click();
        const auto list = fileList();
        ASSERT_EQ(list.size(), 5u);
        EXPECT_EQ(list[4].name, QStringLiteral("Trip ship"));
        // Read back from the file, so the working point must have gone into the list's entry too
        // and not just into the current ship.
        EXPECT_NEAR(list[4].wpDisplacement, 7000, 0.5);
        EXPECT_NEAR(list[4].wpRpm, 90, 0.01);
        EXPECT_NEAR(list[4].wpSpeed, 12, 0.01);
    }
}
