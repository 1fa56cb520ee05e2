// The Rich Text subset of the program's messages, on the fragments the
// program really sends.
#include "core/rtf.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

using namespace crv;

namespace {
// The tail starts with a blank and \par, so the last paragraph of a framed fragment ends in a
// blank. The expected texts below carry that blank. The head ends in a control word with its
// delimiter, so nothing is added in front.
QString framed(const QString& fragment) { return getRtfFrame(-1) + fragment + getRtfFrame(0); }
// Blue and red are entries 1 and 2 of the frame's colour table, which \cf1 and \cf2 select.
const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);
}  // namespace

TEST(Rtf, FrameIsTheFixedHeadAndTail)
{
    // The closing \f2\fs18 gives unformatted text its font: f2 is Arial and 18 half points are 9
    // points. The empty first entry of the colour table keeps \cf0 free for the default colour.
    EXPECT_EQ(getRtfFrame(-1),
              QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
                             "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fswiss Arial;}{\\f3\\fswiss Arial;}}"
                             "{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
                             "\\red0\\green0\\blue128;\\red128\\green0\\blue0;\\red0\\green128\\blue0;"
                             "\\red128\\green0\\blue128;\\red255\\green0\\blue255;\\red255\\green255\\blue0;"
                             "\\red128\\green128\\blue0;\\red0\\green255\\blue255;\\red255\\green255\\blue255;}"
                             "\\deflang1031\\pard\\plain\\f2\\fs18 "));
    EXPECT_EQ(getRtfFrame(0), QStringLiteral(" \\par }"));
    EXPECT_EQ(getRtfFrame(1), getRtfFrame(0));
    // As an int, true would be 1 and give the tail, so a bool argument has to be handled apart
    // from an int one.
    EXPECT_EQ(getRtfFrame(true), getRtfFrame(-1));
    EXPECT_EQ(getRtfFrame(false), getRtfFrame(0));
}

TEST(Rtf, BoldAndColourRunsInArialNinePoints)
{
    // The exit question: the delimiter blank after \b belongs to the control
    // word, the second blank is text.
    const RtfContent c = parseRtf(framed(QString::fromUtf8("Wollen sie \\cf1\\b  CORVANTA \\cf0\\b0 jetzt beenden?")));
    // The \par in the tail ends the paragraph but does not open an empty second one. The assertion
    // also guards the index access that follows.
    ASSERT_EQ(c.paragraphs.size(), 1);
    const auto& runs = c.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[0].text, QStringLiteral("Wollen sie "));
    EXPECT_FALSE(runs[0].bold);
    // An invalid colour stands for the default one, as no \cf has been read yet.
    EXPECT_FALSE(runs[0].color.isValid());
    EXPECT_EQ(runs[0].fontFamily, QStringLiteral("Arial"));
    EXPECT_EQ(runs[0].pointSize, 9.0);
    EXPECT_EQ(runs[1].text, QStringLiteral(" CORVANTA "));
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].color, blue);
    // The blank after \b0 is its delimiter and vanishes, while the one after the question mark
    // comes from the tail.
    EXPECT_EQ(runs[2].text, QStringLiteral("jetzt beenden? "));
    EXPECT_FALSE(runs[2].bold);
}

TEST(Rtf, ParagraphsAndColoursOfTheRecoveryQuestion)
{
    const QString text = QString::fromUtf8(
        "Es wurde eine Sicherheitskopie des Trips \\b ~$a.dat \\b0 gefunden! Wollen Sie diese Sicherheitskopie "
        "wieder herstellen?\\par (Diese kann zu einem späteren Zeitpunkt \\cf2\\b nicht mehr \\cf0\\b0 hergestellt werden!)");
    const RtfContent c = parseRtf(framed(text));
    ASSERT_EQ(c.paragraphs.size(), 2);
    EXPECT_EQ(c.paragraphs[0].plainText(), QString::fromUtf8(
        "Es wurde eine Sicherheitskopie des Trips ~$a.dat gefunden! Wollen Sie diese Sicherheitskopie wieder herstellen?"));
    EXPECT_EQ(c.paragraphs[1].plainText(),
              QString::fromUtf8("(Diese kann zu einem späteren Zeitpunkt nicht mehr hergestellt werden!) "));
    // The checks on weight and colour run only if the run is found. Without this flag the test
    // would pass when the run is missing or split differently.
    bool sawRed = false;
    for (const RtfRun& r : c.paragraphs[1].runs)
        if (r.text == QStringLiteral("nicht mehr ")) {
            sawRed = true;
            EXPECT_TRUE(r.bold);
            EXPECT_EQ(r.color, red);
        }
    EXPECT_TRUE(sawRed);
}

