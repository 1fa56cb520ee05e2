/*
 * Measures and paints text, boxes, lines and pictures on either a printer or an image, converting
 * between twips (1440 to the inch) and device pixels by the device's dpi. Measuring works from the
 * current font and the device alone, while painting needs a successful begin() first. Text
 * measurements are cached and hold for one font only, so setFont() is the point where they are all
 * dropped. Wrapping and cutting build on the cached pixel widths, and CR LF, CR and LF count as
 * the same line break throughout.
 */
#include "printing/output_surface.h"

#include "core/vb_numbers.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

#include <algorithm>

namespace crv {

// The surface keeps a bare pointer to the printer or picture, which must outlive it because the
// destructor still ends the painter on it. The resolution is read here once, and at least 1 keeps
// the divisions by dpi valid.
OutputSurface::OutputSurface(QPrinter& printer) : printer_(&printer)
{
    dpiX_ = dpiY_ = std::max(1, printer.resolution());
}

OutputSurface::OutputSurface(QImage& picture) : picture_(&picture) {}

OutputSurface::~OutputSurface() { end(); }

QPaintDevice* OutputSurface::device() const
{
    return printer_ ? static_cast<QPaintDevice*>(printer_) : static_cast<QPaintDevice*>(picture_);
}

// A picture needs no setup. PDF output needs a file name, and a real printer must be valid, named
// and still known to the system.
bool OutputSurface::ready() const
{
    if (!printer_)
        return true;
    if (printer_->outputFormat() == QPrinter::PdfFormat)
        return !printer_->outputFileName().isEmpty();
    return printer_->isValid() && !printer_->printerName().isEmpty() &&
           !QPrinterInfo::printerInfo(printer_->printerName()).isNull();
}

bool OutputSurface::begin()
{
    // A repeated call carries on with the running painter instead of starting the device again.
    if (painter_.isActive())
        return true;
    if (picture_ && picture_->isNull())
        return false;
    if (!painter_.begin(device()))
        return false;
    // A font set before begin() reached only `font_`, as setFont() passes it on to an active
    // painter alone.
    painter_.setFont(font_);
    return true;
}

void OutputSurface::end()
{
    if (painter_.isActive())
        painter_.end();
}

// A picture has no pages, so the request counts as done and drawing goes on over the same image.
bool OutputSurface::newPage() { return printer_ ? printer_->newPage() : true; }

double OutputSurface::scaleHeight() const
{
    const QPaintDevice* d = device();
    // Pixels to twips: 6600 pixels at 600 dpi are 11 inches, so 15840 twips.
    return d ? d->height() * 1440.0 / dpiY_ : 0.0;
}

double OutputSurface::scaleWidth() const
{
    const QPaintDevice* d = device();
    return d ? d->width() * 1440.0 / dpiX_ : 0.0;
}

const QFontMetricsF& OutputSurface::metricsF() const
{
    // Built on first use and for this device, so that widths come out in its own pixels. The
    // reference returned is good only until the next setFont().
    if (!metricsF_)
        metricsF_.emplace(font_, device());
    return *metricsF_;
}

const QFontMetrics& OutputSurface::metrics() const
{
    if (!metrics_)
        metrics_.emplace(font_, device());
    return *metrics_;
}

void OutputSurface::setFont(const QFont& font)
{
    font_ = font;
    // Everything below was measured with the old font; any cache left standing would give wrong
    // widths or heights for the new one.
    metricsF_.reset();
    widthsPx_.clear();
    metrics_.reset();
    asciiLineHeightPx_.reset();
    asciiChecked_.reset();
    asciiInFont_.reset();
    if (painter_.isActive())
        painter_.setFont(font_);
}

QString OutputSurface::lineBreaks(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString t = text;
    // The pairs must go first: replacing single CRs before them would turn each CR LF into two
    // line breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

double OutputSurface::textHeight(const QString& text) const
{
    // An empty text still counts as one line, and a closing line break adds another.
    const qsizetype lines = lineBreaks(text).count(QLatin1Char('\n')) + 1;
    return pxToTwipsY(metricsF().height() * double(lines));
}

double OutputSurface::textWidthPx(const QString& text) const
{
    // The cache is keyed by the text as passed in, before its line breaks are unified, so a hit
    // skips that work too.
    if (const auto known = widthsPx_.constFind(text); known != widthsPx_.constEnd())
        return *known;
    const QFontMetricsF& fm = metricsF();
    const QString t = lineBreaks(text);
    double widest = 0;
    if (!t.contains(QLatin1Char('\n'))) {
        widest = fm.horizontalAdvance(t);
    } else {
        for (const QString& line : t.split(QLatin1Char('\n')))
            widest = std::max(widest, fm.horizontalAdvance(line));
    }
    // A bound on what a long printout keeps.
    if (widthsPx_.size() >= 20000)
        widthsPx_.clear();
    widthsPx_.insert(text, widest);
    return widest;
}

double OutputSurface::textWidth(const QString& text) const { return pxToTwipsX(textWidthPx(text)); }

// True for a text of printable ASCII that the font holds throughout, with at least one character
// other than a blank. Line breaks fall below 0x20, so such a text is a single line. The font
// lookup for each character is remembered until the font changes.
bool OutputSurface::asciiLineHeightOnly(const QString& text) const
{
    bool visible = false;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x20 || c >= 0x7F)
            return false;
        if (!asciiChecked_[c]) {
            asciiChecked_[c] = true;
            asciiInFont_[c] = metrics().inFont(ch);
        }
        if (!asciiInFont_[c])
            return false;
        visible = visible || c != u' ';
    }
    return visible;
}

