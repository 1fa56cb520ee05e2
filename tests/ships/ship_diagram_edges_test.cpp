// The ship diagrams keep every label whole inside their pictures: each is
// drawn onto a canvas with room around the picture, and nothing it draws
// may land in that room (there the window cuts it off: "RP" of "RPM").
#include "core/ship_record.h"
#include "ships/propulsion_model.h"
#include "ships/ship_diagram_painter.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <utility>

using namespace crv;

namespace {

// The box of what was drawn outside the picture's rectangle; empty when
// nothing was.
QRect drawnOutside(QSize size, bool extended, const ShipRecord& ship, const WorkingPointState& st)
{
    constexpr int room = 40;
    QImage canvas(size + QSize(2 * room, 2 * room), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.translate(room, room);
        drawDiagrams(p, size, ship, st, QFont(), extended);
    }
    const QRect picture(QPoint(room, room), size);
    QRect outside;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (!picture.contains(x, y) && qAlpha(canvas.pixel(x, y)) > 0)
                outside |= QRect(x - room, y - room, 1, 1);
    return outside;
}

}  // namespace

// The diagrams at the sizes the ship dialog shows them, for ships of small
// and large engines (their labels' lengths vary with the maxima).
TEST(ShipDiagramEdges, NothingIsDrawnPastThePicturesEdge)
{
    const struct {
        float maxPower, maxSpeed, maxDisplacement;
        float maxRpm;
    } ships[] = {{12640, 20, 30500, 127}, {800, 9.5f, 1200, 1800}, {80000, 26, 210000, 78}, {4500, 14.5f, 9000, 750}};
    for (const auto& sh : ships) {
        ShipRecord ship;
        ship.name = QStringLiteral("Feeder");
        ship.sfc = 171;
        ship.maxPower = sh.maxPower;
        ship.maxSpeed = sh.maxSpeed;
        ship.minPower = sh.maxPower / 40;
        ship.maxDisplacement = sh.maxDisplacement;
        ship.maxRpm = sh.maxRpm;
        ship.powerExponent = 30;
        WorkingPointState st;
        st.workDisplacement = sh.maxDisplacement * 2 / 3;
        for (const auto& [size, extended] : {std::pair{QSize(420, 446), true}, std::pair{QSize(463, 513), false}}) {
            const QRect out = drawnOutside(size, extended, ship, st);
            EXPECT_TRUE(out.isEmpty()) << (extended ? "extended" : "simple") << " diagram, " << sh.maxRpm
                                       << " rpm: drawn past its edge in x " << out.left() << ".." << out.right()
                                       << ", y " << out.top() << ".." << out.bottom();
        }
    }
}
