// A printout judged by its picture: the colours of the bars, lines and
// coloured names a window shows stand on the page in much the same shares.
#pragma once

#include <QImage>
#include <QRgb>
#include <QString>

#include <array>

namespace crvtest {

// The strongly coloured pixels of a picture that stand in runs along its
// lines (bars and lines, not the strokes of a text) by hue (twelve steps
// round the colour circle): each step's share of them and its mean colour.
struct HueShares {
    static constexpr int kSteps = 12;
    std::array<double, kSteps> share{};
    std::array<QRgb, kSteps> colour{};
    long long pixels = 0;
};
HueShares hueShares(const QImage& picture);

// The same of every page of a PDF file, rendered into `folder`.
HueShares printedHues(const QString& pdf, const QString& folder);

// The colours that make up a good part of the screen's coloured pixels and
// stand on the page in no more than a quarter of that share, in words;
// empty where the page shows them all.
QString coloursMissing(const HueShares& screen, const HueShares& page);

}  // namespace crvtest
