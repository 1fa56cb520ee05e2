// Messages and the properties page with files of long names (120
// characters), as a user meets them on a laptop's screen of 1366 x 768 and
// on a large one: each stays on the screen, and each
// shows its text whole, judged from the words read off its painted picture:
// the properties page's file and timetable paths whole over the page's
// width (broken, where they must be, after a folder's separator), the
// message about a file that cannot be read with the file's whole name, the
// question about a trip's unknown ship type with the name unbroken, and
// the English question whether to save a changed trip on its two lines. A
// name wider than the file-error message can grow is broken where it must
// be and read to its end.
#include "realinput_fixture.h"

#include "painted_text_look.h"

#include "core/strings.h"
#include "core/ui/frmAbf.h"
#include "dialogs/ui/FrmEig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// A name of `length` characters (with its ending), of words joined by
// underscores and no blank, as a user names files.
QString longName(int length, const QString& ending)
{
    QString name;
    const char* words[] = {"Rundreise", "Ostsee", "Sommerfahrplan", "Kiel", "Helsinki", "Stockholm", "Riga"};
    for (int i = 0; name.size() < length - ending.size(); ++i)
        name += QString::fromLatin1(words[i % 7]) + u'_';
    name.truncate(length - int(ending.size()));
    return name + ending;
}

// The words of a painted page, their zero-width marks taken out.
std::vector<PdfWord> wordsOf(const PdfPage& page)
{
    std::vector<PdfWord> words = page.words;
    for (PdfWord& w : words)
        w.text.remove(QChar(0x200B));
    return words;
}

// The words inside `room`, in reading order, joined without blanks.
QString joinedWithin(const std::vector<PdfWord>& words, const QRectF& room)
{
    std::vector<PdfWord> inside;
    for (const PdfWord& w : words)
        if (room.contains(w.box.center()))
            inside.push_back(w);
    std::stable_sort(inside.begin(), inside.end(), [](const PdfWord& a, const PdfWord& b) {
        return std::abs(a.box.top() - b.box.top()) > a.box.height() / 2 ? a.box.top() < b.box.top()
                                                                           : a.box.left() < b.box.left();
    });
    QString joined;
    for (const PdfWord& w : inside)
        joined += w.text;
    // A ligature the font draws ("fl" in a temporary folder's name) reads
    // as its letters.
    return joined.normalized(QString::NormalizationForm_KC);
}

// A laptop's screen and the large one the tests start with.
struct ScreenCase {
    const char* name;
    QSize size;
};

class LongFileNamesTest : public RealInputTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // A case for another screen than this test program's server runs in
    // a test program of its own, started on a server of that size.
    bool ranOnItsOwnScreen() { return RealInputTest::ranOnItsOwnScreen(GetParam().size); }

    // A file of that name in the folder that holds no trip; its path.
    static QString writeNoTrip(const QString& folder, const QString& name)
    {
        const QString path = folder + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no trip at all\r\n\x01\x02\x03");
        return path;
    }

    QString pdf(const QString& name)
    {
        const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
        return (dir.isEmpty() ? home.path() : dir) + u'/' + QString::fromLatin1(GetParam().name) + name
            + QStringLiteral(".pdf");
    }

    // Whether the window stands whole on the screen, its frame included.
    static QString offScreen(QWidget* w)
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect frame = frameOnServer(w);
        if (frame.isEmpty())
            return QStringLiteral("no frame on the screen");
        if (!screen.contains(frame))
            return QStringLiteral("its frame stands at %1, %2 in %3 x %4, beyond the screen of %5 x %6")
                .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                .arg(screen.width()).arg(screen.height());
        return QString();
    }

    // What is wrong with the message on the screen: off the screen, a
    // word of its text past its text box or cut, or one of `whole` not
    // read whole from its text.
    QStringList messageFaults(QWidget* box, const QString& name, const QStringList& whole)
    {
        QStringList faults;
        if (const QString off = offScreen(box); !off.isEmpty())
            faults << off;
        const PdfPage page = paintedWidgetPage(box, pdf(name));
        const std::vector<PdfWord> words = wordsOf(page);
        QRectF text;
        if (auto* m = qobject_cast<frmAbf*>(box))
            text = QRectF(m->rTxt->geometry());
        else if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            text = QRectF(label->mapTo(box, QPoint()), label->size());
        std::vector<PdfWord> ofText;
        for (const PdfWord& w : words)
            if (w.box.top() >= text.top() - 2 && w.box.bottom() <= text.bottom() + 2 && w.box.left() >= text.left() - 2)
                ofText.push_back(w);
        if (ofText.empty())
            faults << QStringLiteral("no words read from its text");
        faults << paintedWordFaults(page.image, ofText, text);
        for (const QString& w : whole) {
            if (!std::any_of(ofText.begin(), ofText.end(), [&w](const PdfWord& r) { return r.text.normalized(QString::NormalizationForm_KC).contains(w); }))
                faults << QStringLiteral("'%1' not read whole (one word) from its text").arg(w);
        }
        return faults;
    }

    // `command` (a menu item) raises the message of the title given; it is
    // judged on the screen by `judge`, then answered with Escape.
    QStringList judgedMessage(const QString& item, const QString& title,
                              const std::function<QStringList(QWidget*)>& judge)
    {
        auto faults = std::make_shared<QStringList>();
        auto seen = std::make_shared<bool>(false);
        whenModal([title](QWidget* w) {
                      return (qobject_cast<frmAbf*>(w) || qobject_cast<QMessageBox*>(w)) && w->windowTitle().startsWith(title);
                  },
                  [faults, seen, judge](QWidget* w) {
                      waitUntil([w] { return viewableOnServer(w); }, 10000);
                      letRun(300);
                      *faults = judge(w);
                      *seen = true;
                      pressKey(QStringLiteral("Escape"));
                  });
        chooseMenuItem(item);
        EXPECT_TRUE(waitUntil([seen] { return *seen; })) << "the message " << title.toStdString();
        waitUntil([] { return !QApplication::activeModalWidget(); }, 20000);
        for (int i = 0; i < 3 && QApplication::activeModalWidget(); ++i) {
            pressKey(QStringLiteral("Escape"));
            letRun(300);
        }
        return *faults;
    }
};

}  // namespace

