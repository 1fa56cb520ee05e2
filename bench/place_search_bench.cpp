// The database window's places list with the delivered airports (with the
// second argument "ports": the delivered ports) and the fixed place list
// (files of a program folder, by default the build's files): the time the
// window takes to open (built, shown and painted once), the type-ahead's
// search time per keystroke beside its floor, a
// plain case-insensitive prefix scan of every name; the worst full
// keystroke (the text changed, the current row set, scrolled and the grid
// painted once offscreen; limit 16 ms); the fill, the country filter and
// the Enter filter (each under 100 ms). The last line is "ratio: R", R =
// search / floor (limit 2); the exit status is 1 when a limit is not met.
#include "core/program_folder.h"
#include "core/settings_state.h"
#include "placedb/name_index.h"
#include "placedb/place_database_state.h"
#include "placedb/place_list_state.h"
#include "placedb/ui/frmDB.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <random>

using namespace crv;

namespace {

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

template <typename F>
double medianMs(int runs, F&& f)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        times.push_back(msSince(t));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(".."));
    setProgramFolder(QDir(folder).absolutePath());
    const bool ports = argc > 2 && QLatin1String(argv[2]) == QLatin1String("ports");
    portDatabaseMode = ports ? -1 : 0;
    unitSettings.dbListOption = -1;
    try {
        loadPlaceDatabase();
        loadPlaceList(programFile(QStringLiteral("\\files\\sln")));
    } catch (...) {
        std::fprintf(stderr, "no place files under %s/files\n", qPrintable(folder));
        return 1;
    }

    QElapsedTimer opening;
    opening.start();
    frmDB w;
    w.resize(1400, 900);
    w.show();
    QCoreApplication::processEvents();
    const double open = msSince(opening);
    const int rows = w.model(0)->rowCount();
    std::printf("places in the grid: %d (%s %d, list %d)\n", rows, ports ? "ports" : "airports", dbPlaceCount,
                int(listPlaceCount));
    std::printf("open: %.1f ms\n", open);

    // The typed texts: prefixes of 300 names chosen at random, and texts
    // that fit no name.
    std::mt19937 rng(1);
    std::vector<QString> names;
    for (int r = 0; r < rows; ++r)
        names.push_back(w.model(0)->cell(r, 0));
    std::vector<QString> typed;
    for (int i = 0; i < 300; ++i) {
        const QString& n = names[rng() % names.size()];
        for (int k = 1; k <= std::min<qsizetype>(6, n.size()); ++k)
            typed.push_back(n.left(k));
    }
    typed.push_back(QStringLiteral("zzzzq"));
    typed.push_back(QStringLiteral("Hamx"));

    NameIndex index;
    std::vector<NameIndex::Entry> entries;
    for (int r = 0; r < rows; ++r)
        entries.push_back({names[size_t(r)], r});
    index.build(entries);
    int sink = 0;
    const double search = medianMs(11, [&] {
                              for (const QString& t : typed)
                                  sink += index.find(t);
                          }) /
                          double(typed.size());
    const double floor = medianMs(11, [&] {
                             for (const QString& t : typed)
                                 for (const QString& n : names)
                                     sink += n.startsWith(t, Qt::CaseInsensitive);
                         }) /
                         double(typed.size());

    // Whole keystrokes in the window's search box.
    QImage canvas(w.grid(0)->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    {
        // The window has been painted once when it was shown.
        QPainter p(&canvas);
        w.grid(0)->viewport()->render(&p);
    }
    double worst = 0;
    for (size_t i = 0; i < std::min<size_t>(typed.size(), 600); ++i) {
        QElapsedTimer t;
        t.start();
        w.searchBox(0)->setText(typed[i]);
        QPainter p(&canvas);
        w.grid(0)->viewport()->render(&p);
        p.end();
        worst = std::max(worst, msSince(t));
        if (qEnvironmentVariableIsSet("CRV_BENCH_TRACE") && msSince(t) > 16)
            std::printf("slow keystroke %zu '%s': %.1f ms\n", i, qPrintable(typed[i]), msSince(t));
    }

    const double fill = medianMs(5, [&] { w.DBneu(0); });
    QComboBox* countries = w.filterList(0);
    const int germany = std::max(1, countries->findText(QStringLiteral("Deutschland")));
    const double country = medianMs(5, [&] {
        countries->setCurrentIndex(germany);
        w.filterListClick(0);
        countries->setCurrentIndex(0);
        w.filterListClick(0);
    }) / 2;
    w.cmdEinfClick(5);
    const double enter = medianMs(5, [&] {
        w.searchBox(0)->setText(QStringLiteral("inter"));
        w.searchKeyUp(0, Qt::Key_Return, Qt::NoModifier);
        w.cmdEinfClick(7);
        w.cmdEinfClick(5);
    });

    std::printf("type-ahead search per keystroke: %.4f ms (floor, a prefix scan of %d names: %.4f ms)\n", search,
                rows, floor);
    std::printf("worst full keystroke: %.2f ms (limit 16)\n", worst);
    std::printf("fill: %.1f ms, country filter: %.1f ms, Enter filter: %.1f ms (limit 100 each)\n", fill, country,
                enter);
    std::printf("(%d)\n", sink % 2);
    std::printf("ratio: %.3f\n", search / floor);
    const bool met = search / floor <= 2.0 && worst <= 16 && fill <= 100 && country <= 100 && enter <= 100;
    return met ? 0 : 1;
}
