// The Help menu opens the user guide, the quick guide of the current
// language and the web pages of that language with the desktop's handler.
#include "frame_fixture.h"

#include "core/strings.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

using namespace crv;
using crvtest::FrameTest;

namespace {

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

}  // namespace

TEST_F(FrameTest, HelpItemsOpenTheDocumentsOfTheLanguage)
{
    QDir(home.path()).mkpath(QStringLiteral("help"));
    for (const char* name : {"help/index.html", "help/index_en.html", "CRV40-Kurzanleitung.pdf",
                             "CRV40-ShortDescription.pdf"}) {
        QFile f(homeFile(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    UrlRecorder rec;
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
    for (const char* scheme : {"file", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));

    ASSERT_EQ(rec.opened.size(), 6);
    EXPECT_EQ(rec.opened[0].toLocalFile(), homeFile("help/index.html"));
    EXPECT_EQ(rec.opened[1].toLocalFile(), homeFile("CRV40-Kurzanleitung.pdf"));
    EXPECT_TRUE(rec.opened[2].toString().endsWith(QStringLiteral("/de/")));
    EXPECT_EQ(rec.opened[3].toLocalFile(), homeFile("help/index_en.html"));
    EXPECT_EQ(rec.opened[4].toLocalFile(), homeFile("CRV40-ShortDescription.pdf"));
    EXPECT_TRUE(rec.opened[5].toString().endsWith(QStringLiteral("/en/")));
}

#include "frame_help_test.moc"