// The properties page of a trip of a long name with a timetable of a long
// name: both paths read whole off the page, each within its box, the page
// on the screen.
TEST_P(LongFileNamesTest, ThePropertiesPageShowsBothPathsWhole)
{
    if (ranOnItsOwnScreen())
        return;
    const QString timetable = userFile(longName(120, QStringLiteral(".FPL")));
    const QString trip = userFile(longName(120, QStringLiteral(".DAT")));
    writeTrip(trip, {{"Kiel", -10.15f, 54.33f, DestinationPoint}, {"Riga", -24.1f, 57.0f, DestinationPoint}},
              QString(), QStringLiteral("Ostsee"), QString(), MapView{}, timetable);
    startMaximised(trip);
    ASSERT_EQ(tripHeader.filePath, trip);

    auto faults = std::make_shared<QStringList>();
    auto seen = std::make_shared<bool>(false);
    whenModal([](QWidget* w) { return qobject_cast<FrmEig*>(w) != nullptr; },
              [this, faults, seen, trip, timetable](QWidget* w) {
                  auto* d = static_cast<FrmEig*>(w);
                  waitUntil([w] { return viewableOnServer(w); }, 10000);
                  letRun(300);
                  if (const QString off = offScreen(d); !off.isEmpty())
                      *faults << off;
                  const PdfPage page = paintedWidgetPage(d, pdf(QStringLiteral("properties")));
                  const std::vector<PdfWord> words = wordsOf(page);
                  const struct {
                      QLabel* box;
                      QString path;
                  } paths[] = {{d->lblFileN, trip}, {d->lblConFil, timetable}};
                  for (const auto& p : paths) {
                      const QRectF box(p.box->mapTo(d, QPoint()), p.box->size());
                      const QString read = joinedWithin(words, box);
                      if (read != p.path)
                          *faults << QStringLiteral("%1 reads '%2', not '%3'").arg(p.box->objectName(), read, p.path);
                      std::vector<PdfWord> inBox;
                      for (const PdfWord& word : words)
                          if (box.contains(word.box.center()))
                              inBox.push_back(word);
                      *faults << paintedWordFaults(page.image, inBox, box);
                  }
                  *seen = true;
                  clickAt(d->cmdAbbrechen, d->cmdAbbrechen->rect().center());
              });
    chooseMenuItem(QStringLiteral("mnuFileEig"));
    ASSERT_TRUE(waitUntil([seen] { return *seen && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(faults->join(u'\n').toStdString(), "");
}

// A trip file of a long name that cannot be read: the message names it
// whole and stays on the screen.
TEST_P(LongFileNamesTest, TheMessageAboutAFileThatCannotBeReadShowsItsWholeName)
{
    if (ranOnItsOwnScreen())
        return;
    startMaximised();
    // In folders of the user's, as trips are kept.
    const QString name = longName(120, QStringLiteral(".DAT"));
    const QString folder = userFile(QStringLiteral("Reisen_der_Saison/Ostsee_und_Nordsee"));
    ASSERT_TRUE(QDir().mkpath(folder));
    static_cast<ScriptedInteraction&>(userInteraction()).push(writeNoTrip(folder, name));
    const QStringList faults = judgedMessage(QStringLiteral("mnuFileTrpOpen"), QString(), [this, name](QWidget* box) {
        return messageFaults(box, QStringLiteral("unreadable"), {name});
    });
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

// A trip of a long name whose ship type is not on file: the question
// about it names the trip's file unbroken.
TEST_P(LongFileNamesTest, TheShipTypeQuestionNamesTheTripUnbroken)
{
    if (ranOnItsOwnScreen())
        return;
    const QString name = longName(120, QStringLiteral(".DAT"));
    const QString trip = userFile(name);
    writeTrip(trip, {{"Kiel", -10.15f, 54.33f, DestinationPoint}, {"Riga", -24.1f, 57.0f, DestinationPoint}},
              QStringLiteral("Unbekannter Frachter"));
    startMaximised();
    static_cast<ScriptedInteraction&>(userInteraction()).push(trip);
    const QStringList faults = judgedMessage(QStringLiteral("mnuFileTrpOpen"), resText(3538), [this, name](QWidget* box) {
        return messageFaults(box, QStringLiteral("shiptype"), {name});
    });
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

// In English the question whether to save a changed trip of a long name
// keeps its second line ("Do you want to save the changes?") a line of its
// own.
TEST_P(LongFileNamesTest, TheEnglishSaveQuestionKeepsItsSecondLine)
{
    if (ranOnItsOwnScreen())
        return;
    const QString name = longName(120, QStringLiteral(".DAT"));
    const QString trip = userFile(name);
    writeTrip(trip, {{"Kiel", -10.15f, 54.33f, DestinationPoint}, {"Riga", -24.1f, 57.0f, DestinationPoint}});
    startMaximised(trip);
    ASSERT_NO_FATAL_FAILURE(switchLanguage());
    ASSERT_EQ(languageOffset, 3000);
    // Changed: every waypoint marked and the marked order reversed.
    chooseMenuItem(QStringLiteral("mnuBearbAll"));
    chooseMenuItem(QStringLiteral("mnuBearbInv"));
    ASSERT_TRUE(waitUntil([] { return tripHeader.modified; })) << "the trip changed";
    const QStringList faults = judgedMessage(QStringLiteral("mnufileClose"), resText(1517), [this, name](QWidget* w) {
        auto* box = qobject_cast<frmAbf*>(w);
        if (!box)
            return QStringList{QStringLiteral("not the program's message")};
        QStringList f = messageFaults(box, QStringLiteral("savequestion"), {name});
        const std::vector<PdfWord> words = wordsOf(paintedWidgetPage(box, pdf(QStringLiteral("savequestion2"))));
        const QRectF text = QRectF(box->rTxt->geometry());
        double left = 1e9;
        const PdfWord* modified = nullptr;
        const PdfWord* doWord = nullptr;
        for (const PdfWord& w : words) {
            if (!text.contains(w.box.center()))
                continue;
            left = std::min(left, w.box.left());
            if (w.text.startsWith(QLatin1String("modified")))
                modified = &w;
            if (w.text == QLatin1String("Do"))
                doWord = &w;
        }
        if (!modified || !doWord)
            f << QStringLiteral("'modified' and 'Do' not read");
        else if (doWord->box.top() < modified->box.bottom() - 1 || doWord->box.left() > left + 2)
            f << QStringLiteral("'Do' stands at %1, %2, not at the start of a line below 'modified.' (%3, %4)")
                     .arg(doWord->box.left()).arg(doWord->box.top()).arg(modified->box.left()).arg(modified->box.top());
        return f;
    });
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    languageOffset = 0;
}

// A file whose name is wider than the file-error message can grow on the
// screen (130 and 250 characters, no blank in them), opened: the message
// shows the whole name, broken where it must be, to its ".DAT" and the
// full stop after it, every word inside the message. Its end used to be
// cut at the message's edge (".DAT." lost at 128 characters and more on
// the laptop's screen, at 146 on the large one).
TEST_P(LongFileNamesTest, TheFileErrorMessageShowsANameWiderThanItselfToItsEnd)
{
    if (ranOnItsOwnScreen())
        return;
    startMaximised();
    const QString folder = userFile(QStringLiteral("Reisen"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const int length : {130, 250}) {
        SCOPED_TRACE(length);
        const QString name = longName(length, QStringLiteral(".DAT"));
        static_cast<ScriptedInteraction&>(userInteraction()).push(writeNoTrip(folder, name));
        const QStringList faults = judgedMessage(QStringLiteral("mnuFileTrpOpen"), QString(), [this, name, length](QWidget* box) {
            QStringList found = messageFaults(box, QStringLiteral("unreadable%1").arg(length), {});
            const PdfPage page = paintedWidgetPage(box, pdf(QStringLiteral("unreadable%1").arg(length)));
            if (!joinedWithin(wordsOf(page), QRectF(QPointF(0, 0), QSizeF(page.image.size()))).contains(name + u'.'))
                found << QStringLiteral("the name and its full stop not read from the message");
            return found;
        });
        EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    }
}

const ScreenCase screens[] = {{"laptop", QSize(1366, 768)}, {"large", QSize(1600, 1000)}};
INSTANTIATE_TEST_SUITE_P(Screen, LongFileNamesTest, ::testing::ValuesIn(screens),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) { return std::string(i.param.name); });