TEST(Rtf, TabsTabStopsAndEscapes)
{
    // \pard follows the second \par, so it clears the tab stops for the third paragraph only.
    const RtfContent c = parseRtf(framed(QStringLiteral(
        "\\tx2500 Name:\\tab Hafen\\par Pfad:\\tab C:\\\\Daten\\\\\\{x\\}\\par \\pard Umlaute: \\'e4\\'f6\\'fc\\'df \\'80\\'96\\'C4")));
    ASSERT_EQ(c.paragraphs.size(), 3);
    EXPECT_EQ(c.paragraphs[0].plainText(), QStringLiteral("Name:\tHafen"));
    EXPECT_EQ(c.paragraphs[0].tabStops, QList<int>{2500});
    EXPECT_EQ(c.paragraphs[1].plainText(), QStringLiteral("Pfad:\tC:\\Daten\\{x}"));
    EXPECT_EQ(c.paragraphs[1].tabStops, QList<int>{2500});   // kept until \pard
    // The hex escapes are bytes of code page 1252, where 80 is the euro sign and 96 the en dash;
    // in Latin-1 both would be control characters. An escape takes exactly two digits in either
    // case, so the blank after \'df is text.
    EXPECT_EQ(c.paragraphs[2].plainText(), QString::fromUtf8("Umlaute: äöüß €–Ä "));
    EXPECT_TRUE(c.paragraphs[2].tabStops.isEmpty());
    EXPECT_EQ(c.defaultTabTwips, 720);
}

TEST(Rtf, ItalicUnderlineSizeAndUnknownWords)
{
    // "\n" in a message text is an unknown control word and shows nothing.
    const RtfContent c = parseRtf(QStringLiteral(
        "{\\rtf1 \\fs18\\i schräg\\i0  \\ul unter\\ulnone  gefunden! \\n Vorgang{\\*\\unbekannt geheim} ende\\line neu}"));
    // \line breaks the line inside the paragraph, so the count stays at one. The group opened by
    // \* with an unknown word is dropped together with its text.
    ASSERT_EQ(c.paragraphs.size(), 1);
    EXPECT_EQ(c.plainText(), QString::fromUtf8("schräg unter gefunden! Vorgang ende\nneu"));
    const auto& runs = c.paragraphs[0].runs;
    EXPECT_TRUE(runs[0].italic);
    EXPECT_EQ(runs[0].pointSize, 9.0);
    // Index 2, because the second blank after \i0 is text and forms a plain run between the italic
    // and the underlined word.
    EXPECT_TRUE(runs[2].underline);
    // A fragment without colour table uses the frame's colours.
    EXPECT_EQ(parseRtf(QStringLiteral("\\cf6 gr\\cf12 w")).paragraphs[0].runs[0].color, QColor(0, 128, 0));
}

TEST(Rtf, LoneCarriageReturnBreaksTheLineSourceLineEndsDoNot)
{
    const QChar cr(13);
    // The unit question puts a carriage return between its parts.
    const QString text = QString::fromUtf8("Sie haben die Einheiten für den Trip a.dat") + cr
                       + QString::fromUtf8("geändert.");
    // The lone carriage return comes out as a line feed, whereas in the document below "\r\n" and
    // "\n" vanish and only \par separates the lines.
    EXPECT_EQ(rtfToPlainText(framed(text)), QString::fromUtf8("Sie haben die Einheiten für den Trip a.dat\ngeändert. "));
    // Source line ends of a written document are no text.
    EXPECT_EQ(rtfToPlainText(QStringLiteral("{\\rtf1 ab\r\ncd\nef\\par\r\ngh}")), QStringLiteral("abcdef\ngh"));
}

