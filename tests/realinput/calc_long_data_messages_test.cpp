// The route calculation's messages and its window with data that makes
// their texts long, in German (with a German user's number format) and in
// English: a trip of 121 waypoints of 30-character names in a file of a
// 120-character name, five-figure fuel figures in t and the same in kg
// (eight digits), the distances in sm and then in km. Each message is
// reached as a user reaches it and judged on the screen (text_fit.h): the
// settings' refusals ("Eingabe": a stock that is no figure, a From
// position below 1 of the three-digit range), the limit at or above the
// stock, no stock with the limit watched, the specific consumption asked
// for without a start speed, and the question when a continued run is to
// start beyond the last calculated position (a three-digit number). The
// calculation window, the trip manager and the status bar are judged where
// the run stops at its fuel limit (in both of the window's layouts) and
// after it ends: the window's title keeps the run's range in sight after
// the long file name, each fuel figure stands whole in its label, the
// warning point is named with its limit as a figure. The settings opened again after a run show the stock
// and the limit as the figures they are, and take them without a question.
#include "calc_run_fixture.h"
#include "options_steps.h"
#include "text_fit_fixture.h"
#include "text_fit_messages.h"

#include "core/module1.h"
#include "core/strings.h"
#include "core/vb_numbers.h"
#include "routecalc/calc_markers.h"
#include "routecalc/ui/frmBerechnOpt.h"
#include "routecalc/ui/frmberech.h"
#include "settings/ui/frmOption.h"
#include "ships/ui/frmShipS.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// The figures of one set of units, as a user types them: the stock and
// the limit of a run that stops at its limit near waypoint 106 of the
// trip's some 21500 sea miles, its rate per distance unit, a stock that is
// no figure, and a limit above the stock.
struct UnitFigures {
    const char* units;
    QString stock, limit, rate, noFigure, highLimit;
    double stockValue, limitValue;
};

class CalcLongDataMessagesTest : public TextFitFixture {
protected:
    void SetUp() override
    {
        TextFitFixture::SetUp();
        // A German user writes 0,5; an English one 0.5.
        QLocale::setDefault(english() ? QLocale(QLocale::English, QLocale::UnitedStates)
                                      : QLocale(QLocale::German, QLocale::Germany));
    }

    // 121 waypoints round the world, 3 degrees of longitude apart, every
    // tenth a port, named with 30 characters, in a file of a 120-character
    // name; no speed at the first waypoint.
    void startWithLongTrip()
    {
        names_.clear();
        for (int i = 1; i <= 121; ++i)
            names_.push_back(QStringLiteral("Ankerplatz %1 Suedliche Reede").arg(i, 3, 10, QLatin1Char('0')).toStdString());
        std::vector<TripPoint> points;
        for (int i = 0; i <= 120; ++i) {
            const float lon = float(std::remainder(177.0 - 3.0 * i, 360.0));
            const float lat = float(12.0 * std::sin(i / 9.0));
            points.push_back({names_[size_t(i)].c_str(), lon, lat, i % 10 == 0 ? DestinationPoint : SeaWaypoint});
        }
        QString name;
        for (int i = 0; name.size() < 116; ++i)
            name += QStringLiteral("Weltreise_Ostwaerts_Sommer_%1_").arg(2007 + i);
        name.truncate(116);
        const QString trip = userFile(name + QStringLiteral(".DAT"));
        writeTrip(trip, points, QString(), QStringLiteral("Weltreise Nordatlantik Pazifik"));
        startOnScreen(trip);
        toLanguage();
        ASSERT_NE(showMainTripManager(), nullptr);
    }

    frmberech* calcWindow() const { return qobject_cast<frmberech*>(frame->childWindow(QStringLiteral("frmberech"))); }

