// A timetable made from a trip the whole way a user goes, through the X
// server: Fahrplan > Fahrplan erstellen chosen with the pointer over a trip
// of four ports with sea waypoints between them, its question (no speed at
// the first waypoint) answered Ja, its properties confirmed with OK, every
// leg of the leg wizard typed in (the start, then each leg's speed) and
// computed, Fertig, and the save dialog answered. The timetable window then
// in front shows one row per port of the trip in its order, and each leg's
// miles, departure and arrival as worked out here from the trip's
// positions, the start typed and the speeds: the miles along the great
// circles between the waypoints from one port to the next, the arrival the
// departure plus the miles at the leg's speed.
#include "realinput_fixture.h"

#include "core/program_windows.h"
#include "core/scripted_interaction.h"
#include "core/settings_state.h"
#include "core/timetable_state.h"
#include "dialogs/ui/FrmEig.h"
#include "frame/ui/MDI1.h"
#include "timetable/ui/frmFP.h"
#include "timetable/ui/frmFpM.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace crv;
using namespace crvtest;

namespace {

// The trip: Hamburg, Rotterdam, Southampton and Lisboa its ports, open-sea
// waypoints between them (east longitudes negative, as the trip files keep
// them).
const std::vector<TripPoint> kVoyage = {
    {"Hamburg", -9.97f, 53.55f, DestinationPoint},
    {"Elbe 1", -8.1f, 54.0f},
    {"Deutsche Bucht", -7.2f, 54.1f},
    {"Rotterdam", -4.1f, 51.95f, DestinationPoint},
    {"Dover Strait", -1.45f, 51.0f},
    {"Southampton", 1.4f, 50.9f, DestinationPoint},
    {"Ushant", 5.6f, 48.6f},
    {"Finisterre", 9.8f, 43.2f},
    {"Lisboa", 9.14f, 38.7f, DestinationPoint},
};

// The knots typed for each leg (1, 2, ...).
int speedOfLeg(int leg)
{
    static const int speeds[] = {14, 12, 16};
    return speeds[(leg - 1) % 3];
}

// Sea miles between two positions along the great circle, on the sphere of
// 6371 km.
double seaMiles(const TripPoint& a, const TripPoint& b)
{
    const double rad = M_PI / 180.0;
    const double dLat = (double(b.lat) - double(a.lat)) * rad;
    const double dLon = (double(b.lon) - double(a.lon)) * rad;
    const double h = std::pow(std::sin(dLat / 2), 2)
        + std::cos(double(a.lat) * rad) * std::cos(double(b.lat) * rad) * std::pow(std::sin(dLon / 2), 2);
    return 2 * std::asin(std::sqrt(h)) * 6371.0 / 1.852;
}

// The ports of the trip in order, and the miles of each leg between them.
struct TripLegs {
    QStringList ports;
    std::vector<double> miles;
};

TripLegs legsOf(const std::vector<TripPoint>& trip)
{
    TripLegs l;
    double run = 0;
    for (size_t i = 0; i < trip.size(); ++i) {
        if (i > 0)
            run += seaMiles(trip[i - 1], trip[i]);
        if (trip[i].kind != DestinationPoint)
            continue;
        if (!l.ports.isEmpty())
            l.miles.push_back(run);
        l.ports << QString::fromUtf8(trip[i].name);
        run = 0;
    }
    return l;
}

// A time as the timetable's cells show it ("Sun, 10 Jan 2027 08:00 LT",
// "So, 10.01.2027 08:00 LT"): the weekday, the date in the locale's short
// form (the year in full, the month by its number or its name), the time.
QDateTime shownTime(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\S+,\\s*(.+)\\s+(\\d+):(\\d+)\\s+[LU]T$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const QLocale locale;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const bool dayFirst = format.indexOf(QLatin1Char('d')) < format.indexOf(QLatin1Char('M'));
    int day = 0, month = 0, year = 0;
    std::vector<int> numbers;
    static const QRegularExpression parts(QStringLiteral("[^\\w]+"));
    for (const QString& part : m.captured(1).split(parts, Qt::SkipEmptyParts)) {
        bool number = false;
        const int v = part.toInt(&number);
        if (number && part.size() == 4)
            year = v;
        else if (number)
            numbers.push_back(v);
        else
            for (int i = 1; i <= 12; ++i)
                for (const QLocale& l : {locale, QLocale::c()})
                    if (part.compare(l.monthName(i, QLocale::ShortFormat).remove(QLatin1Char('.')), Qt::CaseInsensitive) == 0
                        || part.compare(l.monthName(i, QLocale::LongFormat), Qt::CaseInsensitive) == 0)
                        month = i;
    }
    if (month == 0 && numbers.size() == 2) {
        day = dayFirst ? numbers[0] : numbers[1];
        month = dayFirst ? numbers[1] : numbers[0];
    } else if (numbers.size() == 1) {
        day = numbers[0];
    }
    return QDateTime(QDate(year, month, day), QTime(m.captured(2).toInt(), m.captured(3).toInt()), Qt::UTC);
}

class TimetableFromTripTest : public RealInputTest {
protected:
    // A field of the wizard typed over, then left with Tab so that its
    // check runs as the user's leaving it runs it.
    static void typeField(QLineEdit* e, const QString& text)
    {
        typeOver(e, text);
        pressKey(QStringLiteral("Tab"));
        programTookInput();
    }

