// Messages joined from pieces: where the pieces meet, the words the user
// reads (the message's plain text) stand one space apart, whatever blanks
// the pieces bring and whatever markup stands between them.
#include "core/message_joint.h"
#include "core/rtf.h"

#include <gtest/gtest.h>

#include <string>

using namespace crv;

namespace {

struct JointCase {
    const char* name;
    QStringList pieces;
    const char* shown;   // the plain text the user reads
};

}  // namespace

TEST(MessageJoint, WordsAtTheJointsStandOneSpaceApart)
{
    const JointCase cases[] = {
        {"blanks from both sides", {"Der Trip ", " \\cf1\\b ", "a.dat", " \\cf0\\b0 ", " hat"}, "Der Trip a.dat hat"},
        {"two blanks at the end of a piece", {"der Hafen  \\b\\cf1 ", "KIEL"}, "der Hafen KIEL"},
        {"a word running into the next", {"Cancel all Selections", "\\i0\\cf0 ", "by press"}, "Cancel all Selections by press"},
        {"words that meet right at the joint", {"Soll", "der"}, "Soll der"},
        {"a name that ends in a letter escaped", {"Stadt ", "M\\'fcnchen", "ist"}, "Stadt München ist"},
        {"a blank before a closing mark", {"Ctrl+Q \\i0\\cf0", ") "}, "Ctrl+Q) "},
        {"a question mark after the colour's end", {"Denmark", " \\cf0", "?"}, "Denmark?"},
        {"the colour's end eats its blank", {"Denmark", " \\cf0", " eingefügt"}, "Denmark eingefügt"},
        {"a mark that is not a word", {"Trip: ", "\\tab ", "5"}, "Trip: \t5"},
        {"figures and signs keep what they have", {"(", "5", "/", "7", ")"}, "(5/7)"},
        {"an empty piece changes nothing", {"aufheben", "\\i0\\cf0 ", "", ") "}, "aufheben) "},
    };
    for (const JointCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rtfToPlainText(joinMessage(c.pieces)).toStdString(), c.shown);
    }
}

// A line's indent and padding, and blanks inside one piece, are the
// text's own: only what meets at a joint is set.
TEST(MessageJoint, LinesKeepTheirIndentAndPiecesTheirOwnBlanks)
{
    const JointCase cases[] = {
        {"indent after a line break", {"Fehler!", "\r\r", "     Hafen:  ", "Kiel"}, "Fehler!\n\n     Hafen: Kiel"},
        {"indent after a paragraph", {"Änderung:", "\\par ", "   Distanz"}, "Änderung:\n   Distanz"},
        {"padding before a paragraph's end", {"12 sm", "   \\par ", "weiter"}, "12 sm   \nweiter"},
        {"blanks inside a piece", {"Fuel  Quantity:   x", " y"}, "Fuel  Quantity:   x y"},
        {"a single piece", {"  zwei  Leer  "}, "  zwei  Leer  "},
    };
    for (const JointCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rtfToPlainText(joinMessage(c.pieces)).toStdString(), c.shown);
    }
    // The markup stays as it was: only blanks the user reads move.
    EXPECT_EQ(joinMessage({"Trip ", " \\cf1\\b ", "x"}), QStringLiteral("Trip \\cf1\\b x"));
    EXPECT_EQ(joinMessage({"Selections", "\\i0\\cf0 ", "by"}), QStringLiteral("Selections \\i0\\cf0 by"));
}