int OutputSurface::measureTextHeightPx(const QString& text) const
{
    const bool asciiLine = asciiLineHeightOnly(text);
    // All texts that pass the test share one height, measured on the first of them; others are
    // measured each time.
    if (asciiLine && asciiLineHeightPx_)
        return *asciiLineHeightPx_;
    const int h =
        metrics().boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, lineBreaks(text)).height();
    if (asciiLine)
        asciiLineHeightPx_ = h;
    return h;
}

// A text that fits exactly is returned whole, but a cut head must be strictly narrower than the
// width. The result is empty when even the first character is too wide, which callers must allow
// for.
QString OutputSurface::cutToWidthPx(const QString& text, double widthPx) const
{
    if (textWidthPx(text) <= widthPx)
        return text;
    // The longest head narrower than the width (binary search: widths grow
    // with the length).
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        // Rounding up keeps the search moving: with lo 3 and hi 4 it tries 4, whereas rounding
        // down would try 3 and could repeat it forever.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (textWidthPx(text.left(mid)) < widthPx)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo);
}

QString OutputSurface::wrapToWidthPx(const QString& text, double widthPx) const
{
    // Written as a negation so that a NaN width also returns the text unwrapped, as zero and
    // negative widths do.
    if (!(widthPx > 0) || textWidthPx(text) <= widthPx)
        return text;
    QStringList lines;
    for (const QString& paragraph : lineBreaks(text).split(QLatin1Char('\n'))) {
        QString line;
        // The blanks between two words stay as they are within a line (a
        // gap of several blanks keeps its width); a break takes them.
        qsizetype at = 0;
        for (;;) {
            qsizetype wordStart = at;
            while (wordStart < paragraph.size() && paragraph[wordStart] == QLatin1Char(' '))
                ++wordStart;
            // Only blanks are left, so they are dropped from the paragraph's end.
            if (wordStart >= paragraph.size())
                break;
            qsizetype wordEnd = paragraph.indexOf(QLatin1Char(' '), wordStart);
            if (wordEnd < 0)
                wordEnd = paragraph.size();
            const QString gap = paragraph.mid(at, wordStart - at);
            const QString word = paragraph.mid(wordStart, wordEnd - wordStart);
            at = wordEnd;
            // The gap counts only between two words of a line, so blanks at the start of a
            // paragraph or after a break disappear.
            const QString joined = line.isEmpty() ? word : line + gap + word;
            if (textWidthPx(joined) <= widthPx) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            // A word wider than a line goes in pieces, each the longest head
            // that fits (one character at the least).
            line = word;
            // Each pass takes at least one character and stops at a single one, so the loop ends
            // however narrow the width. The last piece stays in `line`, where following words can
            // still join it.
            while (textWidthPx(line) > widthPx && line.size() > 1) {
                const qsizetype n = std::max<qsizetype>(1, cutToWidthPx(line, widthPx).size());
                lines << line.left(n);
                line = line.mid(n);
            }
        }
        // Added even when empty, which keeps blank lines between paragraphs.
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// Boxes and lines given in twips share this rounding, so edges at the same position meet on the
// same pixel: 50 twips at 600 dpi are 20.83, giving 21.
int32_t OutputSurface::pxX(double twips) const { return int32_t(roundHalfEven(twips * dpiX_ / 1440.0)); }
int32_t OutputSurface::pxY(double twips) const { return int32_t(roundHalfEven(twips * dpiY_ / 1440.0)); }

// Dots per metre times 0.0254 metres to the inch: 11811 gives about 300 dpi. An image that states
// no density counts as 96 dpi, which also avoids a division by zero.
static double pictureDpi(int dotsPerMeter) { return dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0; }

double OutputSurface::pictureWidthTwips(const QImage& image)
{
    return image.width() * 1440.0 / pictureDpi(image.dotsPerMeterX());
}

double OutputSurface::pictureHeightTwips(const QImage& image)
{
    return image.height() * 1440.0 / pictureDpi(image.dotsPerMeterY());
}

QColor OutputSurface::fromBgr(int32_t color)
{
    // Red sits in the lowest byte: 0x0000FF is pure red, 0x00C000 a green of 192.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void OutputSurface::fillBox(int x1, int y1, int x2, int y2, int32_t color)
{
    // A rectangle made from two corner points includes both, so x from 10 to 12 fills three pixel
    // columns. The corners may come in any order.
    const QRect r = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
    painter_.fillRect(r, fromBgr(color));
}

static QPen blackPen(int lineWidth)
{
    QPen pen(Qt::black);
    // Qt treats a pen width of 0 as a cosmetic pen, so at least 1 is set.
    pen.setWidth(std::max(1, lineWidth));
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

void OutputSurface::outlineBox(int x1, int y1, int x2, int y2, int lineWidth)
{
    painter_.setPen(blackPen(lineWidth));
    painter_.setBrush(Qt::NoBrush);
    // Here the size is the plain difference, since drawRect puts the far edge at left plus width:
    // 10 to 12 draws its sides at 10 and 12.
    painter_.drawRect(QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)));
}

void OutputSurface::outlineBoxTwips(double x1, double y1, double x2, double y2, int lineWidth)
{
    outlineBox(pxX(x1), pxY(y1), pxX(x2), pxY(y2), lineWidth);
}

void OutputSurface::lineTwips(double x1, double y1, double x2, double y2, int lineWidth)
{
    painter_.setPen(blackPen(lineWidth));
    painter_.drawLine(QPoint(pxX(x1), pxY(y1)), QPoint(pxX(x2), pxY(y2)));
}

int OutputSurface::qtTextFlags(int32_t format)
{
    int flags = 0;
    // Where both bits of a pair are set, centre wins over right or bottom. Format 21 (1 + 4 + 16)
    // is centred both ways with word wrap.
    flags |= (format & 1) ? Qt::AlignHCenter : (format & 2) ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (format & 4) ? Qt::AlignVCenter : (format & 8) ? Qt::AlignBottom : Qt::AlignTop;
    if (format & 16)
        flags |= Qt::TextWordWrap;
    if (format & 32)
        flags |= Qt::TextSingleLine;
    return flags;
}

void OutputSurface::drawText(const QRect& rect, int32_t format, const QString& text, int32_t color)
{
    if (!rect.isValid())
        return;
    // Qt clips a text that does not fit its rectangle.
    painter_.setPen(fromBgr(color));
    painter_.drawText(rect, qtTextFlags(format), lineBreaks(text));
}

void OutputSurface::paintPicture(const QImage& image, double x, double y, double w, double h)
{
    if (image.isNull() || w <= 0 || h <= 0)
        return;
    // Source pixels per twip at the picture's natural size. The picture is cut to w by h, never
    // scaled to it: 300 pixels at 300 dpi are 1440 twips wide, so a w of 720 shows the left 150
    // pixels. A smaller picture leaves the rest of the area unpainted.
    const double sx = image.width() / pictureWidthTwips(image), sy = image.height() / pictureHeightTwips(image);
    const QRectF source(0, 0, std::min<double>(image.width(), w * sx), std::min<double>(image.height(), h * sy));
    const QRectF target(x * dpiX_ / 1440.0, y * dpiY_ / 1440.0, source.width() / sx * dpiX_ / 1440.0,
                        source.height() / sy * dpiY_ / 1440.0);
    painter_.drawImage(target, image, source);
}

void OutputSurface::setClipBottom(std::optional<int> bottomPx)
{
    if (!bottomPx) {
        painter_.setClipping(false);
        return;
    }
    const QPaintDevice* d = device();
    // `bottomPx` is the last row still painted, hence the + 1; a negative one gives a height of 0.
    painter_.setClipRect(QRect(0, 0, d->width(), std::max(0, *bottomPx + 1)));
}

}  // namespace crv