    // `item` of the calculation menu chosen with the pointer while
    // `before` has armed what answers its dialogs; every message that
    // comes is judged and answered with Escape. A fault when no message
    // came titled `expected` or holding it in its text.
    void messageCase(const QString& what, const char* item, const std::function<void()>& before, const QString& expected)
    {
        auto seen = std::make_shared<MessagesSeen>();
        answerMessagesSeen(seen);
        before();
        chooseMenuItem(QString::fromLatin1(item));
        if (!waitUntil([seen] { return seen->messages > 0 && !QApplication::activeModalWidget(); }, 60000))
            found_ << what + QStringLiteral(": no message came, or it did not go");
        letRun(100);
        seen->titles << seen->watch.seen();
        const bool came = seen->titles.contains(expected)
                          || std::any_of(seen->texts.begin(), seen->texts.end(),
                                         [&expected](const QString& t) { return t.simplified().contains(expected.simplified()); });
        if (!came)
            found_ << what + QStringLiteral(": the message '%1' did not come (seen: %2; %3)")
                                 .arg(expected, seen->titles.join(QStringLiteral(", ")), seen->texts.join(QStringLiteral(" | ")));
        for (const QString& f : seen->watch.faults())
            found_ << what + QStringLiteral(": ") + f;
    }

    // The settings' messages of one set of units, each raised in a dialog
    // of its own, opened with Berechnung Starten and cancelled after.
    void settingsMessages(const UnitFigures& u)
    {
        const QString units = QString::fromLatin1(u.units) + QStringLiteral(", ");
        const int count = tripHeader.count;
        const struct {
            const char* what;
            std::function<void(frmBerechnOpt&)> steps;
            QString expected;
        } cases[] = {
            {"a stock that is no figure",
             [u](frmBerechnOpt& d) {
                 if (!d.chkB->isChecked())
                     clickAt(d.chkB, QPoint(8, d.chkB->height() / 2));
                 typeAndLeave(d.txtBsb[0], u.noFigure);
             },
             resText(3925).arg(u.noFigure)},
            {"a From position below 1",
             [](frmBerechnOpt& d) {
                 clickAt(d.optB[2], QPoint(8, d.optB[2]->height() / 2));
                 typeAndLeave(d.txtB[0], QStringLiteral("-100"));
             },
             resText(3808).arg(1).arg(count)},
            {"a limit above the stock",
             [u](frmBerechnOpt& d) {
                 CalcRunFixture::typeFuelLimit(d, u.stock, u.highLimit, u.rate, QStringLiteral("60"));
                 clickAt(d.cmdBerechnen, d.cmdBerechnen->rect().center());
             },
             resText(1661)},
            {"no stock with the limit watched",
             [u](frmBerechnOpt& d) {
                 CalcRunFixture::typeFuelLimit(d, QStringLiteral("0"), QStringLiteral("0"), u.rate, QStringLiteral("60"));
                 clickAt(d.cmdBerechnen, d.cmdBerechnen->rect().center());
             },
             resText(1660)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const auto steps = c.steps;
            messageCase(units + QString::fromLatin1(c.what), "mnuBerechStart",
                        [steps] { whenDialog<frmBerechnOpt>(steps); }, c.expected);
        }
        // The specific consumption from the ship's model, the ship type
        // taken over with OK: the first waypoint has no speed.
        messageCase(units + QStringLiteral("the specific consumption without a start speed"), "mnuBerechFuelC",
                    [] {
                        whenModal([](QWidget* w) { return qobject_cast<frmShipS*>(w) != nullptr; },
                                  [](QWidget* w) {
                                      auto* s = static_cast<frmShipS*>(w);
                                      waitUntil([w] { return viewableOnServer(w); }, 10000);
                                      clickAt(s->cmdOk, s->cmdOk->rect().center());
                                  });
                    },
                    resText(1449));
    }

    // A run of the whole trip that stops where the fuel reaches its limit:
    // the windows judged there and once the run is cancelled; then the
    // question of a continued run started beyond where the run stood.
    void runToTheLimit(const UnitFigures& u)
    {
        const QString units = QString::fromLatin1(u.units) + QStringLiteral(", ");
        frmberech& calc = bringUpCalculationWindow([u](frmBerechnOpt& d) {
            CalcRunFixture::typeFuelLimit(d, u.stock, u.limit, u.rate, QStringLiteral("60"));
        });
        letRun(200);
        clickAt(calc.cmdStart(), calc.cmdStart()->rect().center());
        if (!waitUntil([&calc] { return !calc.stepping() && calc.cmdStart()->isEnabled(); }, 180000) || !calc.runActive()) {
            found_ << units + QStringLiteral("the run did not stop at its fuel limit");
            return;
        }
        // Both layouts, switched with the pointer ("CS").
        for (int i = 0; i < 2; ++i) {
            lookAtDocuments(units + QStringLiteral("stopped at the fuel limit, ")
                            + (calc.firstLayout() ? QStringLiteral("full layout") : QStringLiteral("small layout")));
            const bool first = calc.firstLayout();
            QLabel* cs = calc.label(QStringLiteral("lblChange"));
            clickAt(cs, cs->rect().center());
            if (!waitUntil([&calc, first] { return calc.firstLayout() != first; }, 5000))
                found_ << units + QStringLiteral("the other layout not reached with CS");
            letRun(150);
        }
        // The point where it stopped is named with its limit as a figure.
        const QString warning = resText(1592) + toLocaleText(u.limitValue) + unitSettings.fuelUnit + resText(1593);
        bool named = false;
        for (int i = 1; i <= tripHeader.count; ++i)
            named = named || (tripWaypoints[size_t(i)].kind == WarningPoint && tripWaypoints[size_t(i)].name == warning);
        if (!named)
            found_ << units + QStringLiteral("no warning point named '%1' in the trip").arg(warning);
        const int stoodAt = calcMarkers().lastLegStart;
        clickAt(calc.cmdAbbrechen(), calc.cmdAbbrechen()->rect().center());
        if (!waitUntil([&calc] { return !calc.runActive() && calc.cmdAbbrechen()->text() == resText(1310); })) {
            found_ << units + QStringLiteral("the run did not end with Abbrechen");
            return;
        }
        lookAtDocuments(units + QStringLiteral("the run cancelled at the limit"));
        if (stoodAt < 100)
            found_ << units + QStringLiteral("the run stood at waypoint %1, not at one of three digits").arg(stoodAt);
        messageCase(units + QStringLiteral("a continued run from beyond the last calculated position"), "mnuBerechWeiter",
                    [] { whenDialog<frmBerechnOpt>([](frmBerechnOpt& d) { typeAndLeave(d.txtB[0], QStringLiteral("121")); }); },
                    resText(1692) + QString::number(stoodAt) + resText(1693).section(QLatin1Char('!'), 0, 0));
    }

    // The settings opened anew: the stock and limit boxes show the stock
    // the run began with and its limit as those figures, in the boxes' own
    // form (not "2,49885E+07", whose point reading is 2), and Berechnen
    // takes it without a message; the calculation window is closed after.
    void stockShownAgain(const UnitFigures& u)
    {
        const QString units = QString::fromLatin1(u.units) + QStringLiteral(", the settings opened again: ");
        auto seen = std::make_shared<MessagesSeen>();
        answerMessagesSeen(seen);
        auto shown = std::make_shared<QStringList>();
        auto dialog = std::make_shared<QPointer<QWidget>>();
        whenModal([](QWidget* w) { return qobject_cast<frmBerechnOpt*>(w) != nullptr; },
                  [shown, dialog](QWidget* w) {
                      auto* d = static_cast<frmBerechnOpt*>(w);
                      *dialog = w;
                      waitUntil([w] { return viewableOnServer(w); }, 10000);
                      *shown = {d->txtBsb[0]->text(), d->txtBsb[1]->text()};
                      clickAt(d->cmdBerechnen, d->cmdBerechnen->rect().center());
                  });
        chooseMenuItem(QStringLiteral("mnuBerechStart"));
        waitUntil([dialog] { return !dialog->isNull() && !QApplication::activeModalWidget(); }, 30000);
        // A dialog a question kept open is cancelled.
        if (QPointer<QWidget> d = *dialog; d && d->isVisible()) {
            found_ << units + QStringLiteral("the dialog stayed open after Berechnen");
            if (auto* cancel = d->findChild<QPushButton*>(QStringLiteral("cmdAbbrechen")))
                clickAt(cancel, cancel->rect().center());
            waitUntil([d] { return !d || !d->isVisible(); }, 10000);
        }
        const QStringList expected = {toLocaleText(u.stockValue), toLocaleText(u.limitValue)};
        if (*shown != expected)
            found_ << units + QStringLiteral("the stock and limit boxes show '%1', not '%2'")
                                  .arg(shown->join(QStringLiteral("' and '")), expected.join(QStringLiteral("' and '")));
        seen->titles << seen->watch.seen();
        if (seen->messages > 0)
            found_ << units + QStringLiteral("Berechnen brought a message: %1").arg(seen->titles.join(QStringLiteral(", ")));
        else if (calcSettings.fuelStock != float(u.stockValue))
            found_ << units + QStringLiteral("the stock taken is %1, not %2").arg(double(calcSettings.fuelStock)).arg(u.stockValue);
        if (frmberech* calc = calcWindow(); calc && calc->isVisible())
            closeCalculationWindow(*calc);
    }

    void closeCalculationWindow(frmberech& calc)
    {
        for (int i = 0; i < 2 && calc.isVisible(); ++i) {
            clickAt(calc.cmdAbbrechen(), calc.cmdAbbrechen()->rect().center());
            waitUntil([&calc, i] { return i == 0 ? calc.cmdAbbrechen()->text() == resText(1310) : !calc.isVisible(); }, 5000);
        }
        if (calc.isVisible())
            found_ << QStringLiteral("the calculation window did not close with Schließen");
    }

    // A unit chosen on the options dialog (Extras > Optionen) as a user
    // chooses it (options_steps.h).
    void chooseUnit(const std::function<QRadioButton*(frmOption*)>& button, const QString& unit)
    {
        if (!options::chooseUnit([this] { chooseMenuItem(QStringLiteral("mnuExtraOpt")); }, button))
            found_ << unit + QStringLiteral(": not chosen on the options dialog");
    }

    std::vector<std::string> names_;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Language, CalcLongDataMessagesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "German"; });

