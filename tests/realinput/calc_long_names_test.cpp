// The calculation window on a trip whose waypoints have long names (30 to
// 180 characters, as a place of the database or a typed name may have):
// the names of the leg ("von:" and "nach:") are read whole on the screen,
// broken at their blanks over as many lines as they need, and every other
// text and figure of the window stays whole beside them; ready to start and
// after the run, in both its layouts, in German and English, on a laptop's
// screen and a large one.
#include "realinput_fixture.h"
#include "screen_glyphs.h"
#include "text_fit.h"

#include "core/module1.h"
#include "routecalc/ui/frmberech.h"

#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>

#include <string>
#include <tuple>

using namespace crv;
using namespace crvtest;

namespace {

using CalcNamesCase = std::tuple<ScreenCase, bool>;

class CalcLongNamesTest : public RealInputTest, public ::testing::WithParamInterface<CalcNamesCase> {
protected:
    ScreenCase screenCase() const { return std::get<0>(GetParam()); }
    bool english() const { return std::get<1>(GetParam()); }

    // What of `name` is not seen whole in the label's place on the screen
    // (clipped to its window), broken at its blanks: empty when all is.
    static QString nameMissing(const QImage& screen, const QLabel* l, const QString& name)
    {
        const QRect room = QRect(l->mapToGlobal(QPoint()), l->size())
                               .intersected(QRect(l->window()->mapToGlobal(QPoint()), l->window()->size()))
                               .intersected(QRect(l->parentWidget()->mapToGlobal(QPoint()), l->parentWidget()->size()));
        if (room.isEmpty())
            return QStringLiteral("the label is not on the screen");
        const ScreenInk ink(screen, room);
        return findTextOnScreen(ink, name, l->font(), l->logicalDpiY(), true).missing;
    }

    // The two names and every text of the window, in both layouts (switched
    // with "CS" as a user does); faults under `when`.
    void lookAtNames(frmberech& calc, const QString& from, const QString& to, const QString& when)
    {
        for (int i = 0; i < 2; ++i) {
            const QString layout = when + (calc.firstLayout() ? QStringLiteral(", full layout") : QStringLiteral(", small layout"));
            letRun(150);
            const QImage shot = screenShot();
            if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
                shot.save(QDir(dir).filePath(QStringLiteral("calc-names-%1-%2-%3.png")
                                                 .arg(QString::fromLatin1(screenCase().name),
                                                      english() ? QStringLiteral("en") : QStringLiteral("de"), layout)
                                                 .replace(QLatin1Char(' '), QLatin1Char('_'))
                                                 .replace(QLatin1Char(','), QLatin1Char('_'))));
            const struct {
                const char* key;
                const QString& name;
            } names[] = {{"lblVon", from}, {"lblnach", to}};
            for (const auto& n : names)
                if (const QString m = nameMissing(shot, calc.label(QString::fromLatin1(n.key)), n.name); !m.isEmpty())
                    found_ << layout + QStringLiteral(": %1 '%2' not seen whole, missing '%3'").arg(QString::fromLatin1(n.key), n.name, m);
            for (const QString& f : unwholeTexts(&calc))
                found_ << layout + QStringLiteral(": ") + f;
            // The window, grown for the names, stays inside the frame's area.
            if (auto* sw = qobject_cast<QMdiSubWindow*>(calc.parentWidget())) {
                const QRect area(QPoint(), sw->mdiArea()->viewport()->size());
                if (!area.contains(sw->geometry()))
                    found_ << layout + QStringLiteral(": the window reaches out of the frame's area");
            }
            const bool first = calc.firstLayout();
            QLabel* cs = calc.label(QStringLiteral("lblChange"));
            clickAt(cs, cs->rect().center());
            if (!waitUntil([&calc, first] { return calc.firstLayout() != first; }))
                found_ << when + QStringLiteral(": the other layout not reached with CS");
        }
    }

    QStringList found_;
};

}  // namespace

TEST_P(CalcLongNamesTest, ShowsTheLegsLongNamesWholeInBothLayouts)
{
    if (ranOnItsOwnScreen(screenCase().size))
        return;
    const std::string n30 = "Schleuse Oberwasserkanal West";
    const std::string n74 = "Liegeplatz der Binnenschifffahrt am Oberwasserkanal West vor der Schleuse";
    const std::string n180 =
        "Anleger der Wasserschutzpolizei und Bunkerstation der Reederei am rechten Ufer des Oberwasserkanals "
        "West bei Kilometer 780 vor der Einfahrt in den Hafen Duisburg-Ruhrort Stege 112a";
    const std::string n120 =
        "Ansteuerungstonne Golf von Mexiko West vor dem Wartepunkt der Lotsen und der Reede der Tanker am "
        "Oberwasserkanal Nord";
    ASSERT_EQ(n30.size(), 29u);
    ASSERT_EQ(n180.size(), 180u);
    const QString path = userFile(QStringLiteral("KANAL.DAT"));
    writeTrip(path, {{n74.c_str(), -3.0f, 53.0f, DestinationPoint},
                     {n180.c_str(), -3.5f, 53.4f},
                     {n30.c_str(), -4.0f, 53.8f},
                     {n120.c_str(), -4.5f, 54.2f, DestinationPoint}});
    startMaximised(path);
    if (english())
        switchLanguage();
    frmberech& calc = bringUpCalculationWindow();
    letRun(200);
    lookAtNames(calc, QString::fromStdString(n74), QString::fromStdString(n180), QStringLiteral("ready"));

    clickAt(calc.cmdStart(), calc.cmdStart()->rect().center());
    ASSERT_TRUE(waitUntil([&calc] { return !calc.runActive() && !calc.stepping(); }, 60000)) << "the run's end";
    lookAtNames(calc, QString::fromStdString(n30), QString::fromStdString(n120), QStringLiteral("ended"));
    EXPECT_TRUE(found_.isEmpty()) << found_.join(QLatin1Char('\n')).toStdString();
    tripHeader.modified = false;
}

INSTANTIATE_TEST_SUITE_P(ScreenAndLanguage, CalcLongNamesTest,
                         ::testing::Combine(::testing::ValuesIn(laptopAndLargeScreens), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<CalcNamesCase>& info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) ? "_English" : "_German");
                         });
