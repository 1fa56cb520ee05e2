// The GPS import dialog.
#include "dialogs/ui/frmGps.h"

#include "core/def_txt.h"
#include "core/interaction.h"
#include "core/module1_helpers.h"
#include "core/program_wide.h"
#include "core/strings.h"
#include "dialogs/ui/dialog_geometry.h"
#include "trip/file_command_helpers.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

namespace crv {

namespace {

// The last file the dialog read, proposed again next time.
struct LastGpsFile {
    QString path;
};

// Written by readFile() after a successful reading only; chooseAndRead() proposes the file's name
// from it.
QString& lastGpsFile() { return programWideRecord<LastGpsFile>().path; }

// Ties the wait cursor to a block, so it is taken back on every way out of it.
struct GpsWaitPointer {
    GpsWaitPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~GpsWaitPointer() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

frmGps::frmGps(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmGps"));
    setModal(true);
    setWindowTitle(resText(2415));
    lines_ = new NmeaLinesModel(this);
    fixes_ = new RmcFixModel(this);
    // Both models work on the dialog's own log_ through a pointer, so its content must not be
    // exchanged while they hold it; see readFile().
    lines_->setLog(&log_);
    fixes_->setLog(&log_);

    txtO = new QTableView(this);
    txtO->setObjectName(QStringLiteral("txtO"));
    txtO->setModel(lines_);
    txtO->horizontalHeader()->hide();
    txtO->horizontalHeader()->setStretchLastSection(false);
    txtO->setColumnWidth(0, twipsToPixels(20000));
    txtO->verticalHeader()->setMinimumWidth(twipsToPixels(500));
    txtO->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    txtO->verticalHeader()->setDefaultSectionSize(txtO->fontMetrics().height() + 4);
    txtO->setWordWrap(false);
    // Its one column, wider than the window, scrolls by pixels: by items
    // it could not scroll at all, and a narrowed window cut its lines.
    txtO->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    txtO->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control, not along the cells.
    txtO->setTabKeyNavigation(false);
    txtO->setSelectionBehavior(QAbstractItemView::SelectRows);
    txtO->setSelectionMode(QAbstractItemView::SingleSelection);

    mGI = new QTableView(this);
    mGI->setObjectName(QStringLiteral("mGI"));
    mGI->setModel(fixes_);
    mGI->verticalHeader()->hide();
    mGI->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    mGI->verticalHeader()->setDefaultSectionSize(mGI->fontMetrics().height() + 4);
    mGI->setWordWrap(false);
    mGI->setTabKeyNavigation(false);
    mGI->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mGI->setSelectionBehavior(QAbstractItemView::SelectRows);
    mGI->setSelectionMode(QAbstractItemView::SingleSelection);
    // Smallest widths in pixels. A column grows when its heading needs more: for the first one, a
    // heading of 60 pixels gives 76 instead of 50.
    const int widths[8] = {50, 70, 90, 90, 150, 100, 140, 90};
    const QFontMetrics header(mGI->horizontalHeader()->font());
    for (int c = 0; c < 8; ++c)
        mGI->setColumnWidth(
            c, std::max(widths[c], header.horizontalAdvance(fixes_->headerData(c, Qt::Horizontal).toString()) + 16));

    lblSkipped = new QLabel(this);
    lblSkipped->setObjectName(QStringLiteral("lblSkipped"));
    lblSkipped->setWordWrap(true);

    cmdImport = new QPushButton(resText(1316), this);
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    cmdCancel = new QPushButton(resText(1300), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdImport, cmdCancel}) {
        setBoldFont(b);
        b->setAutoDefault(false);
        // A translated text longer than the design's width widens its button.
        b->resize(std::max(twipsToPixels(1212), b->sizeHint().width()), twipsToPixels(372));
    }
    cmdImport->setDefault(true);
    connect(cmdImport, &QPushButton::clicked, this, [this] { importFixes(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Wide enough for the fixes' columns and the counts below them.
    resize(std::max(twipsToPixels(8070), 780), std::max(twipsToPixels(4905), 460));
    setMinimumSize(320, 240);
    placeControls();
}

frmGps::~frmGps() = default;

// Divides the window from top to bottom into the lines, the fixes, the label with the counts and a
// strip for the buttons. With a height of 460 and a strip of 33 pixels, half is 213. The lower
// limits keep both tables from vanishing or getting a negative height in a small window.
void frmGps::placeControls()
{
    const int w = width();
    const int h = height();
    const int strip = twipsToPixels(500);
    const int gap = twipsToPixels(10);
    const int half = std::max(40, (h - strip) / 2);
    txtO->setGeometry(gap, gap, w - 2 * gap, half - gap);
    // The counts' lines and room above them for the marks over capitals
    // ("Ü"), which stand higher than the font's ascent.
    const int label = lblSkipped->isHidden() ? 0 : lblSkipped->heightForWidth(w - 12) + 4;
    mGI->setGeometry(gap, half, w - 2 * gap, std::max(30, h - strip - half - label - 2 * gap));
    lblSkipped->setGeometry(6, mGI->geometry().bottom() + 2, w - 12, label);
    // Centres the buttons in the strip. They are placed from the right edge inwards, Cancel first,
    // since Import takes its position from it.
    const int y0 = h - (strip - cmdCancel->height()) / 2 - cmdCancel->height();
    cmdCancel->move(w - twipsToPixels(250) - cmdCancel->width(), y0);
    cmdImport->move(cmdCancel->x() - twipsToPixels(500 / 3) - cmdImport->width(), y0);
}

void frmGps::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeControls();
}

// The label appears only if some sentence was skipped. Its visibility is set before
// placeControls(), which gives it room accordingly.
void frmGps::showCounts()
{
    lblSkipped->setText(skippedSentencesText(log_));
    lblSkipped->setVisible(log_.badChecksum + log_.noFix + log_.unreadable > 0);
    placeControls();
}

// Reads into a fresh log, so a failed reading shows its error and leaves the log on display as it
// was.
bool frmGps::readFile(const QString& path)
{
    NmeaLog fresh;
    QString error;
    bool ok = false;
    {
        GpsWaitPointer wait;
        ok = readNmeaLog(path, fresh, &error);
    }
    if (!ok) {
        userInteraction().messageBox(resText(3980).arg(path, error), MsgBox::OkOnly | MsgBox::Exclamation,
                                     resText(2415));
        return false;
    }
    // The models let go of the log before its content is replaced and get it again afterwards, so
    // they do not work on a half exchanged log and start anew on the new lines.
    lines_->setLog(nullptr);
    fixes_->setLog(nullptr);
    log_ = std::move(fresh);
    lines_->setLog(&log_);
    fixes_->setLog(&log_);
    showCounts();
    // When F12 reads the file again, `path` refers to log_.path itself and so gives the path of
    // the new log here.
    lastGpsFile() = path;
    return true;
}

// Returns false when no file was chosen or it could not be read. The proposed name is that of the
// last file, while the folder is the one set for GPS files.
bool frmGps::chooseAndRead()
{
    FileDialogRequest req;
    req.title = resText(2448);
    req.directory = addBackslash(getDefTxt(DefTxtEntry::GpsFolder));
    req.fileName = getFileName(lastGpsFile());
    req.filters = dialogFilters(resText(2450));
    const std::optional<QString> chosen = userInteraction().openFileName(req);
    if (!chosen || chosen->trimmed().isEmpty())
        return false;
    if (!readFile(*chosen))
        return false;
    setWindowTitle(resText(2415));
    return true;
}

void frmGps::keyPressEvent(QKeyEvent* event)
{
    // Before a first successful reading there is no path, and F12 goes to the base class like any
    // other key. A count of 120 lines shows as 119; the cast comes before the subtraction, so an
    // empty list gives -1.
    if (event->key() == Qt::Key_F12 && !log_.path.isEmpty()) {
        // Read again; the caption counts the lines as the reading left them.
        if (readFile(log_.path))
            setWindowTitle(resText(2460) + QString::number(qlonglong(log_.lines.size()) - 1) + QLatin1Char(')'));
        return;
    }
    QDialog::keyPressEvent(event);
}

// Closes the dialog in two of three cases. After an import imported_ is set and the dialog
// accepted; KeptOpen closes it as a cancel. With too many fixes it stays open and nothing is
// reported as imported.
bool frmGps::importFixes()
{
    switch (importGpsFixes(log_)) {
    case GpsImportResult::Imported:
        imported_ = true;
        accept();
        return true;
    case GpsImportResult::KeptOpen:
        reject();
        return false;
    case GpsImportResult::TooMany:
        return false;
    }
    return false;
}

// The file is chosen and read before the dialog appears, so without a readable file it is never
// shown. The result comes from imported(), not from exec().
bool runGpsImportDialog(QWidget* parent)
{
    frmGps dialog(parent);
    if (!dialog.chooseAndRead())
        return false;
    dialog.exec();
    return dialog.imported();
}

}  // namespace crv
