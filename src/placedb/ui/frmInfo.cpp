#include "placedb/ui/frmInfo.h"

#include "core/change_notifier.h"
#include "core/module1.h"
#include "core/program_folder.h"
#include "core/program_wide.h"
#include "core/program_windows.h"
#include "core/record_codec.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/time_shift.h"
#include "core/twips.h"
#include "placedb/country_table.h"
#include "placedb/entry_rules.h"
#include "placedb/place_database_state.h"
#include "placedb/place_hooks.h"
#include "placedb/place_list_state.h"
#include "placedb/place_records.h"
#include "placedb/ui/db_button_icons.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>

namespace crv {

namespace {

QRect infoRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

QFont arial(double points, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void colour(QLabel* l, QColor c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// The window's first size; it is never made smaller.
constexpr int designWidthTwips = 4320;
constexpr int designHeightTwips = 1935;
// One row of the place's values.
constexpr int rowTwips = 240;

// A value laid out from (x, y) to `right`, wrapped at its blanks over as
// many lines as its text needs there, at least `minHeight` pixels high; the
// height it takes. `shortfall` grows to how much a line lacks for its
// longest word.
int placeWrapped(QLabel* l, int x, int y, int right, int minHeight, int& shortfall)
{
    const int room = std::max(1, right - x);
    const QFontMetrics fm(l->font());
    const QString text = l->text();
    const QRect need = fm.boundingRect(QRect(0, 0, room, 1 << 20), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), text);
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        shortfall = std::max(shortfall, fm.horizontalAdvance(word) + 1 - room);
    const int height = std::max(minHeight, need.height());
    l->setGeometry(x, y, room, height);
    return height;
}

void clockStyle(QLabel* l)
{
    l->setFont(arial(9.75, true));
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(9.75);
    f.setBold(true);
    l->setFont(f);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, QColor(0, 255, 0));
    l->setPalette(p);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setText(QStringLiteral("--:--:--"));
}

// The built-in picture of an unknown country: the red cross of the
// database window's abort button.
QPixmap redCross() { return databaseButtonIcon(7).pixmap(16, 16); }

// The hide button's picture: a blue diagonal cross.
QPixmap blueCross()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 255), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 3), QPointF(13, 13));
    p.drawLine(QPointF(13, 3), QPointF(3, 13));
    return pm;
}