TEST(Rtf, DamagedInputNeverBreaksTheReader)
{
    // Surplus or unclosed braces, input that stops inside an escape, bad hex digits, a number
    // beyond 32 bits and negative values. The loop checks no results; these inputs only have to be
    // read to the end.
    const char* inputs[] = {"}}}{{{\\b x", "abc\\", "\\'", "\\'g1z", "\\cf99999999999 x", "\\u-4000?y\\uc0\\u228 z",
                            "{\\fonttbl{\\f0 A", "\\par\\par\\par", "\\fs-5 k"};
    for (const char* in : inputs) {
        SCOPED_TRACE(in);
        const RtfContent c = parseRtf(QString::fromLatin1(in));
        (void)rtfToHtml(QString::fromLatin1(in));
        (void)c.plainText();
    }
    EXPECT_EQ(rtfToPlainText(QStringLiteral("\\u228?b\\uc0\\u246 c")), QString::fromUtf8("äböc"));
    EXPECT_EQ(rtfToPlainText(QStringLiteral("}}x{")), QStringLiteral("x"));
}

TEST(Rtf, HtmlCarriesTheFormatting)
{
    const QString html = rtfToHtml(framed(QStringLiteral("a<b> & \\b fett\\b0  \\cf2 rot\\cf0 \\par zwei")));
    EXPECT_TRUE(html.contains(QStringLiteral("a&lt;b&gt; &amp; ")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-weight:700")));
    EXPECT_TRUE(html.contains(QStringLiteral("color:#ff0000")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-family:'Arial'; font-size:9pt")));
    // One paragraph element for each of the two paragraphs; the \par of the tail adds no third.
    EXPECT_EQ(html.count(QStringLiteral("<p ")), 2);
}

TEST(Rtf, DocumentShowsFormatsAndTabStops)
{
    QTextDocument doc;
    rtfToDocument(framed(QStringLiteral("\\tx2500 Der Trip \\cf1\\b a.dat \\cf0\\b0 ist\\tab neu\\par zweite")), doc);
    ASSERT_EQ(doc.blockCount(), 2);
    EXPECT_EQ(doc.begin().text(), QStringLiteral("Der Trip a.dat ist\tneu"));
    EXPECT_EQ(doc.begin().next().text(), QStringLiteral("zweite "));
    const auto tabs = doc.begin().blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 1);
    // Tab stops are given in twips, 1440 to the inch. Dividing by 15 gives pixels at 96 per inch,
    // so 2500 becomes 166.67.
    EXPECT_NEAR(tabs[0].position, 2500 / 15.0, 0.01);
    bool sawName = false;
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.text() == QStringLiteral("a.dat ")) {
            sawName = true;
            EXPECT_EQ(f.charFormat().fontWeight(), QFont::Bold);
            EXPECT_EQ(f.charFormat().foreground().color(), blue);
        } else {
            // No other fragment may be bold, which shows that \b0 ends the run.
            EXPECT_NE(f.charFormat().fontWeight(), QFont::Bold) << f.text().toStdString();
        }
    }
    EXPECT_TRUE(sawName);
}

TEST(Rtf, PlainTextRoundTripsThroughRtf)
{
    const QString text = QString::fromUtf8("MERIDIAN\\SCRIBER {v40}\r\nHafen Düsseldorf €\tTab\nZeile 3 漢\rEnde");
    const QString rtf = plainTextToRtf(text);
    EXPECT_TRUE(rtf.startsWith(getRtfFrame(-1)));
    for (QChar ch : rtf)
        EXPECT_LT(ch.unicode(), 128) << "RTF must stay 7-bit";
    EXPECT_EQ(rtfToPlainText(rtf),
              QString::fromUtf8("MERIDIAN\\SCRIBER {v40}\nHafen Düsseldorf €\tTab\nZeile 3 漢\nEnde "));
}

TEST(Rtf, EscapedNamesShowAsTheyAre)
{
    // Unescaped, the braces would vanish as groups and "\par" would be read as a paragraph end
    // instead of four characters.
    for (const char* name : {"Ostsee {alt}.dat", "C:\\Reisen\\a}b{.dat", "\\par", "plain"}) {
        SCOPED_TRACE(name);
        const QString text = QString::fromUtf8(name);
        // Trimming removes the blank of the tail; none of the names has outer blanks that this
        // could hide.
        EXPECT_EQ(rtfToPlainText(getRtfFrame(-1) + rtfEscape(text) + getRtfFrame(0)).trimmed(), text);
    }
    EXPECT_EQ(rtfEscape(QStringLiteral("a\\b{c}")), QStringLiteral("a\\\\b\\{c\\}"));
}