    // What the leg wizard met on the way.
    struct WizardSeen {
        bool properties = false, wizard = false;
        bool done = false;    // Fertig clicked after the last leg
        bool ended = false;   // Fertig, or Abbrechen where the way stopped
        QStringList problems;
    };

    // The wizard answered leg by leg, as many as it has: the start on the
    // first leg (10 January 2027, 08:00), each leg's speed and no waits,
    // computed with Berechnen, Weiter to the next, Fertig after the last.
    // Where it stops on the way, Abbrechen, its question answered Ja.
    static void typeTheLegs(frmFP* d, WizardSeen& seen)
    {
        seen.wizard = true;
        const int legs = timetableHeader.count - 1;
        typeField(d->txtA[0], QStringLiteral("10"));
        typeField(d->txtA[1], QStringLiteral("01"));
        typeField(d->txtA[4], QStringLiteral("2027"));
        typeField(d->txtA[2], QStringLiteral("08"));
        typeField(d->txtA[3], QStringLiteral("00"));
        auto giveUp = [d, &seen](const QString& problem) {
            seen.problems << problem;
            answerMessage(0);
            clickAt(d->cmdA, d->cmdA->rect().center());
            seen.ended = true;
        };
        for (int leg = 1; leg <= legs; ++leg) {
            if (!waitUntil([leg] { return currentLeg == leg; }, 20000))
                return giveUp(QStringLiteral("the wizard did not come to leg %1").arg(leg));
            for (QLineEdit* wait : {d->txtA[5], d->txtA[6], d->txtE[5], d->txtE[6]})
                typeField(wait, QStringLiteral("0"));
            typeField(d->txtD[1], QString::number(speedOfLeg(leg)));
            clickAt(d->cmdB, d->cmdB->rect().center());
            if (!waitUntil([d] { return d->legComputed(); }, 20000))
                return giveUp(QStringLiteral("leg %1 was not computed").arg(leg));
            QPushButton* on = leg < legs ? d->cmdW : d->cmdF;
            if (!waitUntil([on] { return on->isEnabled(); }, 20000))
                return giveUp(QStringLiteral("%1 stayed greyed after leg %2").arg(on->objectName()).arg(leg));
            clickAt(on, on->rect().center());
        }
        seen.done = seen.ended = true;
    }

    // The timetable's rows as its table shows them: the texts of a column
    // for each port row, top to bottom.
    static QStringList column(frmFpM& w, int c)
    {
        QStringList out;
        const auto& m = w.model();
        for (int r = m.grid().fixedRows(); r < m.rowCount(); ++r)
            if (m.grid().rowData(r) > 0)
                out << m.index(r, c).data().toString().trimmed();
        return out;
    }
};

}  // namespace

