// The sheet model into an .xlsx file through libxlsxwriter. The file is
// written under a temporary name in the target's folder and renamed over the
// target only when it is complete.
#include "core/failure.h"
#include "printing/grid_export.h"
#include "printing/sheet_model.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>

namespace crv {

namespace {

// QColor::rgb() gives 0xAARRGGBB. The mask drops the alpha byte, because the library takes colours
// as 0xRRGGBB: opaque red 0xFFFF0000 becomes 0xFF0000.
uint32_t rgbOf(const QColor& c) { return c.rgb() & 0xFFFFFFu; }

// The process's file creation mask (read by setting it and putting it back).
mode_t currentUmask()
{
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The workbook's formats, one per distinct cell format.
class XlsxFormats {
public:
    explicit XlsxFormats(lxw_workbook* wb) : wb_(wb) {}

    // Returns null for a default format, which the library takes as no format, and also when a
    // format cannot be allocated. The pointers belong to the workbook and die with workbook_close.
    lxw_format* get(const CellFormat& f)
    {
        if (f == CellFormat{})
            return nullptr;
        // Neighbouring cells mostly share a format; the distinct ones are few.
        if (last_ && last_->first == f)
            return last_->second;
        for (auto& known : cache_)
            if (known.first == f) {
                // Keeping a pointer into the cache works because a deque does not move its
                // elements when one is added at the end. A vector would leave last_ dangling.
                last_ = &known;
                return known.second;
            }
        lxw_format* fmt = workbook_add_format(wb_);
        if (!fmt)
            return nullptr;
        if (!f.numberFormat.isEmpty())
            format_set_num_format(fmt, f.numberFormat.toUtf8().constData());
        switch (f.hAlign) {
        case HAlign::Left: format_set_align(fmt, LXW_ALIGN_LEFT); break;
        case HAlign::Centre: format_set_align(fmt, LXW_ALIGN_CENTER); break;
        case HAlign::Right: format_set_align(fmt, LXW_ALIGN_RIGHT); break;
        // With no alignment set, the spreadsheet program puts text left and numbers right.
        case HAlign::General: break;
        }
        switch (f.vAlign) {
        case VAlign::Top: format_set_align(fmt, LXW_ALIGN_VERTICAL_TOP); break;
        case VAlign::Centre: format_set_align(fmt, LXW_ALIGN_VERTICAL_CENTER); break;
        case VAlign::Bottom: break;
        }
        if (f.wrap)
            format_set_text_wrap(fmt);
        if (f.bold)
            format_set_bold(fmt);
        if (f.fill) {
            format_set_pattern(fmt, LXW_PATTERN_SOLID);
            format_set_bg_color(fmt, rgbOf(*f.fill));
        }
        // Black is what text shows without a colour, so it is left unset.
        if (f.fontColor && rgbOf(*f.fontColor) != 0)
            format_set_font_color(fmt, rgbOf(*f.fontColor));
        if (f.border) {
            format_set_border(fmt, LXW_BORDER_THIN);
            format_set_border_color(fmt, rgbOf(*f.border));
        }
        cache_.emplace_back(f, fmt);
        last_ = nullptr;
        return fmt;
    }

private:
    lxw_workbook* wb_;
    std::deque<std::pair<CellFormat, lxw_format*>> cache_;
    std::pair<CellFormat, lxw_format*>* last_ = nullptr;
};

// Characters an .xlsx file cannot hold (control characters but tab and line
// breaks) become blanks.
QByteArray cellBytes(const QString& text)
{
    QString t = text;
    // One blank replaces each character, so the length stays the same: A, 0x07, B becomes "A B".
    for (QChar& ch : t)
        if (ch.unicode() < 0x20 && ch != QLatin1Char('\t') && ch != QLatin1Char('\n') && ch != QLatin1Char('\r'))
            ch = QLatin1Char(' ');
    return t.toUtf8();
}

Failure writeFailure(lxw_error error, int savedErrno, const QString& path)
{
    // The system's error tells more, such as a full disk, so the library's own text serves only
    // when errno was left at 0.
    if (savedErrno != 0)
        return failureFromErrno(savedErrno, path);
    return Failure(FailureNo::DeviceIoError, QString::fromUtf8(lxw_strerror(error)), path);
}

void fillWorksheet(lxw_worksheet* ws, XlsxFormats& formats, const SheetModel& sheet)
{
    const int32_t lastRow = sheet.lastRow(), lastCol = sheet.lastCol();
    const auto& merges = sheet.merges();
    // The cells a merge covers but its first.
    std::vector<char> hidden(size_t(lastRow + 1) * size_t(lastCol + 1), 0);
    // The table has an unused row 0 and column 0, so the model's 1-based numbers index it
    // directly: with lastCol 4, cell (2, 3) is at 2 * 5 + 3 = 13. Merges reaching past the last
    // row or column are cut there to stay inside it.
    for (const SheetRange& m : merges)
        for (int32_t r = m.row1; r <= std::min(m.row2, lastRow); ++r)
            for (int32_t c = m.col1; c <= std::min(m.col2, lastCol); ++c)
                if (r != m.row1 || c != m.col1)
                    hidden[size_t(r) * size_t(lastCol + 1) + size_t(c)] = 1;
    for (int32_t r = 1; r <= lastRow; ++r)
        for (int32_t c = 1; c <= lastCol; ++c) {
            if (hidden[size_t(r) * size_t(lastCol + 1) + size_t(c)])
                continue;
            lxw_format* fmt = formats.get(sheet.format(r, c));
            const SheetValue v = sheet.value(r, c);
            switch (v.kind) {
            case SheetValue::Kind::Text:
                worksheet_write_string(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), cellBytes(v.text).constData(), fmt);
                break;
            case SheetValue::Kind::Number:
                worksheet_write_number(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), v.number, fmt);
                break;
            case SheetValue::Kind::Empty:
                // An empty cell is written only for its format, so that its fill and borders show.
                if (fmt)
                    worksheet_write_blank(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), fmt);
                break;
            }
        }
    // Merges come after the cells because worksheet_merge_range writes the block's cells itself:
    // the text into the first, formatted blanks into the rest. It replaces what the loop above put
    // in the first cell.
    for (const SheetRange& m : merges) {
        const SheetValue v = sheet.value(m.row1, m.col1);
        lxw_format* fmt = formats.get(sheet.format(m.row1, m.col1));
        worksheet_merge_range(ws, lxw_row_t(m.row1 - 1), lxw_col_t(m.col1 - 1), lxw_row_t(m.row2 - 1),
                              lxw_col_t(m.col2 - 1), v.kind == SheetValue::Kind::Text ? cellBytes(v.text).constData() : "",
                              fmt);
        // The merge call takes only a string, so a number is written over the first cell
        // afterwards. Before the merge it would be lost.
        if (v.kind == SheetValue::Kind::Number)
            worksheet_write_number(ws, lxw_row_t(m.row1 - 1), lxw_col_t(m.col1 - 1), v.number, fmt);
    }
    for (const auto& [c, width] : sheet.columnWidths())
        worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), width, nullptr);
    for (const auto& [r, height] : sheet.rowHeights())
        worksheet_set_row(ws, lxw_row_t(r - 1), height, nullptr);
}

}  // namespace

