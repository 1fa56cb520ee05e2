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


#include "frame/ui/frmAbout.h"

#include <QLabel>

TEST(AboutBox, NamesWhereTheChartDataComeFromInBothLanguages)
{
    const int saved = languageOffset;
    for (int offset : {0, 3000}) {
        languageOffset = offset;
        frmAbout about;
        auto* data = about.findChild<QLabel*>(QStringLiteral("lblData"));
        ASSERT_NE(data, nullptr);
        for (const char* source : {"GSHHG", "ETOPO5", "UN/LOCODE", "OpenFlights", "GeoNames", "flag-icons"})
            EXPECT_TRUE(data->text().contains(QLatin1String(source))) << source << " " << offset;
        // The whole text fits its place above the web address.
        EXPECT_LE(data->heightForWidth(data->width()), data->height()) << offset;
        EXPECT_LE(data->geometry().bottom(), about.lblHome->geometry().top());
    }
    languageOffset = saved;
}

TEST(UserGuide, ListsTheSourcesOfTheChartData)
{
    for (const char* name : {"index.html", "index_en.html"}) {
        QFile f(QStringLiteral(CRV_HELP_SOURCE_DIR "/") + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QString html = QString::fromUtf8(f.readAll());
        for (const char* source : {"GSHHG", "ETOPO5", "UN/LOCODE", "OpenFlights", "GeoNames", "world-countries"})
            EXPECT_TRUE(html.contains(QLatin1String(source))) << name << " " << source;
    }
}

#include "frame_help_test.moc"