TEST_F(TimetableFromTripTest, TheTimetableBuiltFromTheTripShowsItsPortsMilesAndTimes)
{
    const QString trip = userFile(QStringLiteral("LISBOA.DAT"));
    writeTrip(trip, kVoyage, QString(), QStringLiteral("Lisboa"));
    startOnScreen(trip);
    const TripLegs expected = legsOf(kVoyage);
    const int legs = int(expected.miles.size());
    ASSERT_EQ(legs, 3);

    auto seen = std::make_shared<WizardSeen>();
    goOnPastTheBuildsQuestions();
    whenModal([](QWidget* w) { return qobject_cast<FrmEig*>(w) != nullptr; },
              [seen](QWidget* w) {
                  auto* d = static_cast<FrmEig*>(w);
                  seen->properties = true;
                  clickAt(d->cmdOK, d->cmdOK->rect().center());
              });
    whenModal([](QWidget* w) { return qobject_cast<frmFP*>(w) != nullptr; },
              [seen](QWidget* w) { typeTheLegs(static_cast<frmFP*>(w), *seen); });
    // The save dialog after the wizard.
    const QString saved = userFile(QStringLiteral("LISBOA.FPL"));
    static_cast<ScriptedInteraction&>(userInteraction()).push(saved);
    chooseMenuItem(QStringLiteral("mnuFpNeu"));
    const bool ended = waitUntil([seen] { return seen->ended && !QApplication::activeModalWidget(); });
    for (const QString& p : seen->problems)
        ADD_FAILURE() << p.toStdString();
    const QWidget* modal = QApplication::activeModalWidget();
    ASSERT_TRUE(ended) << "left open: " << (modal ? modal->windowTitle().toStdString() : "none");
    ASSERT_TRUE(seen->properties && seen->done);
    frmFpM* w = nullptr;
    ASSERT_TRUE(waitUntil([&w] { return (w = programObjectAs<frmFpM>(QStringLiteral("frmFpM"))) && w->isVisible(); }));
    letRun(200);
    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(frame->activeDocumentName(), QStringLiteral("frmFpM")) << "the timetable in front";
    const QString shots = qEnvironmentVariable("CRV_SHOT_DIR");
    if (!shots.isEmpty())
        screenShot().save(QDir(shots).filePath(QStringLiteral("timetable_from_trip.png")));

    // One row per port, in the trip's order, named as there.
    ASSERT_EQ(column(*w, 1).join(QStringLiteral(", ")).toStdString(), expected.ports.join(QStringLiteral(", ")).toStdString());
    const QStringList miles = column(*w, 6), speeds = column(*w, 7), departures = column(*w, 5), arrivals = column(*w, 4);
    // The first departure as typed; each arrival the departure plus the
    // miles at the leg's speed, to the minute; each next departure not
    // before the arrival.
    QDateTime departure(QDate(2027, 1, 10), QTime(8, 0), Qt::UTC);
    EXPECT_EQ(shownTime(departures.value(0)), departure) << departures.value(0).toStdString();
    for (int leg = 0; leg < legs; ++leg) {
        SCOPED_TRACE(QStringLiteral("leg %1: %2 to %3").arg(leg + 1).arg(expected.ports[leg], expected.ports[leg + 1]).toStdString());
        const double m = expected.miles[size_t(leg)];
        EXPECT_NEAR(QLocale().toDouble(miles.value(leg)), m, 0.51) << miles.value(leg).toStdString();
        EXPECT_NEAR(QLocale().toDouble(speeds.value(leg)), speedOfLeg(leg + 1), 0.005) << speeds.value(leg).toStdString();
        const QDateTime dep = shownTime(departures.value(leg));
        if (leg > 0) {
            EXPECT_TRUE(dep.isValid()) << departures.value(leg).toStdString();
            EXPECT_GE(dep, shownTime(arrivals.value(leg))) << departures.value(leg).toStdString();
            departure = dep;
        }
        const QDateTime due = departure.addSecs(qint64(std::lround(m / speedOfLeg(leg + 1) * 60.0)) * 60);
        const QDateTime arrived = shownTime(arrivals.value(leg + 1));
        EXPECT_LE(std::abs(arrived.secsTo(due)), 60) << arrivals.value(leg + 1).toStdString() << " against "
                                                      << due.toString(Qt::ISODate).toStdString();
    }
    // The last port has no leg after it.
    EXPECT_TRUE(miles.value(legs).isEmpty()) << miles.value(legs).toStdString();
    EXPECT_TRUE(departures.value(legs).isEmpty()) << departures.value(legs).toStdString();
}