void writeXlsx(const SheetModel& sheet, const QString& path)
{
    const QFileInfo target(path);
    // Checked first, as otherwise the rename would fail only after the whole workbook was written.
    if (target.isDir())
        throw Failure(FailureNo::PathFileAccessError, QStringLiteral("Is a folder"), path);
    QString temporary;
    {
        // For /home/a/report.xlsx this gives /home/a/.report-XXXXXX.part, with the X's replaced by
        // a unique part. The target's own folder keeps both names on one file system, which rename
        // needs.
        QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() +
                               QStringLiteral("-XXXXXX.part"));
        // The file must outlive this object: it holds the name until the library opens it again by
        // that name.
        reserve.setAutoRemove(false);
        errno = 0;
        if (!reserve.open()) {
            const int saved = errno;
            throw saved ? failureFromErrno(saved, path)
                        : Failure(FailureNo::PathNotFound, reserve.errorString(), path);
        }
        temporary = reserve.fileName();
    }
    const QByteArray temporaryName = QFile::encodeName(temporary);
    lxw_workbook_options options{};
    // Constant memory mode flushes each row once a later one is begun. The merges go back to
    // earlier rows, so the rows must stay in memory.
    options.constant_memory = LXW_FALSE;
    options.tmpdir = nullptr;
    lxw_workbook* wb = workbook_new_opt(temporaryName.constData(), &options);
    if (!wb) {
        QFile::remove(temporary);
        throw Failure(FailureNo::OutOfMemory, QStringLiteral("Out of memory"), path);
    }
    const QByteArray name = sheet.name.toUtf8();
    lxw_worksheet* ws = nullptr;
    // An empty name or one the format forbids, such as one over 31 characters, falls through to
    // the library's default name.
    if (!name.isEmpty() && workbook_validate_sheet_name(wb, name.constData()) == LXW_NO_ERROR)
        ws = workbook_add_worksheet(wb, name.constData());
    if (!ws)
        ws = workbook_add_worksheet(wb, nullptr);
    XlsxFormats formats(wb);
    if (ws)
        fillWorksheet(ws, formats, sheet);
    // Cleared so that a value left by earlier calls is not taken for the reason closing failed.
    errno = 0;
    // Closing writes the file and frees the workbook with its sheets and formats, so ws may only
    // be compared with null from here on. It runs even without a sheet, to free the workbook.
    const lxw_error closed = workbook_close(wb);
    const int saved = errno;
    if (closed != LXW_NO_ERROR || !ws) {
        QFile::remove(temporary);
        throw writeFailure(closed, closed == LXW_NO_ERROR ? 0 : saved, path);
    }
    // The temporary was private to the user: the workbook gets what a new
    // file of the user gets, or keeps the permissions of the one it replaces.
    struct stat replaced {};
    // The mask 07777 drops the file type bits: 0100640 becomes 0640. For a new file under umask
    // 022 the result is 0666 & ~022 = 0644. This is set before the rename, so the target never
    // appears with the temporary's permissions.
    const mode_t permissions = ::stat(QFile::encodeName(path).constData(), &replaced) == 0
                                   ? mode_t(replaced.st_mode & 07777)
                                   : mode_t(0666 & ~currentUmask());
    ::chmod(temporaryName.constData(), permissions);
    // The finished file takes its name, in one step: a workbook of that name
    // (the user agreed to replace it) is replaced whole or stays.
    if (std::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0) {
        // Saved first, because removing the temporary may change errno.
        const int failed = errno;
        QFile::remove(temporary);
        throw failureFromErrno(failed, path);
    }
}

}  // namespace crv
