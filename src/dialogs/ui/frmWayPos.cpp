// The waypoint choice dialog.
#include "dialogs/ui/frmWayPos.h"

#include "core/module1.h"
#include "core/strings.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace crv {

namespace {

// Lets the user mark waypoints from the candidates in the global selection and writes the choice
// back there. The constructor copies the candidates into a WaypointChoiceModel, which also keeps
// the marks, as the grid's own selection is switched off. Marks are inverted by mouse through
// eventFilter or by keys through currentRowChanged, and marksChanged then updates OK. pressOk and
// pressAll fill result_ and set chose_; done turns these into the new selection and
// selectionCount. Entries count from 1, so selection[0] is neither read nor written.
std::vector<int> currentCandidates()
{
    std::vector<int> c;
    // Bounds the count at both ends: a negative selectionCount gives an empty list, and one beyond
    // the array, say 12 with 10 entries, is cut to 9, the last valid index.
    const int n = std::clamp<int>(selectionCount, 0, int(selection.size()) - 1);
    for (int i = 1; i <= n; ++i)
        c.push_back(selection[size_t(i)]);
    return c;
}

}  // namespace

frmWayPos::frmWayPos(const QString& prompt, bool pickOne, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      pickOne_(pickOne)
{
    setObjectName(QStringLiteral("frmWayPos"));
    setModal(true);
    setWindowTitle(resText(3000));

    model_ = new WaypointChoiceModel(currentCandidates(), tripWaypoints, this);
    mfgTm = new QTableView(this);
    mfgTm->setObjectName(QStringLiteral("mfgTm"));
    mfgTm->setModel(model_);
    mfgTm->setSelectionMode(QAbstractItemView::NoSelection);
    mfgTm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the buttons: it would otherwise walk the
    // cells, and a row it reached would count as marked.
    mfgTm->setTabKeyNavigation(false);
    mfgTm->verticalHeader()->hide();
    mfgTm->horizontalHeader()->setHighlightSections(false);
    mfgTm->setWordWrap(false);
    mfgTm->verticalHeader()->setDefaultSectionSize(mfgTm->fontMetrics().height() + 6);
    // With NoSelection the view highlights no rows itself, so the model gets the palette's
    // highlight brushes to paint the marked ones.
    model_->setMarkColours(palette().brush(QPalette::Active, QPalette::Highlight),
                           palette().brush(QPalette::Active, QPalette::HighlightedText));
    mfgTm->resizeColumnsToContents();
    mfgTm->setColumnWidth(1, std::max(mfgTm->columnWidth(1), 160));
    mfgTm->viewport()->installEventFilter(this);
    mfgTm->installEventFilter(this);

    lblUser = new QLabel(QString(prompt).replace(QChar(13), QLatin1Char('\n')), this);
    lblUser->setObjectName(QStringLiteral("lblUser"));
    lblUser->setWordWrap(true);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    cmdOK = new QPushButton(resText(1324), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAll = new QPushButton(resText(1330), this);
    cmdAll->setObjectName(QStringLiteral("cmdAll"));
    cmdAbbrechen = new QPushButton(resText(1323), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    for (QPushButton* b : {cmdOK, cmdAll, cmdAbbrechen}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(81);
    }
    cmdOK->setDefault(true);
    // Nothing is marked yet, so OK starts disabled, and marksChanged enables it once the model
    // calls the choice complete.
    cmdOK->setEnabled(false);
    cmdAll->setEnabled(!pickOne_);
    connect(cmdOK, &QPushButton::clicked, this, &frmWayPos::pressOk);
    connect(cmdAll, &QPushButton::clicked, this, &frmWayPos::pressAll);
    connect(cmdAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdAll);
    buttons->addWidget(cmdAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mfgTm, 1);
    layout->addWidget(lblUser);
    layout->addWidget(line);
    layout->addLayout(buttons);
    // Wide enough for every column, within reason.
    int columns = 0;
    for (int c = 0; c < WaypointChoiceModel::columnCountTotal; ++c)
        columns += mfgTm->columnWidth(c);
    resize(std::clamp(columns + 2 * mfgTm->frameWidth() + 24, 481, 1000), 231);
    // A fixed dialog, its prompt and buttons whole: the window manager then
    // offers neither resizing nor maximising it.
    setFixedSize(size().expandedTo(minimumSizeHint()));

    // A mouse press moves the current row too. pointerDown_ keeps that move from inverting the row
    // here and then again on release.
    connect(mfgTm->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                // A row reached with the keys is a marking of its own.
                if (!moving_ && !pointerDown_ && now.isValid()) {
                    model_->invertRows(now.row(), now.row());
                    marksChanged();
                }
            });
    // Making the first row current fires currentRowChanged. Without moving_ the dialog would open
    // with that row already marked.
    moving_ = true;
    if (model_->rowCount() > 0)
        mfgTm->setCurrentIndex(model_->index(0, 1));
    moving_ = false;
    setFocusProxy(mfgTm);
    mfgTm->setFocus();
}

frmWayPos::~frmWayPos()
{
    // Nothing of the grid reaches this dialog while its parts are destroyed.
    mfgTm->viewport()->removeEventFilter(this);
    mfgTm->removeEventFilter(this);
    disconnect(mfgTm->selectionModel(), nullptr, this, nullptr);
}

// Notes the row of the press and inverts up to the row of the release: down on row 2 and up on row
// 4 covers 2 to 4. The filter runs before the grid handles the press, so pointerDown_ is set by
// the time the current row changes. A double click brings two releases and so leaves a row as it
// was.
bool frmWayPos::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mfgTm->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::LeftButton) {
                anchorRow_ = mfgTm->rowAt(int(m->position().y()));
                pointerDown_ = true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease && pointerDown_) {
            auto* m = static_cast<QMouseEvent*>(event);
            pointerDown_ = false;
            int end = mfgTm->rowAt(int(m->position().y()));
            // A release outside the rows counts as the first row when above the grid, otherwise as
            // the last.
            if (end < 0)
                end = m->position().y() < 0 ? 0 : model_->rowCount() - 1;
            // One marking per press and release: every row it covers inverts.
            if (anchorRow_ >= 0) {
                model_->invertRows(anchorRow_, end);
                marksChanged();
            }
            anchorRow_ = -1;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmWayPos::marksChanged()
{
    cmdOK->setEnabled(model_->choiceComplete(pickOne_));
}

void frmWayPos::pressOk()
{
    // The same test as in marksChanged, so an incomplete choice cannot get through whatever
    // triggered the call.
    if (!model_->choiceComplete(pickOne_))
        return;
    result_ = model_->chosen();
    chose_ = true;
    accept();
}

// Takes over the candidates regardless of their marks, which is why it does nothing when one
// waypoint is to be picked.
void frmWayPos::pressAll()
{
    if (pickOne_)
        return;
    result_ = model_->candidates();
    chose_ = true;
    accept();
}

// accept and reject both end here, so the global selection is written in one place. Without chose_
// the count becomes 0, which callers read as cancelled.
void frmWayPos::done(int result)
{
    if (chose_) {
        selectionCount = 0;
        for (int c : result_) {
            if (selectionCount + 1 >= int(selection.size()))
                break;
            // Counts up before storing: the first choice goes to selection[1], and selectionCount
            // ends as the index of the last one. The test above stops before the array's end.
            selection[size_t(++selectionCount)] = int16_t(c);
        }
    } else {
        selectionCount = 0;
    }
    QDialog::done(result);
}

void chooseWaypoints(const QString& prompt, bool pickOne, QWidget* parent)
{
    frmWayPos dialog(prompt, pickOne, parent);
    dialog.exec();
}

}  // namespace crv
