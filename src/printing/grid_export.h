// The spreadsheet export of the timetable table, the day list and the fuel
// table: a grid (as a snapshot, so the export never moves the window's grid)
// is laid out as a sheet for its layout, written into the .xlsx file the
// user chose and opened with the desktop's spreadsheet program.
#pragma once

#include "core/interaction.h"
#include "printing/sheet_model.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace crv {

// What the export reads of a grid. Colours are 0x00BBGGRR; a back colour of
// 0 means the cell has none. Alignment codes: 0-2 left, 3-5 centre, 6-8 right.
struct GridSnapshot {
    int32_t rows = 0;
    int32_t cols = 0;
    std::vector<QString> texts;
    std::vector<int32_t> alignments;
    std::vector<int32_t> backColors;
    std::vector<int32_t> foreColors;
    int32_t gridColor = 0xC0C0C0;

    void resize(int32_t rowCount, int32_t colCount);
    bool inside(int32_t r, int32_t c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }
    size_t at(int32_t r, int32_t c) const { return size_t(r) * size_t(cols) + size_t(c); }
    // Outside the grid: empty text, alignment 0, no colours.
    QString text(int32_t r, int32_t c) const { return inside(r, c) ? texts[at(r, c)] : QString(); }
    void setText(int32_t r, int32_t c, const QString& t)
    {
        if (inside(r, c))
            texts[at(r, c)] = t;
    }
    int32_t alignment(int32_t r, int32_t c) const { return inside(r, c) ? alignments[at(r, c)] : 0; }
    int32_t backColor(int32_t r, int32_t c) const { return inside(r, c) ? backColors[at(r, c)] : 0; }
    int32_t foreColor(int32_t r, int32_t c) const { return inside(r, c) ? foreColors[at(r, c)] : 0; }
};

enum class ExcelExportMode : uint8_t { TimetableTable = 0, DayList = 1, FuelTable = 2 };

// A cell text with its line breaks (CR LF) as the sheet shows them: a pair
// at the very end (before trailing blanks) becomes two blanks, every other a
// blank and a line feed. The length stays.
QString cleanCellText(const QString& text);

// The sheet name for a timetable path: its file name, or empty (the default
// name) when that is empty or not allowed as a sheet name.
QString sheetNameFor(const QString& filePath);

// Lays the grid out as the sheet of its mode.
SheetModel buildSheet(const GridSnapshot& grid, ExcelExportMode mode, const QString& sheetName);

// Writes the sheet into an .xlsx file at `path`; the file appears whole or
// not at all, and a file of that name is replaced only by a whole one.
// Throws a Failure (61 disk full, 70 permission denied, ...).
void writeXlsx(const SheetModel& sheet, const QString& path);

// The save dialog's request of an export: the command's caption as its
// title, the document's name with ".xlsx" proposed beside the document.
FileDialogRequest exportSaveRequest(ExcelExportMode mode, const QString& documentPath);

// The whole command: asks where to save the workbook, lays out the grid,
// writes it there and opens it with the desktop's spreadsheet program; when
// there is none it says where the workbook was saved. A failed write is
// reported with its failure number and leaves no file. Returns the file
// written (empty when none). Without a grid, or cancelled, nothing happens.
QString gridToExcel(ExcelExportMode mode, const GridSnapshot* grid);

// The grids of the windows that offer the export; the timetable and fuel
// table windows fill them. Empty (or returning nothing): no such grid.
struct ExportGridSources {
    std::function<std::optional<GridSnapshot>()> timetableGrid;
    // The timetable window's view code ("T" table, "S" day list, ...).
    std::function<QString()> timetableView;
    std::function<std::optional<GridSnapshot>()> fuelGrid;
};
ExportGridSources& exportGridSources();

// The menu commands: the timetable's (mode 1 for the day list "S", any
// case, else 0) and the fuel table's (mode 2).
void exportTimetableToExcel();
void exportFuelTableToExcel();

}  // namespace crv
