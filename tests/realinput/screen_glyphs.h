// Texts looked for in a screenshot, glyph by glyph: the pixels of a
// stretch of the screen set apart from its ground (its ink), and the ink a
// text leaves drawn whole in a font at the screen's resolution, looked for
// in it. A text drawn smaller or larger, cut at an end, elided or standing
// outside the stretch is not found. A text found tells where it stands:
// its ink's box and where its pen started (the left end of its baseline),
// so that lines can be compared by place (the columns of a message).
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace crvtest {

// A stretch of text in one font.
struct TextRun {
    QString text;
    QFont font;
};
using RunLine = std::vector<TextRun>;

// The ink of a stretch of the screen: the pixels nearer to the colour
// farthest from the stretch's ground (the colour most of it has) than to
// the ground. No ink where nothing stands far enough from the ground to be
// a letter.
class ScreenInk {
public:
    ScreenInk() = default;
    ScreenInk(const QImage& screen, const QRect& room);
    // The stretch, on the screen.
    QRect room() const { return room_; }
    int count() const { return count_; }
    int width() const { return w_; }
    int height() const { return h_; }
    bool at(int x, int y) const { return on_[size_t(y * w_ + x)] != 0; }
    // The ink grown by a pixel each way (where a letter's edge may fall
    // when the same text is drawn a fraction of a pixel elsewhere), and
    // the sums of both over rectangles, for a quick look at a place.
    bool nearAt(int x, int y) const { return near_[size_t(y * w_ + x)] != 0; }
    int inkIn(int x, int y, int w, int h) const { return sumIn(sum_, x, y, w, h); }
    int nearIn(int x, int y, int w, int h) const { return sumIn(nearSum_, x, y, w, h); }

private:
    int sumIn(const std::vector<int>& s, int x, int y, int w, int h) const;
    QRect room_;
    int w_ = 0, h_ = 0, count_ = 0;
    std::vector<uint8_t> on_, near_;
    std::vector<int> sum_, nearSum_;
};

// Where a line stands on the screen: the box of its ink, and where its
// pen started (its left end on its baseline).
struct LineOnScreen {
    QRect ink;
    QPoint pen;
};

// Where `line`, drawn whole at `dpi`, stands in the ink: its ink's top at
// or below `fromY` and at or above `toY`, its left end at or right of
// `fromX` (in the room's own pixels), or nothing.
std::optional<LineOnScreen> findLineOnScreen(const ScreenInk& ink, const RunLine& line, int dpi, int fromY = 0,
                                             int toY = INT_MAX, int fromX = 0);

// A text's paragraphs as they stand in a room: each paragraph a line of its
// own, below the one before; where `wrap` holds, broken over as many lines
// as the screen shows at its blanks, at a hyphen joining two words, at a
// soft hyphen (shown as a hyphen), at a break of no width (U+200B) and
// after a slash between two words. A paragraph's cells apart by tabs
// stand on one line, left to right, each whole.
struct TextOnScreen {
    // The first line or piece not found; empty when all were.
    QString missing;
    // Each paragraph's cells (one where it has no tab), where each starts
    // on the screen: for a paragraph broken over lines, its first line.
    std::vector<std::vector<LineOnScreen>> cells;
};
TextOnScreen findTextOnScreen(const ScreenInk& ink, const std::vector<RunLine>& paragraphs, int dpi, bool wrap);

// The same for a plain text in one font, its paragraphs apart by "\n".
TextOnScreen findTextOnScreen(const ScreenInk& ink, const QString& text, const QFont& font, int dpi, bool wrap);

// Where other windows stand over `widget` on the screen: the program's
// windows the server stacks above its own (a dialog, a message, a menu, a
// tip), and the document windows above its own inside the frame.
std::vector<QRect> coveredOnScreen(const QWidget* widget);

// A font's name as a fault names it ("DejaVu Sans 9 pt").
QString fontName(const QFont& f);

}  // namespace crvtest
