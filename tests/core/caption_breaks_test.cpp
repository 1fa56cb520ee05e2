// Captions written with the line break of a narrow field: the break becomes
// a soft hyphen, or a hyphen joining two words, a hyphen that leaves out a
// word's end stays; a word split over two lines reads whole.
#include "core/caption_breaks.h"

#include <QChar>
#include <gtest/gtest.h>

#include <string>

using namespace crv;

TEST(CaptionBreaks, BrokenWordsJoinAtASoftHyphen)
{
    const QString soft(QChar(0x00AD));
    const struct {
        const char* text;
        QString shown;
    } cases[] = {
        {"Mittlere Gesch- windigkeit", QStringLiteral("Mittlere Gesch") + soft + QStringLiteral("windigkeit")},
        {"Geschwindigkeits- abhängig", QStringLiteral("Geschwindigkeits") + soft + QStringLiteral("abhängig")},
        {"Brennstoffver- brauch M/E (t)", QStringLiteral("Brennstoffver") + soft + QStringLiteral("brauch M/E (t)")},
        {"Ein- u. Ausfahrt", QStringLiteral("Ein- u. Ausfahrt")},
        {"Verbrauchs- und Bestandswerte", QStringLiteral("Verbrauchs- und Bestandswerte")},
        {"vor- oder nach", QStringLiteral("vor- oder nach")},
        {"Kessel - Laufzeiten", QStringLiteral("Kessel - Laufzeiten")},
        {"Ein- / Auslaufen", QStringLiteral("Ein- / Auslaufen")},
        {"Time- Shift", QStringLiteral("Time-Shift")},
        {"Time- Shift of the Start Port- and more", QStringLiteral("Time-Shift of the Start Port- and more")},
        {"Depend on Speed", QStringLiteral("Depend on Speed")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(captionWithSoftBreaks(QString::fromUtf8(c.text)), c.shown);
    }
}

// A word the caption breaks over two lines with a hyphen of its own reads
// whole; a hyphen of the word itself, one leaving out a word's end and the
// caption's other lines stay.
TEST(CaptionBreaks, WordsSplitOverLinesReadWhole)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Geschwind-\nigkeit\n(kn)", "Geschwindigkeit\n(kn)"},
        {"Hafen-\r\nliegezeit \n(h:mm)", "Hafenliegezeit \n(h:mm)"},
        {"Consump-\ntion  (t)", "Consumption  (t)"},
        {"Zyl-Öl\n(t)", "Zyl-Öl\n(t)"},
        {"Wartezeit\nEin- / Auslaufen", "Wartezeit\nEin- / Auslaufen"},
        {"Date of Arrival /\nDate of Departure", "Date of Arrival /\nDate of Departure"},
        {"Reefer-\nC", "Reefer-\nC"},
        {"Fahrzeit\n(h:mm)", "Fahrzeit\n(h:mm)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(captionWithWholeWords(QString::fromUtf8(c.text)).toStdString(), std::string(c.shown));
    }
}
