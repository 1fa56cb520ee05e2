// The height a printed cell's text is centred by: a surface that measures
// many texts in turn gives each the height the painter lays it out at, also
// when an earlier text of one line made the height known without a layout.
#include "printing/output_surface.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>

using namespace crv;

TEST(TextHeight, EachTextMeasuresAsItsOwnLayout)
{
    QImage picture(10, 10, QImage::Format_RGB32);
    OutputSurface out(picture);
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPointSize(8);
    QFont large = small;
    large.setPointSize(20);

    struct Case {
        const char* text;
        bool largeFont;   // the font is set before this text
    };
    const Case cases[] = {
        {"12.5", false},       {"Hamburg", false},     {"Col 7", false},   {"Kiel\nGdansk", false},
        {"Kiel\r\nGdansk", false}, {"Kiel\rGdansk", false}, {"   ", false},  {"", false},
        {"東京", false},        {"Ålesund", false},     {"Tab\there", false}, {"12.5", true},
        {"Hamburg", true},     {"A\nB\nC", true},      {"12.5", false},
    };
    bool isLarge = false;
    out.setFont(small);
    for (const Case& c : cases) {
        if (c.largeFont != isLarge) {
            isLarge = c.largeFont;
            out.setFont(isLarge ? large : small);
        }
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(std::string(c.text) + (isLarge ? " (20 pt)" : " (8 pt)"));
        const QFontMetrics fm(isLarge ? large : small, &picture);
        const int laidOut =
            fm.boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, OutputSurface::lineBreaks(text)).height();
        EXPECT_EQ(out.measureTextHeightPx(text), laidOut);
    }
}
