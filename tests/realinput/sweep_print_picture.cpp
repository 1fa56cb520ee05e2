// The colours of a window against the colours of its printout.
#include "sweep_print_picture.h"

#include <QColor>
#include <QDir>
#include <QProcess>
#include <QStringList>

#include <algorithm>

namespace crvtest {

namespace {

// Shares below this of the screen's coloured pixels are too few to ask
// for (a small mark, the edge of a text).
constexpr double kShareAskedFor = 0.03;

// The shortest run of one colour along a line that counts: a bar or a
// line drawn along it, not the strokes of a text.
constexpr int kRunCounted = 6;

// The hue step of a strongly coloured pixel, or -1.
int hueStepOf(QRgb pixel)
{
    const QColor c = QColor::fromRgb(pixel);
    if (c.hsvSaturation() < 100 || c.value() < 70)
        return -1;
    return std::max(0, c.hsvHue()) * HueShares::kSteps / 360;
}

// Adds the pixels of a picture's runs of one strong colour along its lines
// to running sums.
void addHues(const QImage& picture, std::array<long long, HueShares::kSteps>& counts,
             std::array<std::array<long long, 3>, HueShares::kSteps>& sums)
{
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width();) {
            const int step = hueStepOf(line[x]);
            int end = x + 1;
            while (end < img.width() && hueStepOf(line[end]) == step)
                ++end;
            if (step >= 0 && end - x >= kRunCounted)
                for (int k = x; k < end; ++k) {
                    ++counts[size_t(step)];
                    sums[size_t(step)][0] += qRed(line[k]);
                    sums[size_t(step)][1] += qGreen(line[k]);
                    sums[size_t(step)][2] += qBlue(line[k]);
                }
            x = end;
        }
    }
}

HueShares sharesOf(const std::array<long long, HueShares::kSteps>& counts,
                   const std::array<std::array<long long, 3>, HueShares::kSteps>& sums)
{
    HueShares h;
    for (long long n : counts)
        h.pixels += n;
    for (size_t k = 0; k < counts.size(); ++k) {
        if (!counts[k])
            continue;
        h.share[k] = double(counts[k]) / double(h.pixels);
        h.colour[k] = qRgb(int(sums[k][0] / counts[k]), int(sums[k][1] / counts[k]), int(sums[k][2] / counts[k]));
    }
    return h;
}

}  // namespace

HueShares hueShares(const QImage& picture)
{
    std::array<long long, HueShares::kSteps> counts{};
    std::array<std::array<long long, 3>, HueShares::kSteps> sums{};
    addHues(picture, counts, sums);
    return sharesOf(counts, sums);
}

HueShares printedHues(const QString& pdf, const QString& folder)
{
    const QString stem = folder + QStringLiteral("/printed-picture");
    QDir dir(folder);
    for (const QString& old : dir.entryList({QStringLiteral("printed-picture*.png")}))
        dir.remove(old);
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf, stem});
    std::array<long long, HueShares::kSteps> counts{};
    std::array<std::array<long long, 3>, HueShares::kSteps> sums{};
    for (const QString& page : dir.entryList({QStringLiteral("printed-picture*.png")}, QDir::Files, QDir::Name))
        addHues(QImage(dir.filePath(page)), counts, sums);
    return sharesOf(counts, sums);
}

QString coloursMissing(const HueShares& screen, const HueShares& page)
{
    QStringList missing;
    for (int k = 0; k < HueShares::kSteps; ++k)
        if (screen.share[size_t(k)] >= kShareAskedFor && page.share[size_t(k)] < screen.share[size_t(k)] / 4)
            missing << QStringLiteral("%1 (%2% of the coloured pixels on the screen, %3% on the page)")
                           .arg(QColor(screen.colour[size_t(k)]).name())
                           .arg(screen.share[size_t(k)] * 100, 0, 'f', 0)
                           .arg(page.share[size_t(k)] * 100, 0, 'f', 0);
    return missing.join(QStringLiteral(", "));
}

}  // namespace crvtest
