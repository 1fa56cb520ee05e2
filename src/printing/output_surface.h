// What the table printout draws on: a printer (a print queue or a PDF file)
// or a picture. Lengths the caller gives are twips (1/1440 inch); cells are
// laid out in the surface's device pixels (a picture has 15 twips a pixel,
// 96 dpi). Conversions to whole pixels round a half to the even neighbour.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>

class QPrinter;

namespace crv {

class OutputSurface {
public:
    explicit OutputSurface(QPrinter& printer);
    explicit OutputSurface(QImage& picture);
    ~OutputSurface();
    OutputSurface(const OutputSurface&) = delete;
    OutputSurface& operator=(const OutputSurface&) = delete;

    bool isPrinter() const { return printer_ != nullptr; }
    // A printer that can print: a PDF file or a print queue that answers.
    // A picture is always ready.
    bool ready() const;
    // Starts drawing (on the printer: the first page). False when the
    // surface cannot be painted on.
    bool begin();
    // Ends the printer document (or the picture's painting).
    void end();
    // Starts a new sheet on the printer; nothing on a picture.
    bool newPage();
    QPainter& painter() { return painter_; }

    // Height and width of a page in twips; the running vertical position in
    // twips.
    double scaleHeight() const;
    double scaleWidth() const;
    double currentY() const { return currentY_; }
    void setCurrentY(double y) { currentY_ = y; }

    const QFont& font() const { return font_; }
    void setFont(const QFont& font);

    // Extents of a text in the current font: lines x line height, widest
    // line (twips); the widest line in device pixels; the height of all the
    // text's lines in device pixels as drawn.
    double textHeight(const QString& text) const;
    double textWidth(const QString& text) const;
    double textWidthPx(const QString& text) const;
    int measureTextHeightPx(const QString& text) const;
    // The longest head of the text narrower than widthPx; the text itself
    // when it fits.
    QString cutToWidthPx(const QString& text, double widthPx) const;
    // The text broken into lines no wider than widthPx: at blanks where it
    // can be, inside a word too long for a line of its own; each line holds
    // at least one character. The text itself when it fits, or when there is
    // no width to break it into.
    QString wrapToWidthPx(const QString& text, double widthPx) const;

    double dpiX() const { return dpiX_; }
    double dpiY() const { return dpiY_; }
    // Twips to whole device pixels and back.
    int32_t pxX(double twips) const;
    int32_t pxY(double twips) const;
    double pxToTwipsX(double px) const { return px * 1440.0 / dpiX_; }
    double pxToTwipsY(double px) const { return px * 1440.0 / dpiY_; }
    // The size of a picture in twips, from its own resolution (96 dpi
    // when it has none).
    static double pictureWidthTwips(const QImage& image);
    static double pictureHeightTwips(const QImage& image);

    // Pixel drawing: a filled box and an outline, both corners included;
    // a colour is 0x00BBGGRR.
    void fillBox(int x1, int y1, int x2, int y2, int32_t color);
    void outlineBox(int x1, int y1, int x2, int y2, int lineWidth);
    // Twips drawing: an outline box and a line.
    void outlineBoxTwips(double x1, double y1, double x2, double y2, int lineWidth);
    void lineTwips(double x1, double y1, double x2, double y2, int lineWidth);
    // The text into the pixel rectangle, clipped to it, in black or in the
    // colour given (0x00BBGGRR); format bits 1 centre, 2 right, 4 vertical
    // centre, 8 bottom, 16 word break, 32 single line; no wrap otherwise.
    void drawText(const QRect& rect, int32_t format, const QString& text, int32_t color = 0);
    // The top-left part (w x h twips) of the picture at (x, y) twips, at its
    // own size.
    void paintPicture(const QImage& image, double x, double y, double w, double h);
    // Limits the drawing to above this pixel row (none: the whole page).
    void setClipBottom(std::optional<int> bottomPx);

    // 0x00BBGGRR to a colour.
    static QColor fromBgr(int32_t color);
    // A text with CR LF, lone CR and lone LF as line breaks, in Qt's form.
    static QString lineBreaks(const QString& text);
    static int qtTextFlags(int32_t format);

private:
    QPaintDevice* device() const;
    // The current font's metrics on the surface, made once per font.
    const QFontMetricsF& metricsF() const;
    const QFontMetrics& metrics() const;

    QPrinter* printer_ = nullptr;
    QImage* picture_ = nullptr;
    QPainter painter_;
    QFont font_;
    mutable std::optional<QFontMetricsF> metricsF_;
    // Widths of texts measured in the current font: a printout measures the
    // same dates, names and figures over and over while it fits columns,
    // strips and lines.
    mutable QHash<QString, double> widthsPx_;
    mutable std::optional<QFontMetrics> metrics_;
    // The laid-out height of a one-line text of printable ASCII characters
    // the current font holds: any such text is as high as any other, so a
    // long printout lays out one of them instead of every cell's text.
    bool asciiLineHeightOnly(const QString& text) const;
    mutable std::optional<int> asciiLineHeightPx_;
    mutable std::bitset<128> asciiChecked_, asciiInFont_;
    double dpiX_ = 96, dpiY_ = 96;
    double currentY_ = 0;
};

}  // namespace crv