// The picture of flag record k of \files\wwFl.fil, decoded in memory; a
// null image when the file, the record or its bytes give none.
QImage flagPicture(int k)
{
    QFile f(QDir(programFolder()).filePath(QStringLiteral("files/wwFl.fil")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    try {
        RecordReader r(f.readAll(), f.fileName());
        const QByteArray bytes = readFlagPicture(r, k);
        return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

namespace {

struct InfoWindowClock {
    std::function<QDateTime()> utc = [] { return QDateTime::currentDateTimeUtc(); };
};

}  // namespace

std::function<QDateTime()>& frmInfo::utcClock() { return programWideRecord<InfoWindowClock>().utc; }

frmInfo::frmInfo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmInfo"));
    registerProgramObject(WindowName::info, this);
    buildWidgets();
    setInfoCaptions();
    showPrompt();
    Picture1->hide();
    // A language switch re-captions the window and shows its object again.
    connect(&changeNotifier(), &ChangeNotifier::languageChanged, this,
            [this] { actualizeMe(9999999, 22222, false, true); });
    // A waypoint on show belongs to the trip that was open: a trip opened,
    // closed or renumbered leaves nothing of it here; an edit of its row
    // shows the row anew.
    connect(&changeNotifier(), &ChangeNotifier::tripReset, this, [this] {
        if (display_ == Display::Waypoint)
            showPrompt();
    });
    connect(&changeNotifier(), &ChangeNotifier::tripRowsChanged, this, [this](int first, int last) {
        if (display_ == Display::Waypoint && shownIndex_ >= first && shownIndex_ <= last)
            showWaypoint(shownIndex_);
    });
}

frmInfo::~frmInfo()
{
    unregisterProgramObject(WindowName::info, this);
}

void frmInfo::buildWidgets()
{
    // The window can be widened (and made taller): its values take the
    // width, and a value longer than its line goes on over the next.
    setMinimumSize(twipsToPixels(designWidthTwips), twipsToPixels(designHeightTwips));
    resize(minimumSize());
    userSize_ = size();
    refit_ = new QTimer(this);
    refit_->setSingleShot(true);
    connect(refit_, &QTimer::timeout, this, [this] {
        // Not in the middle of a drag of the frame: the window follows
        // once the user lets go.
        if (QApplication::mouseButtons() != Qt::NoButton)
            refit_->start(50);
        else
            fitToContents();
    });
    panels = new QStackedWidget(this);
    panels->setGeometry(infoRect(10, 10, 4300, 1545));

    pickKnd = new QWidget;
    pickKnd->setObjectName(QStringLiteral("pickKnd"));
    lblInfo = new QLabel(pickKnd);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setFont(arial(9.75, false, true));
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->setGeometry(infoRect(120, 300, 4000, 800));
    picInfo = new QWidget(pickKnd);
    picInfo->setObjectName(QStringLiteral("picInfo"));
    picInfo->setGeometry(infoRect(0, 0, 4260, 1545));
    const int tops[8] = {0, 240, 480, 1200, 960, 960, 960, 720};
    const int captionWidth = 1020;
    for (int i = 0; i < 8; ++i) {
        auto* c = new QLabel(picInfo);
        c->setObjectName(QStringLiteral("lblBez(%1)").arg(i));
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        c->setFont(arial(8.25));
        auto* v = new QLabel(picInfo);
        v->setObjectName(QStringLiteral("lblN(%1)").arg(i));
        lblBez[size_t(i)] = c;
        lblN[size_t(i)] = v;
        if (i < 3 || i == 7) {
            c->setGeometry(infoRect(0, tops[i], captionWidth, 240));
            v->setGeometry(infoRect(captionWidth + 60, tops[i], 4260 - captionWidth - 60, 240));
            // A name, a country, a region or an info line is never cut: it
            // goes on over as many lines as it needs.
            v->setWordWrap(true);
            v->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
    }
    lblN[0]->setFont(arial(9.75, true));
    colour(lblN[0], QColor(0, 0, 255));
    lblN[1]->setFont(arial(9, true));
    // The time shift goes on over two rows where it is wider than its room
    // ("+13.75 Std."): the row is two lines high.
    lblN[3]->setWordWrap(true);
    colour(lblN[1], QColor(0, 64, 0));
    lblN[2]->setFont(arial(9));
    colour(lblN[2], QColor(128, 64, 0));
    lblN[7]->setFont(arial(8.25));
    colour(lblN[7], QColor(0, 0, 192));
    for (int s = 0; s < 2; ++s) {
        auto* row = new QWidget(picInfo);
        row->setObjectName(QStringLiteral("picS(%1)").arg(s));
        row->setGeometry(infoRect(0, 960, 4260, 480));
        picS[size_t(s)] = row;
        const int a = s == 0 ? 3 : 5;
        const int b = s == 0 ? 4 : 6;
        lblBez[size_t(a)]->setParent(row);
        lblN[size_t(a)]->setParent(row);
        lblBez[size_t(b)]->setParent(row);
        lblN[size_t(b)]->setParent(row);
        lblBez[size_t(a)]->setGeometry(infoRect(0, 0, captionWidth, 480));
        lblBez[size_t(a)]->setWordWrap(true);
        lblN[size_t(a)]->setGeometry(infoRect(captionWidth + 60, 0, 900, 480));
        lblBez[size_t(b)]->setGeometry(infoRect(2040, 0, 900, 480));
        lblBez[size_t(b)]->setWordWrap(true);
        lblN[size_t(b)]->setGeometry(infoRect(2990, 90, 1230, 300));
    }
    lblBez[3]->setFont(arial(7.5));
    lblN[3]->setFont(arial(9, true));
    colour(lblN[3], QColor(64, 64, 64));
    clockStyle(lblN[4]);
    lblN[5]->setFont(arial(9));
    colour(lblN[5], QColor(0, 64, 0));
    lblN[6]->setFont(arial(9, true));
    colour(lblN[6], QColor(64, 64, 64));
    Picture1 = new QLabel(picInfo);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setScaledContents(false);
    tmrTime = new QTimer(this);
    tmrTime->setInterval(500);
    connect(tmrTime, &QTimer::timeout, this, &frmInfo::tickPlaceClock);

    picWp = new QWidget;
    picWp->setObjectName(QStringLiteral("picWp"));
    lblWPNr = new QLabel(picWp);
    lblWPNr->setObjectName(QStringLiteral("lblWPNr"));
    lblWPNr->setFont(arial(9, true));
    lblWPNr->setGeometry(infoRect(60, 30, 4200, 300));
    LblWpN = new QLabel(picWp);
    LblWpN->setObjectName(QStringLiteral("LblWpN"));
    LblWpN->setFont(arial(9.75));
    LblWpN->setWordWrap(true);
    LblWpN->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblWpN->setGeometry(infoRect(60, 360, 4200, 330));
    Label2 = new QLabel(picWp);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(arial(8.25));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setGeometry(infoRect(60, 900, 1800, 300));
    lblWpZeitV = new QLabel(picWp);
    lblWpZeitV->setObjectName(QStringLiteral("lblWpZeitV"));
    clockStyle(lblWpZeitV);
    lblWpZeitV->setGeometry(infoRect(1950, 900, 1230, 300));
    tmrWpZeitV = new QTimer(this);
    tmrWpZeitV->setInterval(500);
    connect(tmrWpZeitV, &QTimer::timeout, this, &frmInfo::tickWaypointClock);

    picGeoN = new QWidget;
    picGeoN->setObjectName(QStringLiteral("picGeoN"));
    lblGeoNType = new QLabel(picGeoN);
    lblGeoNType->setObjectName(QStringLiteral("lblGeoNType"));
    lblGeoNType->setFont(arial(9));
    lblGeoNType->setGeometry(infoRect(120, 60, 4000, 300));
    lblGeon = new QLabel(picGeoN);
    lblGeon->setObjectName(QStringLiteral("lblGeon"));
    lblGeon->setFont(arial(9.75, true, true));
    colour(lblGeon, QColor(0, 0, 255));
    lblGeon->setWordWrap(true);
    lblGeon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblGeon->setGeometry(infoRect(300, 420, 3735, 810));

    panels->addWidget(pickKnd);
    panels->addWidget(picWp);
    panels->addWidget(picGeoN);

    chkOnlyOnMouseClick = new QCheckBox(this);
    chkOnlyOnMouseClick->setObjectName(QStringLiteral("chkOnlyOnMouseClick"));
    chkOnlyOnMouseClick->setFont(arial(6.75));
    chkOnlyOnMouseClick->setGeometry(infoRect(60, 1500, 1500, 435));
    cmdHide = new QPushButton(this);
    cmdHide->setObjectName(QStringLiteral("cmdHide"));
    cmdHide->setIcon(blueCross());
    cmdHide->setGeometry(infoRect(1650, 1590, 375, 315));
    cmdHide->setEnabled(false);
    connect(cmdHide, &QPushButton::clicked, this, &frmInfo::hideClick);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmdB(%1)").arg(i));
        b->setGeometry(i == 0 ? infoRect(2085, 1590, 1080, 315) : infoRect(3210, 1590, 1050, 315));
        cmdB[size_t(i)] = b;
    }
    cmdB[1]->setDefault(true);
    connect(cmdB[0], &QPushButton::clicked, this, &frmInfo::editClick);
    connect(cmdB[1], &QPushButton::clicked, this, &frmInfo::closeClick);
}

void frmInfo::setInfoCaptions()
{
    setWindowTitle(resText(3470));
    chkOnlyOnMouseClick->setText(resText(3471).replace(QStringLiteral("- "), QStringLiteral("-\n")));
    cmdB[0]->setText(resText(1715));
    cmdB[1]->setText(resText(1310));
    cmdHide->setToolTip(resText(3472));
    Label2->setText(resText(1875));
    for (int i = 0; i < 8; ++i)
        lblBez[size_t(i)]->setText(resText(3473 + i));
    // The long caption breaks where its text says.
    lblBez[3]->setText(resText(3476).replace(QStringLiteral("- "), QStringLiteral("-\n")).trimmed());
    lblInfo->setText(resText(3481));
}

void frmInfo::actualizeMe(int32_t mapDatPos, int16_t mapDatType, bool wasClickd, bool onlyRefresh)
{
    if (mapDatPos == 9999999 && mapDatType == 22222 && !wasClickd && onlyRefresh) {
        setInfoCaptions();
        showAgain();
        return;
    }
    if (!onlyRefresh) {
        if (mapDatPos == 0 || (chkOnlyOnMouseClick->isChecked() && !wasClickd))
            return;
        shownIndex_ = mapDatPos;
    }
    switch (mapDatType) {
    case 8:
        showGeoName(-1);
        break;
    case 3:
    case 4:
    case 5:
        showWaypoint(mapDatPos);
        break;
    case 1:
    case 2:
        showPlace();
        break;
    default:
        showPrompt();
        break;
    }
}

void frmInfo::showAgain()
{
    switch (display_) {
    case Display::Place:
        showPlace();
        break;
    case Display::Waypoint:
        showWaypoint(shownIndex_);
        break;
    case Display::GeoName:
        showGeoName(geoNameIndex_.toInt());
        break;
    case Display::Prompt:
        break;
    }
}

void frmInfo::showGeoName(int32_t index)
{
    tmrTime->stop();
    tmrWpZeitV->stop();
    cmdB[0]->setEnabled(true);
    cmdHide->setEnabled(false);
    panels->setCurrentWidget(picGeoN);
    display_ = Display::GeoName;
    const auto& info = placeDatabaseHooks().getPosInfoX;
    const QString s = info ? info(index) : QString();
    if (s.size() >= 400) {
        lblGeon->setText(s.mid(100, 300).trimmed());
        lblGeoNType->setText(s.left(100).trimmed());
        geoNameIndex_ = s.size() >= 480 ? s.mid(470, 10).trimmed() : QString::number(shownIndex_);
    }
    fitToContents();
}

void frmInfo::showPlace()
{
    tmrWpZeitV->stop();
    panels->setCurrentWidget(pickKnd);
    display_ = Display::Place;
    const int32_t i = std::abs(shownIndex_);
    const CountryTable* countries = hooks.countries ? hooks.countries() : nullptr;
    const bool english = languageOffset > 0;
    auto countryName = [&](const QString& c) { return countries ? countries->setlandName(c, english) : c; };
    if (shownIndex_ < 0) {
        if (i < int32_t(listPlaces.size())) {
            const PlaceListRecord& p = listPlaces[size_t(i)];
            lblBez[0]->setText(resText(1870));
            lblBez[2]->setText(resText(3475).trimmed());
            lblN[0]->setText(p.city);
            lblN[1]->setText(countryName(p.country));
            lblN[2]->setText(p.name);   // the island and river row lies beneath
            lblN[3]->setText((p.timeShift > 0 ? QStringLiteral("+") : QString()) + QString::number(p.timeShift) +
                             u' ' + resText(2616));
            placeShift_ = p.timeShift;
            QString extra;
            if (!p.desc1.trimmed().isEmpty())
                extra = resText(3237) + u' ' + p.desc1.trimmed() + u';';
            if (!p.desc2.trimmed().isEmpty())
                extra += u' ' + resText(3482) + u' ' + p.desc2.trimmed();
            lblN[7]->setText(extra);
        }
        picS[0]->show();
        picS[1]->hide();
        tmrTime->start();
        tickPlaceClock();
        lblBez[7]->show();
        lblN[7]->show();
    } else {
        const bool port = portDatabaseMode != 0;
        if (i >= 1 && i < int32_t(dbPlaces.size())) {
            const PlaceRecord& p = dbPlaces[size_t(i)];
            lblN[0]->setText(p.city);
            lblN[1]->setText(countryName(p.country));
            if (port) {
                lblBez[0]->setText(resText(3378));
                lblBez[2]->setText(resText(3480).trimmed());
                lblN[2]->setText(p.description + u' ' + p.name);
                lblN[3]->setText(placeShiftText(p.timeShift));
                placeShift_ = p.timeShift;
            } else {
                lblBez[0]->setText(resText(3473).trimmed());
                lblBez[2]->setText(resText(1871));
                lblN[2]->setText(p.name);
                lblN[5]->setText(p.description);
                lblN[6]->setText(p.icao);
            }
        }
        if (port) {
            picS[0]->show();
            picS[1]->hide();
            tmrTime->start();
            tickPlaceClock();
        } else {
            picS[0]->hide();
            picS[1]->show();
            tmrTime->stop();
            lblN[4]->setText(QStringLiteral("--:--:--"));
        }
        lblBez[7]->hide();
        lblN[7]->hide();
    }
    showFlag();
    cmdHide->setEnabled(true);
    Picture1->show();
    lblInfo->hide();
    picInfo->show();
    cmdB[0]->setEnabled(true);
    Picture1->raise();
    fitToContents();
}

void frmInfo::showFlag()
{
    const CountryTable* countries = hooks.countries ? hooks.countries() : nullptr;
    const int k = countries ? countries->find(lblN[1]->text()) : -1;
    if (k < 0 || k == 77) {
        const QPixmap cross = redCross();
        Picture1->setPixmap(cross);
        Picture1->resize(cross.size());
        return;
    }
    const QImage flag = flagPicture(k);
    if (flag.isNull())
        return;  // the previous picture stays
    Picture1->setPixmap(QPixmap::fromImage(flag));
    Picture1->resize(flag.size());
}

void frmInfo::showWaypoint(int32_t index)
{
    // Nothing of a trip that is not open (any more).
    if (index < 1 || index > tripHeader.count || index >= int32_t(tripWaypoints.size())) {
        showPrompt();
        return;
    }
    tmrTime->stop();
    cmdB[0]->setEnabled(false);
    cmdHide->setEnabled(false);
    panels->setCurrentWidget(picWp);
    display_ = Display::Waypoint;
    const TripWaypoint& w = tripWaypoints[size_t(index)];
    int res = 3051;
    bool bold = false;
    QColor c = Qt::black;
    switch (w.kind) {
    case 1: res = 3050; bold = true; break;
    case 2: res = 3052; break;
    case 0: break;
    case 5: res = 3053; break;
    case 6: res = 3059; break;
    default:
        // Warning and dead points, and a kind the program does not know,
        // which is shown as a warning point is.
        res = 3054;
        bold = true;
        c = QColor(255, 0, 0);
        break;
    }
    lblWPNr->setText(resText(res) + QStringLiteral("   Nr. ") + QString::number(index));
    colour(lblWPNr, c);
    QFont f = LblWpN->font();
    f.setBold(bold);
    LblWpN->setFont(f);
    LblWpN->setText(w.name);
    if (!w.timeShift.trimmed().isEmpty()) {
        waypointShift_ = readTimeShift(w.timeShift).value_or(0);
        tmrWpZeitV->start();
    } else {
        tmrWpZeitV->stop();
        lblWpZeitV->setText(QStringLiteral("--:--:--"));
    }
    fitToContents();
}

void frmInfo::showPrompt()
{
    tmrTime->stop();
    tmrWpZeitV->stop();
    cmdB[0]->setEnabled(false);
    cmdHide->setEnabled(false);
    panels->setCurrentWidget(pickKnd);
    lblInfo->show();
    picInfo->hide();
    display_ = Display::Prompt;
    fitToContents();
}

int frmInfo::arrange(int width, int* shortfall)
{
    const auto px = [](int twips) { return twipsToPixels(twips); };
    const int panelWidth = width - px(20);
    // The panels' height at the window's first size, and what each needs.
    const int designPanel = px(1545);
    int placeShort = 0, waypointShort = 0, geoShort = 0;

    // The prompt, in the middle of the place panel.
    lblInfo->setGeometry(px(120), px(300), panelWidth - px(300), px(800));

    // A place: a caption and its value per row, the rows one below the
    // other as high as their values need. The flag stands at the right end
    // of the first rows; the values beside it end before it. A port's or
    // an airport's info line has two rows at least (the island and river
    // row of a list place is not there).
    const int infoWidth = panelWidth - px(40);
    Picture1->move(infoWidth - Picture1->width() - 1, 0);
    const int flagBottom = Picture1->isHidden() ? 0 : Picture1->y() + Picture1->height();
    const int valueLeft = px(1080);
    int y = 0;
    for (const int i : {0, 1, 2, 7}) {
        if (lblN[size_t(i)]->isHidden())
            continue;
        const bool besideFlag = y < flagBottom;
        const int right = besideFlag ? Picture1->x() - px(60) : infoWidth;
        const int rows = i == 2 && lblN[7]->isHidden() ? 2 : 1;
        lblBez[size_t(i)]->setGeometry(0, y, px(1020), px(rowTwips));
        y += placeWrapped(lblN[size_t(i)], valueLeft, y, right, rows * px(rowTwips), placeShort);
    }
    for (QWidget* row : picS)
        row->setGeometry(0, y, infoWidth, px(480));
    const int placePanel = std::max(designPanel, y + px(480) + px(105));

    // A waypoint: its kind and number, its name over as many lines as it
    // needs, the clock beneath.
    lblWPNr->setGeometry(px(60), px(30), panelWidth - px(100), px(300));
    const int nameHeight = placeWrapped(LblWpN, px(60), px(360), panelWidth - px(40), px(330), waypointShort);
    const int waypointMore = nameHeight - px(330);
    Label2->setGeometry(px(60), px(900) + waypointMore, px(1800), px(300));
    lblWpZeitV->setGeometry(px(1950), px(900) + waypointMore, px(1230), px(300));
    const int waypointPanel = designPanel + waypointMore;

    // A geographic name: its category above its name.
    lblGeoNType->setGeometry(px(120), px(60), panelWidth - px(300), px(300));
    const int geoHeight = placeWrapped(lblGeon, px(300), px(420), panelWidth - px(265), px(810), geoShort);
    const int geoPanel = designPanel + geoHeight - px(810);

    int panel = designPanel;
    int lacking = 0;
    switch (display_) {
    case Display::Place:
        panel = placePanel;
        lacking = placeShort;
        break;
    case Display::Waypoint:
        panel = waypointPanel;
        lacking = waypointShort;
        break;
    case Display::GeoName:
        panel = geoPanel;
        lacking = geoShort;
        break;
    case Display::Prompt:
        break;
    }
    if (shortfall)
        *shortfall = lacking;
    return px(designHeightTwips) - designPanel + panel;
}

void frmInfo::placeFrame(int width, int height)
{
    const auto px = [](int twips) { return twipsToPixels(twips); };
    const int panelHeight = height - px(390);
    panels->setGeometry(px(10), px(10), width - px(20), panelHeight);
    picInfo->setGeometry(0, 0, width - px(60), panelHeight);
    // The check box at the left, the buttons at the right of the bottom
    // edge.
    const int buttonsTop = height - px(345);
    chkOnlyOnMouseClick->setGeometry(px(60), height - px(435), px(1500), px(435));
    cmdB[1]->setGeometry(width - px(1110), buttonsTop, px(1050), px(315));
    cmdB[0]->setGeometry(width - px(2235), buttonsTop, px(1080), px(315));
    cmdHide->setGeometry(width - px(2670), buttonsTop, px(375), px(315));
}

int frmInfo::roomWidth() const
{
    if (auto* sw = qobject_cast<QMdiSubWindow*>(parentWidget()); sw && sw->parentWidget())
        return sw->parentWidget()->width() - (sw->width() - width());
    const QScreen* s = screen();
    return s ? s->availableGeometry().width() : width();
}

void frmInfo::fitToContents()
{
    const int least = minimumWidth();
    const int widest = std::max(least, roomWidth());
    int w = std::clamp(userSize_.width(), least, widest);
    int shortfall = 0;
    arrange(w, &shortfall);
    if (shortfall > 0)
        w = std::min(widest, w + shortfall);
    const int h = std::max({userSize_.height(), minimumHeight(), arrange(w)});
    const QSize wanted(w, h);
    if (size() == wanted) {
        placeFrame(w, h);
        return;
    }
    auto* sw = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sw && (sw->isMinimized() || sw->isMaximized())) {
        // The area gives it its size meanwhile.
        arrange(width());
        placeFrame(width(), height());
        return;
    }
    ownSize_ = wanted;
    if (!sw || !sw->parentWidget()) {
        resize(wanted);
        return;
    }
    // The sub-window grows or shrinks around the new size; one that stands
    // at the area's right edge keeps it there, and none runs past it.
    const QRect g = sw->geometry();
    const QSize frameSize = g.size() - size() + wanted;
    const int areaWidth = sw->parentWidget()->width();
    int left = g.x();
    if (g.right() >= areaWidth - 1)
        left = g.right() + 1 - frameSize.width();
    left = std::max(0, std::min(left, areaWidth - frameSize.width()));
    sw->setGeometry(QRect(QPoint(left, g.y()), frameSize));
    if (hooks.resizedItself)
        hooks.resizedItself();
}

QSize frmInfo::sizeHint() const
{
    return ownSize_.isValid() ? ownSize_ : minimumSize();
}

QSize frmInfo::minimumSizeHint() const { return minimumSize(); }

void frmInfo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A size the window did not give itself is the user's (or its first).
    const QSize now = event->size();
    const bool users = now != ownSize_;
    if (now.width() != ownSize_.width())
        userSize_.setWidth(now.width());
    if (now.height() != ownSize_.height())
        userSize_.setHeight(now.height());
    arrange(now.width());
    placeFrame(now.width(), now.height());
    // The values wrap anew at the new width: the height follows.
    if (users)
        refit_->start(0);
}

void frmInfo::tickPlaceClock() { lblN[4]->setText(localClockText(utcClock()(), placeShift_)); }

void frmInfo::tickWaypointClock() { lblWpZeitV->setText(localClockText(utcClock()(), waypointShift_)); }

void frmInfo::editClick()
{
    if (display_ == Display::GeoName && !geoNameIndex_.isEmpty()) {
        if (hooks.editGeoName)
            hooks.editGeoName(geoNameIndex_);
    } else if (display_ == Display::Place) {
        if (shownIndex_ >= -32768 && shownIndex_ <= 32767 && hooks.editPlace)
            hooks.editPlace(shownIndex_);
    }
}

void frmInfo::hideClick()
{
    if (display_ != Display::Place)
        return;
    if (const auto& hide = placeDatabaseHooks().hidePlace)
        hide(shownIndex_);
}

void frmInfo::closeClick()
{
    // The frame unloads the window through its sub-window's close.
    if (auto* sw = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sw->close();
    else
        close();
}

}  // namespace crv
