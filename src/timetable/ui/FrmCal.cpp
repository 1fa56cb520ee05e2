#include "timetable/ui/FrmCal.h"

#include "core/strings.h"
#include "core/twips.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace crv {

namespace {

// The calendar's names (months, weekdays) in the program's language; the
// week starts on Monday in both.
QLocale calendarLocale()
{
    return languageOffset == 0 ? QLocale(QLocale::German, QLocale::Germany)
                               : QLocale(QLocale::English, QLocale::UnitedKingdom);
}

}  // namespace

FrmCal::FrmCal(bool wizardMode, const QDate& start, QWidget* parent) : QDialog(parent), wizardMode_(wizardMode)
{
    setObjectName(QStringLiteral("FrmCal"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(resText(1383));
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(twipsToPixels(180), twipsToPixels(90), twipsToPixels(180), twipsToPixels(90));
    auto* grid = new QGridLayout;
    grid->setSpacing(twipsToPixels(90));
    outer->addLayout(grid);

    const QDate today = QDate::currentDate();
    const int shown = wizardMode ? 1 : 6;
    const QDate first = wizardMode ? (start.isValid() ? start : today) : today;
    for (int i = 0; i < shown; ++i) {
        auto* cal = new QCalendarWidget(this);
        cal->setObjectName(i == 0 ? QStringLiteral("msCal") : QStringLiteral("msCal%1").arg(i));
        cal->setGridVisible(false);
        // Month and day names in the program's language, not the system's.
        cal->setLocale(calendarLocale());
        cal->setMinimumSize(twipsToPixels(5220) / (wizardMode ? 1 : 2), twipsToPixels(2670));
        const QDate month = first.addMonths(i);
        cal->setCurrentPage(month.year(), month.month());
        if (i == 0)
            cal->setSelectedDate(first);
        grid->addWidget(cal, i / 3, i % 3);
        months.push_back(cal);
    }
    msCal = months.front();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = new QPushButton(resText(1324), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdAbbrechen = new QPushButton(resText(1323), this);
    cmdAbbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    for (QPushButton* b : {cmdOK, cmdAbbrechen}) {
        b->setMinimumSize(twipsToPixels(1212), twipsToPixels(336));
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        buttons->addWidget(b);
    }
    cmdAbbrechen->setVisible(wizardMode);
    outer->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (wizardMode_)
            chosen_ = msCal->selectedDate();
        accept();
    });
    connect(cmdAbbrechen, &QPushButton::clicked, this, [this] {
        chosen_ = QDate();
        reject();
    });
    // Escape and the close box cancel: nothing is handed over.
    connect(this, &QDialog::rejected, this, [this] { chosen_ = QDate(); });
    connect(msCal, &QCalendarWidget::activated, this, [this](const QDate&) { cmdOK->click(); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QDate pickLegDate(const QDate& start, QWidget* parent)
{
    FrmCal w(true, start, parent);
    w.exec();
    return w.chosenDate();
}

void showCalendarMonths(QWidget* parent)
{
    FrmCal w(false, QDate(), parent);
    w.exec();
}

}  // namespace crv
