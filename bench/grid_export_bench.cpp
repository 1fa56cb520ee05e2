// The spreadsheet export of a 5000-row fuel table (sheet laid out with its
// merges, numbers, formats, colours and lines, then written as .xlsx) beside
// writing the same strings with libxlsxwriter and no formats (the floor).
// Prints both medians and, last, `ratio: R` (limit 2; the exit status is 1
// above it).
#include "bench_support.h"
#include "printing/grid_export.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cstdio>

using namespace crv;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    constexpr int ports = 2498;  // 2 x ports + 4 = 5000 rows
    GridSnapshot g;
    g.resize(2 * ports + 4, 21);
    for (int c = 0; c < 21; ++c)
        for (int r = 0; r < 3; ++r)
            g.setText(r, c, QStringLiteral("Heading %1").arg(c));
    for (int r = 3; r < g.rows; ++r) {
        g.backColors[g.at(r, 1)] = r % 4 < 2 ? 0xC0FFFF : 0;
        for (int c = 0; c < 21; ++c)
            g.setText(r, c, c == 1 ? QStringLiteral("Port %1").arg(r / 2) : QString::number((r * 31 + c * 7) % 1000 / 8.0));
    }
    const QString fuelPath = dir.filePath(QStringLiteral("fuel.xlsx"));
    const QString floorPath = dir.filePath(QStringLiteral("floor.xlsx"));

    crvbench::Step exportStep, floor;
    exportStep.prepare = [&] { QFile::remove(fuelPath); };
    exportStep.work = [&] { writeXlsx(buildSheet(g, ExcelExportMode::FuelTable, QStringLiteral("Fuel")), fuelPath); };
    floor.prepare = [&] { QFile::remove(floorPath); };
    floor.work = [&] {
        const QByteArray name = QFile::encodeName(floorPath);
        lxw_workbook* wb = workbook_new(name.constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        for (int r = 1; r < g.rows; ++r)
            for (int c = 0; c < 21; ++c)
                worksheet_write_string(ws, lxw_row_t(r - 1), lxw_col_t(c), g.text(r, c).toUtf8().constData(), nullptr);
        workbook_close(wb);
    };
    crvbench::runInTurn({&exportStep, &floor}, 7, 1);
    const double e = crvbench::median(exportStep.times), f = crvbench::median(floor.times);
    std::printf("fuel table export, %d rows x 21 columns: %.1f ms\n", g.rows, e);
    std::printf("plain libxlsxwriter strings (floor):   %.1f ms\n", f);
    const double ratio = e / f;
    std::printf("ratio: %.2f\n", ratio);
    return ratio <= 2.0 ? 0 : 1;
}
