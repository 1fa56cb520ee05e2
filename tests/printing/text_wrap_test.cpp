// A text broken into lines for a merged cell of the table printout: every
// character kept, no line wider than the room, and the blanks between two
// words left as they were within a line (a title and its description keep
// their gap), while a break takes the blanks it falls on.
#include "printing/output_surface.h"

#include <QFont>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

using namespace crv;

namespace {

struct WrapCase {
    const char* name;
    const char* text;
    const char* roomFor;   // the room is this text's width (plus a pixel)
    const char* expected;
};

}  // namespace

TEST(TextWrap, LinesFitTheRoomAndKeepTheirGaps)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    OutputSurface out(picture);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    out.setFont(font);

    const WrapCase cases[] = {
        {"fits", "Nordlandreise     Sommer 2027", "Nordlandreise     Sommer 2027", "Nordlandreise     Sommer 2027"},
        {"gap kept inside a line", "Nordlandreise     Sommer 2027", "Nordlandreise     Sommer",
         "Nordlandreise     Sommer\n2027"},
        {"break on the gap", "Nordlandreise     Sommer", "Nordlandreise  ", "Nordlandreise\nSommer"},
        {"own line breaks stay", "Fahrplan: Nordlandreise\r\nSommer 2027 der Reederei und Lotsen",
         "Fahrplan: Nordlandreise", nullptr},
        {"word wider than a line", "Containerhäfen", "Containe", nullptr},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.text);
        const double room = out.textWidthPx(QString::fromUtf8(c.roomFor)) + 1;
        const QString wrapped = out.wrapToWidthPx(text, room);
        if (c.expected) {
            EXPECT_EQ(wrapped, QString::fromUtf8(c.expected));
        }
        const QStringList lines = wrapped.split(QLatin1Char('\n'));
        for (const QString& line : lines)
            EXPECT_LE(out.textWidthPx(line), room) << line.toStdString();
        // Nothing lost: the words read as before.
        EXPECT_EQ(QString(wrapped).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                  QString(text).remove(QStringLiteral("\r\n")).remove(QLatin1Char(' ')));
        if (text.contains(QLatin1Char('\r'))) {
            EXPECT_TRUE(lines.contains(QStringLiteral("Fahrplan: Nordlandreise"))) << wrapped.toStdString();
        }
        if (QString::fromUtf8(c.roomFor) != text) {
            EXPECT_GT(lines.size(), 1);
        }
    }
}
