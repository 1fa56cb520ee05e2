// The Help menu opens the user guide, the quick guide of the current
// language and the web pages of that language with the desktop's handler.
#include "frame_fixture.h"

#include "core/strings.h"
#include "frame/menu_tree.h"
#include "testsupport.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

using namespace crv;
using crvtest::FrameTest;

namespace {

// Checks what the help menu and the about box open, and holds the text of the guides against the
// program. A recorder is registered with QDesktopServices in place of the desktop's own handler,
// so opening an address appends it to a list and starts nothing. The tests write empty documents
// into the program folder, trigger a menu item or send a mouse event, and compare the recorded
// addresses with the current language. That language is languageOffset, 0 for German and 3000 for
// English, shared by the whole process. The guide tests read the HTML sources and look up the menu
// paths they name in menuTree().
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name through the meta-object, so it must stay a slot
    // called open that takes one QUrl. A rename would still compile and leave the list empty.
    void open(const QUrl& url) { opened.append(url); }
};

}  // namespace

// The three items are triggered in German and then in English, so the list holds index, quick
// guide and support page at 0 to 2 and the same three at 3 to 5.
TEST_F(FrameTest, HelpItemsOpenTheDocumentsOfTheLanguage)
{
    // QFile::open creates the file but not its folder, so help must exist before the loop writes
    // into it.
    QDir(home.path()).mkpath(QStringLiteral("help"));
    for (const char* name : {"help/index.html", "help/index_en.html", "CRV40-Kurzanleitung.pdf",
                             "CRV40-ShortDescription.pdf"}) {
        QFile f(homeFile(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    UrlRecorder rec;
    // https is taken over as well as file: an item that still led to a web address would then be
    // recorded and fail the comparisons below instead of starting a browser.
    for (const char* scheme : {"file", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &rec, "open");

    MDI1& f = start();
    f.action("mnuHelpIndex")->trigger();
    f.action("mnuHelpShortInstruction")->trigger();
    f.action("mnuHelpSupport")->trigger();
    languageOffset = 3000;
    f.action("mnuHelpIndex")->trigger();
    f.action("mnuHelpShortInstruction")->trigger();
    f.action("mnuHelpSupport")->trigger();
    // The handlers are taken out before the first check, because a failing ASSERT leaves the
    // function at once and would skip this.
    for (const char* scheme : {"file", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    // An assertion rather than an expectation, since the lines below index the list up to 5.
    ASSERT_EQ(rec.opened.size(), 6);
    EXPECT_EQ(rec.opened[0].toLocalFile(), homeFile("help/index.html"));
    EXPECT_EQ(rec.opened[1].toLocalFile(), homeFile("CRV40-Kurzanleitung.pdf"));
    // The web items open the user guide's section on their subject.
    EXPECT_EQ(rec.opened[2].toLocalFile(), homeFile("help/index.html"));
    EXPECT_EQ(rec.opened[2].fragment(), QStringLiteral("support"));
    EXPECT_EQ(rec.opened[3].toLocalFile(), homeFile("help/index_en.html"));
    EXPECT_EQ(rec.opened[4].toLocalFile(), homeFile("CRV40-ShortDescription.pdf"));
    EXPECT_EQ(rec.opened[5].toLocalFile(), homeFile("help/index_en.html"));
    EXPECT_EQ(rec.opened[5].fragment(), QStringLiteral("support"));
    for (const QUrl& u : rec.opened)
        EXPECT_FALSE(u.toString().contains(QStringLiteral(".example"))) << u.toString().toStdString();
}

// Two ways to fail are covered: the documents exist but nothing can show them, then a viewer
// exists but the document does not. The English quick guide is left out of the files written here
// for the second part.
TEST_F(FrameTest, HelpWithoutAViewerNamesTheFileThatCouldNotBeOpened)
{
    QDir(home.path()).mkpath(QStringLiteral("help"));
    for (const char* name : {"help/index.html", "help/index_en.html", "CRV40-Kurzanleitung.pdf"}) {
        QFile f(homeFile(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // No handler for file addresses is installed: nothing can show them.
    MDI1& f = start();
    struct Case {
        const char* item;
        const char* file;
    };
    const Case cases[] = {{"mnuHelpIndex", "help/index.html"},
                          {"mnuHelpShortInstruction", "CRV40-Kurzanleitung.pdf"},
                          {"mnuHelpHome", "help/index.html"},
                          {"mnuHelpProduct", "help/index.html"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The recorded calls are emptied before each item, so exactly one message must come from
        // that item and calls()[0] is its own.
        crvtest::script().clear();
        f.action(QString::fromLatin1(c.item))->trigger();
        ASSERT_EQ(crvtest::script().calls().size(), 1u);
        const QString prompt = crvtest::script().calls()[0].prompt;
        // The message shows the path with the platform's separators, so the expected path is
        // converted the same way before it is searched for.
        EXPECT_TRUE(prompt.contains(QDir::toNativeSeparators(homeFile(QString::fromLatin1(c.file)))))
            << prompt.toStdString();
        EXPECT_TRUE(prompt.contains(QStringLiteral("konnte nicht geöffnet werden")));
    }

    // A missing document is named too, also with a viewer, in English.
    UrlRecorder rec;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &rec, "open");
    languageOffset = 3000;
    crvtest::script().clear();
    f.action("mnuHelpShortInstruction")->trigger();
    // With the recorder in place, an empty list shows that the missing document was not handed to
    // the desktop at all; the message comes instead of the attempt.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_TRUE(rec.opened.isEmpty());
    ASSERT_EQ(crvtest::script().calls().size(), 1u);
    EXPECT_TRUE(crvtest::script().calls()[0].prompt.contains(QStringLiteral("CRV40-ShortDescription.pdf")));
    EXPECT_TRUE(crvtest::script().calls()[0].prompt.contains(QStringLiteral("could not be opened")));
}


#include "frame/ui/frmAbout.h"

#include <QLabel>

// This is a plain TEST without the main window, so it keeps and restores the language itself. The
// offset is set before the dialog is built, and each pass builds a new one.
TEST(AboutBox, NamesWhereTheChartDataComeFromInBothLanguages)
{
    const int saved = languageOffset;
    for (int offset : {0, 3000}) {
        languageOffset = offset;
        frmAbout about;
        auto* data = about.findChild<QLabel*>(QStringLiteral("lblData"));
        ASSERT_NE(data, nullptr);
        for (const char* source : {"GSHHG", "ETOPO5", "UN/LOCODE", "World Port Index", "OpenFlights", "GeoNames", "flag-icons"})
            EXPECT_TRUE(data->text().contains(QLatin1String(source))) << source << " " << offset;
        // The whole text fits its place above the web address.
        EXPECT_LE(data->heightForWidth(data->width()), data->height()) << offset;
        // QRect::bottom() is the last pixel row inside, top + height - 1. A text at 100 with
        // height 50 ends at 149, so the web address may start at 149 or lower.
        EXPECT_LE(data->geometry().bottom(), about.lblHome->geometry().top());
    }
    languageOffset = saved;
}

#include "frame/startup_rules.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>

TEST(AboutBox, CaptionVersionAndPicturesInTheirPlaces)
{
    const int saved = languageOffset;
    for (int offset : {0, 3000}) {
        SCOPED_TRACE(offset);
        languageOffset = offset;
        frmAbout about;
        EXPECT_EQ(about.windowTitle(), offset ? QStringLiteral("Corvanta - About") : QStringLiteral("Corvanta - Info"));
        EXPECT_EQ(about.lblV->text(), programVersion());
        // The welcome picture at the top right, inside the black band.
        ASSERT_NE(about.imgWelcome, nullptr);
        EXPECT_FALSE(about.imgWelcome->pixmap().isNull());
        // right() is the last column inside the picture: in a window 400 wide it must be 390 or
        // more, which keeps the picture at the right edge.
        EXPECT_GE(about.imgWelcome->geometry().right(), about.width() - 10);
        EXPECT_LE(about.imgWelcome->y(), 8);
        auto* band = about.findChild<QWidget*>(QStringLiteral("Shape1"));
        ASSERT_NE(band, nullptr);
        EXPECT_LE(about.imgWelcome->geometry().bottom(), band->geometry().bottom());
        // The start-up picture below the band, whole.
        auto* image = about.findChild<QLabel*>(QStringLiteral("Image1"));
        ASSERT_NE(image, nullptr);
        EXPECT_GT(image->y(), band->geometry().bottom());
        // The label is exactly as large as its pixmap, so the picture is neither cut nor
        // surrounded by spare room.
        EXPECT_EQ(image->size(), image->pixmap().size());
        EXPECT_LT(image->geometry().bottom(), about.lblHome->y());
        // The links' captions fit their places.
        for (QLabel* link : {about.lblHome, about.lblMail})
            EXPECT_LE(link->sizeHint().width(), link->width()) << link->text().toStdString();
        // The OK button well inside the window.
        auto* ok = about.findChild<QPushButton*>(QStringLiteral("cmdok"));
        ASSERT_NE(ok, nullptr);
        // With a width of 400 the button's last column may be 392 at most, which leaves the seven
        // columns 393 to 399 free. The height is checked the same way.
        EXPECT_GE(about.width() - ok->geometry().right(), 8);
        EXPECT_GE(about.height() - ok->geometry().bottom(), 8);
        EXPECT_GE(ok->height(), ok->sizeHint().height());
        // QLabel derives from QFrame, so this search finds the labels too; the shape test keeps
        // just the horizontal lines, which must not run through the button.
        for (QFrame* line : about.findChildren<QFrame*>())
            if (line->frameShape() == QFrame::HLine) {
                EXPECT_FALSE(line->geometry().intersects(ok->geometry()));
            }
        // Pictures of the dialog are saved on request: without the variable the string is empty
        // and nothing is written, otherwise the folder gets about_box_de.png and about_box_en.png.
        const QString dir = qEnvironmentVariable("CRV_SHOT_DIR");
        if (!dir.isEmpty())
            about.grab().save(QDir(dir).filePath(QStringLiteral("about_box_%1.png").arg(offset ? "en" : "de")));
    }
    languageOffset = saved;
}

// The program folder is pointed at a temporary one holding both guides, so the links resolve to
// known files. Events are sent straight to the widgets, which needs neither a visible window nor a
// real pointer.
TEST(AboutBox, HoverUnderlinesOneLinkAndTheLinksOpenTheGuideOfTheLanguage)
{
    const int saved = languageOffset;
    QTemporaryDir home;
    setProgramFolder(home.path());
    QDir(home.path()).mkpath(QStringLiteral("help"));
    for (const char* name : {"help/index.html", "help/index_en.html"}) {
        QFile f(home.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    UrlRecorder rec;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &rec, "open");
    for (int offset : {0, 3000}) {
        SCOPED_TRACE(offset);
        languageOffset = offset;
        // The recorder outlives both passes, so its list is emptied here; otherwise the English
        // pass would find four addresses instead of two.
        rec.opened.clear();
        frmAbout about;
        // Just the enter event is sent, with no leave event for the link before. The underline
        // must therefore move from one link to the other on the enter alone.
        auto enter = [](QWidget* w) {
            QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
            QCoreApplication::sendEvent(w, &e);
        };
        enter(about.lblHome);
        EXPECT_TRUE(about.lblHome->font().underline());
        EXPECT_FALSE(about.lblMail->font().underline());
        enter(about.lblMail);  // straight from one link onto the other
        EXPECT_FALSE(about.lblHome->font().underline());
        EXPECT_TRUE(about.lblMail->font().underline());
        // A move over the dialog itself, away from both links, must clear the underline, again
        // without a leave event.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 100), about.mapToGlobal(QPointF(5, 100)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&about, &move);
        EXPECT_FALSE(about.lblHome->font().underline());
        EXPECT_FALSE(about.lblMail->font().underline());

        for (QLabel* link : {about.lblHome, about.lblMail}) {
            // A release of the left button is enough to follow a link. The button state is
            // NoButton because at a release the button is no longer held.
            QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)),
                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(link, &up);
        }
        ASSERT_EQ(rec.opened.size(), 2);
        const QString guide = home.filePath(offset ? QStringLiteral("help/index_en.html") : QStringLiteral("help/index.html"));
        EXPECT_EQ(rec.opened[0].toLocalFile(), guide);
        EXPECT_EQ(rec.opened[0].fragment(), QStringLiteral("maker"));
        EXPECT_EQ(rec.opened[1].toLocalFile(), guide);
        EXPECT_EQ(rec.opened[1].fragment(), QStringLiteral("support"));
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    languageOffset = saved;
    // The temporary folder is deleted when the test returns, so the program folder must not go on
    // pointing to it.
    setProgramFolder({});
}

// The link tests compare the fragments maker and support; here the guides' sources must hold
// matching ids, as a fragment without one would open the guide without going to a section.
TEST(UserGuide, HasTheSectionsTheLinksOpen)
{
    for (const char* name : {"index.html", "index_en.html"}) {
        QFile f(QStringLiteral(CRV_HELP_SOURCE_DIR "/") + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QString html = QString::fromUtf8(f.readAll());
        for (const char* id : {"product", "maker", "support"})
            EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(QLatin1String(id)))) << name << " " << id;
    }
}

// The built program is run as a process of its own, up to 30 seconds, and its output is compared
// with programVersion() as linked into this test. trimmed() drops the line end. The pattern wants
// two digits and then three: 4.01.023 passes, 4.1.23 does not.
TEST(ProgramVersion, OneTextOnTheCommandLineAndInTheAboutBox)
{
    QProcess program;
    program.start(QStringLiteral(CRV_PROGRAM), {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardOutput()).trimmed(),
              QStringLiteral("corvanta ") + programVersion());
    EXPECT_TRUE(programVersion().contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d\\.\\d\\d\\d$"))))
        << programVersion().toStdString();
}

TEST(UserGuide, ListsTheSourcesOfTheChartData)
{
    for (const char* name : {"index.html", "index_en.html"}) {
        QFile f(QStringLiteral(CRV_HELP_SOURCE_DIR "/") + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QString html = QString::fromUtf8(f.readAll());
        for (const char* source : {"GSHHG", "ETOPO5", "UN/LOCODE", "World Port Index", "OpenFlights", "GeoNames", "world-countries"})
            EXPECT_TRUE(html.contains(QLatin1String(source))) << name << " " << source;
    }
}

namespace {

// Menu captions mark their shortcut letter with an ampersand, which the guides do not print:
// "&Edit" becomes "Edit". The caption is taken by value because remove() changes it in place.
QString plainCaption(QString caption)
{
    return caption.remove(QLatin1Char('&')).trimmed();
}

// The menu item a path of captions names ("Edit", "Insert Waypoints", "From
// Database"), in the current language; nullptr when the menus have none.
const MenuItemDef* menuItemAt(const QStringList& path)
{
    // An empty parent selects the top-level items for the first caption.
    QString parent;
    const MenuItemDef* found = nullptr;
    for (const QString& caption : path) {
        // Cleared at each level, so that a caption without a match ends the search instead of
        // leaving the item of the level above as the answer.
        found = nullptr;
        for (const MenuItemDef& item : menuTree())
            if (QLatin1String(item.parent) == parent && item.kind != CaptionKind::None &&
                QLatin1String(item.name) != QLatin1String("pk") && QLatin1String(item.name) != QLatin1String("pk1") &&
                plainCaption(menuCaption(item)) == caption) {
                // The first match wins. The pointer leaves the function, so the table behind
                // menuTree() must outlive the call.
                found = &item;
                break;
            }
        if (!found)
            return nullptr;
        // The item's name, not its caption, links the levels: the next caption is looked for among
        // the items that give this name as their parent.
        parent = QLatin1String(found->name);
    }
    return found;
}

// A key as the guides write it in German, as the menus name it.
QString portableKey(QString key)
{
    // "Strg+Umschalt+Z" becomes "Ctrl+Shift+Z". English key names contain none of the three words
    // and pass unchanged, so both languages can use this.
    return key.replace(QStringLiteral("Strg"), QStringLiteral("Ctrl"))
        .replace(QStringLiteral("Umschalt"), QStringLiteral("Shift"))
        .replace(QStringLiteral("Entf"), QStringLiteral("Del"));
}

}  // namespace

// Every menu path the user guide and the quick guide name ("<em>Edit ›
// Delete</em> (<kbd>Del</kbd>)") is a menu item of the program in the
// guide's language, with the key the guide gives.
TEST(UserGuide, MenuPathsAndKeysAreThoseOfTheProgram)
{
    const int saved = languageOffset;
    const struct {
        const char* file;
        int offset;
    } guides[] = {{"index.html", 0}, {"quick_de.html", 0}, {"index_en.html", 3000}, {"quick_en.html", 3000}};
    // Group 1 is the path and needs at least one ›, so plainly emphasised words are passed over.
    // Group 3 is the key, present when a <kbd> in parentheses follows.
    const QRegularExpression path(QStringLiteral("<em>([^<]*›[^<]*)</em>(\\s*\\(<kbd>([^<]+)</kbd>\\))?"));
    for (const auto& g : guides) {
        SCOPED_TRACE(g.file);
        languageOffset = g.offset;
        QFile f(QStringLiteral(CRV_HELP_SOURCE_DIR "/") + QLatin1String(g.file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        int paths = 0;
        for (auto it = path.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QStringList captions;
            // 0x203A is the same › as in the pattern. The blanks around it are trimmed, since the
            // captions from the menus are trimmed too.
            for (const QString& c : m.captured(1).split(QChar(0x203A)))
                captions << c.trimmed();
            const MenuItemDef* item = menuItemAt(captions);
            EXPECT_NE(item, nullptr) << m.captured(1).toStdString();
            // Without a key after the path the third group takes no part in the match, and the key
            // is not compared. A guide may thus leave a key out but not give a wrong one.
            if (item && m.lastCapturedIndex() >= 3 && !m.captured(3).isEmpty()) {
                // An item without a key counts as an empty text, so a guide that gives it one
                // fails here.
                EXPECT_EQ(portableKey(m.captured(3)), QLatin1String(item->key ? item->key : ""))
                    << m.captured(1).toStdString();
            }
            ++paths;
        }
        // Guards the loop above: if the guides' markup changed and the pattern matched nothing,
        // there would be no path to fail on.
        EXPECT_GE(paths, 10);
        // The first steps a new user looks for.
        for (const char* id : {"waypoints"})
            EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(QLatin1String(id))));
    }
    languageOffset = saved;
}

#include "frame_help_test.moc"