TEST_P(CalcLongDataMessagesTest, TheCalculationsMessagesAndStopsInSmAndTThenKmAndKg)
{
    startWithLongTrip();
    // Some 19000 sea miles (35200 km) from the stock to the limit.
    const UnitFigures smT{"sm, t",
                          QStringLiteral("24988.5"),
                          QStringLiteral("12345"),
                          QStringLiteral("0.665"),
                          QStringLiteral("12345-678"),
                          QStringLiteral("99999"),
                          24988.5,
                          12345};
    const UnitFigures kmKg{"km, kg",
                           QStringLiteral("24988500"),
                           QStringLiteral("12345000"),
                           QStringLiteral("359"),
                           QStringLiteral("24988500-5"),
                           QStringLiteral("99999000"),
                           24988500,
                           12345000};
    for (const UnitFigures* u : {&smT, &kmKg}) {
        SCOPED_TRACE(u->units);
        if (u == &kmKg) {
            chooseUnit([](frmOption* o) { return o->optD[0]; }, QStringLiteral("km"));
            chooseUnit([](frmOption* o) { return o->optBV[0]; }, QStringLiteral("kg"));
        }
        settingsMessages(*u);
        runToTheLimit(*u);
        stockShownAgain(*u);
    }
    EXPECT_TRUE(found_.isEmpty()) << report();
    tripHeader.modified = false;
}
