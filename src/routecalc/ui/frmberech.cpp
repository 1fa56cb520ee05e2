/*
 * Carries a route calculation from the user's side: it starts, pauses, continues and cancels runs
 * of the engine behind routeCalc() and shows their figures. A zero-interval timer drives the
 * engine in short slices on the GUI thread, and after each slice the labels whose figures changed
 * are rewritten. The captions of the start and cancel buttons double as state and decide what the
 * next press does. Layouts are kept as pixel places; arrange() turns them into the final geometry,
 * making room for place names that need several lines. The engine reports back through hooks bound
 * to this window, which the destructor empties before the window goes.
 */
#include "routecalc/ui/frmberech.h"

#include "core/change_notifier.h"
#include "core/def_txt.h"
#include "core/file_io.h"
#include "core/key_state.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/position_text.h"
#include "core/program_folder.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/ship_record.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/vb_numbers.h"
#include "routecalc/calc_markers.h"
#include "routecalc/route_engine.h"
#include "routecalc/run_preparation.h"
#include "trip/trip_undo.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <string_view>

namespace crv {

namespace {

// The background of lblChange_ is also state: toggleLayout() reads white as "the first layout
// comes next", so this colour must stay different from white.
constexpr QRgb layoutGreen = qRgb(139, 204, 134);
constexpr QRgb stockYellow = qRgb(255, 255, 0);
constexpr QRgb stockRed = qRgb(254, 66, 61);
constexpr QRgb labelBlue = qRgb(0, 0, 255);

// Stored colours have red in the low byte.
QColor storedColour(uint32_t c) { return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff)); }

// Labels paint their background from the Window role and push buttons from the Button role, so
// both are set and one helper serves either kind. toggleLayout() reads the Window role back.
void setBackground(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setForeground(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

bool isKmUnit() { return unitSettings.distUnit.compare(QStringLiteral("km"), Qt::CaseInsensitive) == 0; }

// The unit written behind the figures in the "sm" labels. With km chosen those labels still show
// sm; with another unit chosen they carry that unit's own text.
QString smUnitText() { return isKmUnit() ? QStringLiteral("sm") : unitSettings.distUnit; }

// A pattern with optional decimals ("0.###") leaves no separator behind a
// whole number.
QString patternText(double v, const QString& pattern)
{
    QString t = formatNumber(v, pattern);
    if (t.endsWith(localeDecimalSep()))
        t.chop(1);
    return t;
}

QString distanceText(double v, const QString& unit) { return formatNumber(v, QStringLiteral("0.0")) + QLatin1Char(' ') + unit; }

QString fuelText(double v, const QString& pattern = QStringLiteral("0.###"))
{
    return patternText(v, pattern) + QLatin1Char(' ') + unitSettings.fuelUnit + QLatin1Char(' ');
}

// The fuel figure as wide as `label` holds it: three decimals, or fewer
// where a large figure (eight digits of kg) would be cut at the label's
// edge, rounded to what is shown.
QString fittedFuelText(const QLabel* label, double v)
{
    const QFontMetrics metrics(label->font());
    // A framed label writes its text half an "x" in from its frame.
    const int room = label->contentsRect().width() - metrics.horizontalAdvance(QLatin1Char('x'));
    QString text;
    // Tries the patterns from fine to coarse and stops at the first that fits. If even the whole
    // number is too wide, its text is what remains after the loop.
    for (const char* pattern : {"0.###", "0.##", "0.#", "0"}) {
        text = fuelText(v, QString::fromLatin1(pattern));
        // fuelText() ends in a blank, which needs no room and is left out of the measure.
        if (metrics.horizontalAdvance(text.trimmed()) <= room)
            break;
    }
    return text;
}

QString rateText(double v)
{
    return patternText(v, QStringLiteral("0.#####")) + QLatin1Char(' ') + unitSettings.fuelUnit + QLatin1Char('/')
           + unitSettings.distUnit;
}

// The step as the user's number format writes it ("0,2" under a German
// locale), after a blank.
QString stepText(float step) { return QLatin1Char(' ') + singleToLocaleText(step) + QStringLiteral(" sm"); }

QString fileNameOf(const QString& path)
{
    // Backslashes become slashes first, so that paths in Windows form split as well. A path
    // without any separator comes back whole, an empty one stays empty.
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.section(QLatin1Char('/'), -1);
}

}  // namespace

QString frmberech::layoutsPath() { return QDir(programFolder()).filePath(QStringLiteral("files/fBerSets.fil")); }

frmberech::frmberech(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmberech"));
    registerProgramObject(objectName(), this);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    build();
    // A timer with interval 0 fires whenever the event loop has nothing else waiting, so mouse,
    // keys and painting get their turn between two slices.
    slices_.setInterval(0);
    connect(&slices_, &QTimer::timeout, this, &frmberech::runSlice);
    tmrZ_.setInterval(250);
    connect(&tmrZ_, &QTimer::timeout, this, [this] {
        blinkRed_ = !blinkRed_;
        if (hooks.targetMarker)
            hooks.targetMarker(blinkAt_, blinkRed_);
    });
    connect(&changeNotifier(), &ChangeNotifier::languageChanged, this, &frmberech::setCalcCaptions);
    // Rows taken out under a paused run, or after a run that is over (its
    // warning points reset): its caption and "Pos." name the rows as they
    // now are.
    connect(&changeNotifier(), &ChangeNotifier::tripReset, this, [this] {
        RouteCalcEngine& e = routeCalc();
        // While the slices are going, the next one shows the change by itself. A paused run shows
        // whatever changed; after a run just the leg number and the range follow, so the other
        // figures keep the result. Before a run showsRunFigures_ is false and the prepared labels
        // stay untouched.
        if (e.running() ? !slices_.isActive() : showsRunFigures_)
            showFigures(e.takeChangedFigures() & (e.running() ? CalcLabels::All : CalcLabels::LegNumber | CalcLabels::Range));
    });
    installEngineHooks();

    // The load: captions, the preparation, then the remembered layout (the
    // second one when numbered text setting 1 reads 1).
    setCalcCaptions();
    // Has to follow setCalcCaptions(), which writes the plain start caption. For a run to be
    // continued this call replaces it with text 1317, and setCalcCaptions() would not bring that
    // back while the window has no title.
    startroutine();
    const bool second = QFile::exists(defTxtPath()) && val(getDefTxt(DefTxtEntry::CalcLayout)) == 1;
    // toggleLayout() shows the layout its colour announces and then flips the colour. The label is
    // therefore preset: green makes the call below choose the second layout, white the first.
    setBackground(lblChange_, second ? QColor(layoutGreen) : QColor(Qt::white));
    toggleLayout();
}

frmberech::~frmberech()
{
    slices_.stop();
    tmrZ_.stop();
    // A run still on ends before the window goes; it no longer reports here.
    RouteCalcEngine& e = routeCalc();
    // The lambdas in these hooks capture this window. They are emptied before requestCancel(),
    // because the end of the run would otherwise call runEnded() on a window that is being
    // destroyed.
    e.hooks.runEnded = nullptr;
    e.hooks.runPaused = nullptr;
    e.hooks.runStateChanged = nullptr;
    e.hooks.blinkerTarget = nullptr;
    e.hooks.markRow = nullptr;
    if (e.running())
        e.requestCancel();
    unregisterProgramObject(objectName(), this);
}

void frmberech::build()
{
    // Makes one widget for each key of the table; the key's prefix decides its kind, "cmd" for a
    // button and anything else for a label.
    const auto& keys = calcWindowElementKeys();
    for (int i = 0; i < calcWindowElementCount; ++i) {
        const QString& key = keys[size_t(i)];
        // Lines get no widget and their entry in elements_ stays null; paintEvent() draws them.
        if (isLineKey(key))
            continue;
        QWidget* w = nullptr;
        if (key.startsWith(QLatin1String("cmd"))) {
            auto* b = new QPushButton(this);
            b->setAutoDefault(false);
            // With Tab focus a mouse click on a button leaves the keyboard focus where it was.
            b->setFocusPolicy(Qt::TabFocus);
            w = b;
        } else {
            auto* l = new QLabel(this);
            l->setWordWrap(key.startsWith(QLatin1String("Label5")) || key.startsWith(QLatin1String("Label6")));
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            w = l;
        }
        w->setObjectName(key);
        // The labels' mouse presses and moves are handled in eventFilter(), since a child widget
        // receives them before this window does.
        w->installEventFilter(this);
        elements_[size_t(i)] = w;
    }
    // These pointers are used later without a null check. The key table must therefore keep these
    // names, and the buttons their "cmd" prefix, or the cast yields null.
    cmdStart_ = qobject_cast<QPushButton*>(element(QStringLiteral("cmdStart")));
    cmdPause_ = qobject_cast<QPushButton*>(element(QStringLiteral("cmdPause")));
    cmdAbbrechen_ = qobject_cast<QPushButton*>(element(QStringLiteral("cmdabbrechen")));
    cmdFarbstr_ = qobject_cast<QPushButton*>(element(QStringLiteral("cmdFarbstr")));
    lblChange_ = label(QStringLiteral("lblChange"));
    lblChange_->setText(QStringLiteral("CS"));
    lblChange_->setAlignment(Qt::AlignCenter);
    lblChange_->setFrameShape(QFrame::Box);
    lblChange_->setCursor(Qt::PointingHandCursor);
    cmdStart_->setDefault(true);
    cmdPause_->setEnabled(false);
    for (const char* k : {"lblFuelc0", "lblFuelc1", "lblFuelc2", "lblanz", "lblDsm"}) {
        QLabel* l = label(QString::fromLatin1(k));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    label(QStringLiteral("lblDsm"))->setCursor(Qt::PointingHandCursor);
    connect(cmdStart_, &QPushButton::clicked, this, &frmberech::startCalculation);
    connect(cmdPause_, &QPushButton::clicked, this, &frmberech::pauseCalculation);
    connect(cmdAbbrechen_, &QPushButton::clicked, this, &frmberech::cancelCalculation);
    connect(cmdFarbstr_, &QPushButton::clicked, this, &frmberech::swapTrackColor);
    // The window's first arrangement until the file says otherwise.
    applyLayout(deliveredCalcLayouts()[0]);
}

// Gives null for a key that is not in the table and also for a line's key.
QWidget* frmberech::element(const QString& key) const
{
    const int i = calcWindowElementIndex(key);
    return i < 0 ? nullptr : elements_[size_t(i)];
}

// Gives null for a button's key too, because of the cast; most callers use the result at once, so
// they must pass the key of an existing label.
QLabel* frmberech::label(const QString& key) const { return qobject_cast<QLabel*>(element(key)); }

// ---------------------------------------------------------------- layouts

void frmberech::applyLayout(const CalcWindowLayout& layout)
{
    // Converts the layout from twips into stored pixel places; no widget moves yet. That happens
    // through showNames(), which ends in arrange().
    layoutSize_ = QSize(twipsToPixels(layout.windowWidth), twipsToPixels(layout.windowHeight));
    const auto places = placementsOf(layout);
    for (int i = 0; i < calcWindowElementCount; ++i) {
        if (!places[size_t(i)])
            continue;
        const QRect& r = *places[size_t(i)];
        if (isLineKey(calcWindowElementKeys()[size_t(i)]))
            layoutLines_[size_t(i)] = QLine(twipsToPixels(r.left()), twipsToPixels(r.top()), twipsToPixels(r.right()),
                                            twipsToPixels(r.bottom()));
        else if (elements_[size_t(i)])
            layoutPlaces_[size_t(i)] = QRect(twipsToPixels(r.left()), twipsToPixels(r.top()), twipsToPixels(r.width()),
                                             twipsToPixels(r.height()));
    }
    // An element that no record names stays where it stood.
    for (int i = 0; i < calcWindowElementCount; ++i)
        if (!places[size_t(i)] && elements_[size_t(i)] && !layoutPlaces_[size_t(i)])
            layoutPlaces_[size_t(i)] = elements_[size_t(i)]->geometry();
    // Must come before showNames(), because arrange() reads the reserved line counts and they
    // depend on the new label widths.
    countReservedLines();
    // The names shown break anew at the widths of this layout.
    showNames(names_[0], names_[1]);
    // Comes after the widgets have been moved, since the number of decimals is chosen from the
    // label's actual width.
    fitFuelLabels();
    update();
}

void frmberech::setWindowSize(const QSize& wanted)
{
    // The limit for the window's size: the usable area of its screen, or the wanted size itself
    // when there is no screen, and at least 80 by 60 pixels.
    const QSize screenRoom = (screen() ? screen()->availableGeometry().size() : wanted).expandedTo(QSize(80, 60));
    if (hooks.placeWindow) {
        // Docked: the window stays where the user put it in the frame.
        const QSize size = wanted.boundedTo(screenRoom).expandedTo(QSize(1, 1));
        // arrange() comes here with every change of the names shown. Without this test the frame
        // would be asked to place the window again each time, even at an unchanged size.
        if (size == this->size() && minimumSize() == size && maximumSize() == size)
            return;
        setFixedSize(size);
        hooks.placeWindow(size);
    } else {
        QRect window(geometry().topLeft(), wanted);
        // Without a frameArea hook the area ends exactly at the window's own far edges.
        // QRect::right() is left + width - 1, hence the + 1: at x = 100 and 300 wide, right() is
        // 399 and the area 400 wide.
        const QSize area = hooks.frameArea ? hooks.frameArea() : QSize(window.right() + 1, window.bottom() + 1);
        window = keepInsideFrame(window, area.expandedTo(QSize(80, 60)), screenRoom);
        // The layout decides the size.
        setFixedSize(window.size());
        setGeometry(window);
    }
}

namespace {

// `name` broken into the lines it takes in `room` pixels of `font`: at its
// blanks, and a word longer than a line wherever the line ends.
QStringList brokenName(const QString& name, const QFont& font, int room)
{
    const QFontMetrics fm(font);
    // The lower bound also makes sure the cutting loop below ends: with a negative room even an
    // empty word, 0 wide, would count as too wide for ever.
    room = std::max(room, fm.horizontalAdvance(QLatin1Char('W')));
    // A name that fits is returned with its blanks as they are; a broken one loses doubled blanks,
    // since empty parts are skipped.
    if (fm.horizontalAdvance(name) <= room)
        return {name};
    QStringList lines;
    QString line;
    // With room for eight letters of equal width, "San Bartolomeo" becomes "San", "Bartolom",
    // "eo". The rest "eo" stays in `line`, so a following word can still join it.
    for (QString word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString tried = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fm.horizontalAdvance(tried) <= room) {
            line = tried;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line.clear();
        // A word wider than a whole line: as much of it as a line holds.
        while (fm.horizontalAdvance(word) > room) {
            // Starts at one letter, so each pass shortens the word even if a single letter is
            // wider than the room.
            int n = 1;
            while (n < word.size() && fm.horizontalAdvance(word.left(n + 1)) <= room)
                ++n;
            lines << word.left(n);
            word = word.mid(n);
        }
        line = word;
    }
    // A name of nothing but blanks still yields one empty line, so callers can rely on a count of
    // at least 1.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

// The position in this array is also the index into names_ and reservedLines_, so the order must
// be the same in all three.
constexpr const char* nameKeys[] = {"lblVon", "lblnach"};

}  // namespace

int frmberech::nameLines(const QString& key, const QString& name) const
{
    // An element without a widget or a stored place counts as one line, which makes it reserve
    // nothing extra.
    const int i = calcWindowElementIndex(key);
    if (i < 0 || !layoutPlaces_[size_t(i)] || !elements_[size_t(i)])
        return 1;
    return int(brokenName(name, elements_[size_t(i)]->font(), layoutPlaces_[size_t(i)]->width()).size());
}

void frmberech::showNames(const QString& from, const QString& to)
{
    // Kept unbroken, because the labels' own texts may hold line breaks made for one width that
    // cannot be told from the name afterwards.
    names_ = {from, to};
    const QString names[] = {from, to};
    for (size_t k = 0; k < 2; ++k) {
        QLabel* l = label(QString::fromLatin1(nameKeys[k]));
        const int i = calcWindowElementIndex(l->objectName());
        const int room = layoutPlaces_[size_t(i)] ? layoutPlaces_[size_t(i)]->width() : l->width();
        const QStringList lines = brokenName(names[k].trimmed(), l->font(), room);
        // A name that fits its line is shown as it is.
        l->setText(lines.size() > 1 ? lines.join(QLatin1Char('\n')) : names[k]);
    }
    // Has to follow the new texts: arrange() counts the line breaks in the labels to find their
    // heights.
    arrange();
}

void frmberech::reserveRoomForNames(const QStringList& names)
{
    // Reserving for all names at once keeps the window's height steady while the run passes from
    // leg to leg. An empty list brings the reserve back to one line.
    reservedNames_ = names;
    countReservedLines();
    arrange();
}

void frmberech::countReservedLines()
{
    // Each label reserves for the whole list, as a waypoint can stand at the start of one leg and
    // at the end of another.
    for (size_t k = 0; k < 2; ++k) {
        int lines = 1;
        for (const QString& n : reservedNames_)
            lines = std::max(lines, nameLines(QString::fromLatin1(nameKeys[k]), n.trimmed()));
        reservedLines_[k] = lines;
    }
}

void frmberech::arrange()
{
    // The extra height each name label needs: for its own text and for the
    // names of the run it keeps room for.
    struct Grown {
        QRect place;
        int extra = 0;
    };
    std::vector<Grown> grown;
    const QRect window(QPoint(0, 0), layoutSize_);
    for (size_t k = 0; k < 2; ++k) {
        const int i = calcWindowElementIndex(QString::fromLatin1(nameKeys[k]));
        QLabel* l = qobject_cast<QLabel*>(elements_[size_t(i)]);
        if (!l || !layoutPlaces_[size_t(i)])
            continue;
        const QRect place = *layoutPlaces_[size_t(i)];
        // The larger of shown and reserved lines counts. Three lines at a spacing of 14 pixels
        // need 3 * 14 + 2 = 44; in a place 20 high that is an extra of 24. A single line needs
        // just its place, so its extra is 0.
        const int lines = std::max(int(l->text().count(QLatin1Char('\n'))) + 1, reservedLines_[k]);
        const int need = lines > 1 ? lines * QFontMetrics(l->font()).lineSpacing() + 2 : place.height();
        // Text of several lines starts at the top, so a short name in a label grown for a longer
        // one stands where its first line would.
        l->setAlignment(Qt::AlignLeft | (lines > 1 ? Qt::AlignTop : Qt::AlignVCenter));
        grown.push_back({place, std::max(0, need - place.height())});
    }
    // What starts below a grown label moves down by its extra height; the
    // window grows by the extra of the labels inside it.
    const auto shiftAt = [&grown](int y) {
        // Compares places of the layout, before any shift, so the extras of several labels above
        // simply add up. A label at y = 40 and 20 high ends at 59: what starts at 60 moves, what
        // starts at 59 or higher stays.
        int shift = 0;
        for (const Grown& g : grown)
            if (y >= g.place.bottom() + 1)
                shift += g.extra;
        return shift;
    };
    // A name label that the layout puts outside the window does not make the window grow.
    int windowExtra = 0;
    for (const Grown& g : grown)
        if (g.place.intersects(window))
            windowExtra += g.extra;
    setWindowSize(layoutSize_ + QSize(0, windowExtra));
    for (int i = 0; i < calcWindowElementCount; ++i) {
        // A line moves as a whole by the shift of its upper end and keeps its length, so one that
        // starts above a grown label is not stretched.
        if (const auto& line = layoutLines_[size_t(i)]) {
            const int shift = shiftAt(std::min(line->y1(), line->y2()));
            lines_[size_t(i)] = line->translated(0, shift);
        } else if (const auto& place = layoutPlaces_[size_t(i)]) {
            QRect r = place->translated(0, shiftAt(place->top()));
            // The grown label is recognised by its place, so another element laid out on exactly
            // the same rectangle would grow with it.
            for (const Grown& g : grown)
                if (g.place == *place)
                    r.setHeight(r.height() + g.extra);
            if (QWidget* w = elements_[size_t(i)])
                w->setGeometry(r);
        }
    }
    // The lines are painted by this window, not moved like widgets, so their new places need a
    // repaint.
    update();
}

void frmberech::showFuel(const char* key, double value)
{
    // Compared as text; comparing two `const char*` would compare addresses. Any key other than
    // "lblFuelc0" falls to index 1, so just the two fuel labels may be passed.
    const size_t i = key == std::string_view("lblFuelc0") ? 0 : 1;
    // The figure and its unit are remembered so that fitFuelLabels() can write it anew, with more
    // or fewer decimals, when a layout changes the label's width.
    fuelShown_[i] = value;
    fuelShownUnit_ = unitSettings.fuelUnit;
    label(QString::fromLatin1(key))->setText(fittedFuelText(label(QString::fromLatin1(key)), value));
}

void frmberech::fitFuelLabels()
{
    // A figure shown in another unit than the one chosen now stays as it
    // was shown.
    if (fuelShownUnit_ != unitSettings.fuelUnit)
        return;
    const char* keys[] = {"lblFuelc0", "lblFuelc1"};
    // An entry stays empty until its label first shows a figure, and is then skipped here. The
    // order of the keys must match the index showFuel() uses.
    for (size_t i = 0; i < 2; ++i)
        if (fuelShown_[i] && label(QString::fromLatin1(keys[i])))
            showFuel(keys[i], *fuelShown_[i]);
}

void frmberech::setFirstLayout(bool first)
{
    if (first == firstLayout_)
        return;
    toggleLayout();
}

void frmberech::toggleLayout()
{
    // White: the first layout is to come; else the second.
    const bool toFirst = lblChange_->palette().color(QPalette::Window) == QColor(Qt::white);
    std::optional<std::array<CalcWindowLayout, 2>> layouts;
    try {
        layouts = decodeCalcLayouts(readWholeFile(layoutsPath()));
    } catch (...) {
    }
    // A missing or broken file changes nothing: the window keeps its places.
    setBackground(lblChange_, toFirst ? QColor(layoutGreen) : QColor(Qt::white));
    // The colour and this flag flip even when no layout could be read. They thus stay in step,
    // which setFirstLayout() relies on, and the next toggle asks for the other layout.
    firstLayout_ = toFirst;
    if (layouts)
        applyLayout((*layouts)[toFirst ? 0 : 1]);
}

void frmberech::setCalcCaptions()
{
    // Also called when the language changes. startCalculation() and cancelCalculation() compare
    // the buttons' texts with resText(), so a caption left in the former language would no longer
    // be recognised.
    cmdAbbrechen_->setText(resText(1300));
    cmdPause_->setText(resText(1309));
    cmdStart_->setText(resText(1308));
    cmdFarbstr_->setToolTip(resText(1578));
    label(QStringLiteral("lblFuelc1"))->setToolTip(resText(1555));
    label(QStringLiteral("lblDsm"))->setToolTip(resText(1547));
    label(QStringLiteral("Label14"))->setText(resText(1552));
    label(QStringLiteral("Label14"))->setToolTip(resText(1553));
    label(QStringLiteral("lblStartW"))->setToolTip(resText(1553));
    label(QStringLiteral("Label31"))->setText(resText(1543));
    label(QStringLiteral("Label31"))->setToolTip(resText(1544));
    label(QStringLiteral("Label32"))->setText(resText(1546));
    label(QStringLiteral("Label32"))->setToolTip(resText(1547));
    for (const char* k : {"Label61", "Label60"})
        label(QString::fromLatin1(k))->setText(resText(1564));
    for (const char* k : {"Label51", "Label50"})
        label(QString::fromLatin1(k))->setText(resText(1570));
    label(QStringLiteral("lblAirc"))->setToolTip(resText(1561));
    label(QStringLiteral("lblFuelc0"))->setToolTip(resText(1556));
    label(QStringLiteral("Label13"))->setText(resText(1560));
    label(QStringLiteral("Label13"))->setToolTip(resText(1561));
    label(QStringLiteral("Label12"))->setText(resText(1554));
    label(QStringLiteral("Label12"))->setToolTip(resText(1556));
    label(QStringLiteral("lblBreite"))->setToolTip(resText(1551));
    label(QStringLiteral("lblLänge"))->setToolTip(resText(1549));
    label(QStringLiteral("Label11"))->setText(resText(1550));
    label(QStringLiteral("Label10"))->setText(resText(1548));
    label(QStringLiteral("Label10"))->setToolTip(resText(1549));
    label(QStringLiteral("Label11"))->setToolTip(resText(1551));
    label(QStringLiteral("lblanz"))->setToolTip(resText(1545));
    label(QStringLiteral("Label4"))->setText(resText(1542));
    label(QStringLiteral("Label16"))->setText(resText(1540));
    label(QStringLiteral("lblFuelc2"))->setToolTip(resText(1559));
    label(QStringLiteral("Label15"))->setText(resText(1558));
    label(QStringLiteral("Label15"))->setToolTip(resText(1559));
    lblChange_->setToolTip(resText(1563));
    // The run's own captions stay what its state made them.
    RouteCalcEngine& e = routeCalc();
    if (e.running()) {
        cmdStart_->setText(resText(1312));
    } else if (!windowTitle().isEmpty() && cmdStart_->isEnabled() && calcMarkers().continueAt != 0) {
        // startCalculation() takes this text as the order to continue. The test for a title leaves
        // out the constructor's call, after which startroutine() chooses the caption itself.
        cmdStart_->setText(resText(1317));
    }
}

// ---------------------------------------------------------------- the run

void frmberech::installEngineHooks()
{
    RouteCalcEngine& e = routeCalc();
    e.hooks.runStateChanged = [this] {
        if (hooks.refreshCommandState)
            hooks.refreshCommandState();
    };
    e.hooks.runPaused = [this] {
        // The pause takes effect here; pauseCalculation() merely asks for it, and the engine
        // reports back when it has stopped.
        cmdStart_->setEnabled(true);
        cmdPause_->setEnabled(false);
        slices_.stop();
    };
    // The kind of end is not used: a finished and a cancelled run leave the buttons and the map in
    // the same state.
    e.hooks.runEnded = [this](CalcRunEnd) { runEnded(); };
    e.hooks.blinkerTarget = [this](GeoPoint p) {
        if (!calcSettings.targetBlinker)
            return;
        // Kept for the ticks of tmrZ_, and shown right away so that a new target does not wait up
        // to 250 ms for the next one.
        blinkAt_ = p;
        if (hooks.targetMarker)
            hooks.targetMarker(blinkAt_, blinkRed_);
    };
    e.hooks.markRow = [this](int row) {
        // Remembered so that rerenderMarkedRow() can give the row its own look back once the run
        // is over.
        markedRow_ = row;
        if (hooks.markRow)
            hooks.markRow(row);
    };
}

bool frmberech::runActive() const { return routeCalc().running(); }

void frmberech::startroutine()
{
    // "lblLänge" has a letter outside ASCII, so this loop converts from UTF-8. fromLatin1() would
    // make a different key of it, and label() would return null.
    for (const char* k : {"lblLänge", "lblBreite", "lblStartW", "lblTD1sm", "lblTD2sm", "lblTD1km", "lblTD2km", "lblanz"})
        label(QString::fromUtf8(k))->clear();
    setBackground(label(QStringLiteral("lblFuelc1")), palette().color(QPalette::Button));
    const RunPreparation p = prepareRun();
    RouteCalcEngine& e = routeCalc();
    label(QStringLiteral("lblanz"))->setText(QString::number(p.legNumber));
    // A fresh run starts with empty distances, no fuel used and the first track colour. A run to
    // be continued takes over its former figures and track colour, and the window keeps its title.
    if (!p.continueMode) {
        continueRun_ = false;
        e.trackColor = screenMapStyle.routeColor1;
        QString caption = fileNameOf(tripHeader.filePath);
        for (const char* k : {"lblGD1sm", "lblGD2sm", "lblGD1km", "lblGD2km", "lblAirc"})
            label(QString::fromLatin1(k))->clear();
        showFuel("lblFuelc0", 0);
        showFuel("lblFuelc1", p.stock);
        label(QStringLiteral("lblFuelc2"))->setText(rateText(p.rate));
        if (p.possible) {
            caption += QStringLiteral(" (%1-%2)").arg(p.captionFirst).arg(p.captionLast);
            showNames(p.fromName, p.toName);
            // Room for the longest names of the range, kept while it runs.
            QStringList names;
            // The range may run backwards and may reach past the trip. With fromWp 7, toWp 3, a
            // count of 5 and a list of 6 entries, first is 3 and last is min(5, 5, 7) = 5. Index 0
            // is not used, so last stays at or below size - 1.
            const int first = std::max(1, std::min<int>(calcSettings.fromWp, calcSettings.toWp));
            const int last = std::min<int>({int(tripHeader.count), int(tripWaypoints.size()) - 1,
                                            std::max<int>(calcSettings.fromWp, calcSettings.toWp)});
            for (int i = first; i <= last; ++i)
                names << tripWaypoints[size_t(i)].name;
            reserveRoomForNames(names);
        } else {
            caption += resText(1591);
        }
        cmdStart_->setEnabled(p.possible);
        setWindowTitle(caption);
        cmdPause_->setEnabled(false);
        cmdAbbrechen_->setText(resText(1300));
        cmdStart_->setText(resText(1308));
    } else {
        cmdStart_->setText(resText(1317));
        if (p.hasDistances) {
            // Leg end and distance covered both begin at the distance already reached;
            // showFigures() later writes them separately.
            for (const char* k : {"lblGD1sm", "lblGD2sm"})
                label(QString::fromLatin1(k))->setText(distanceText(p.cumSm, QStringLiteral("sm")));
            for (const char* k : {"lblGD1km", "lblGD2km"})
                label(QString::fromLatin1(k))->setText(distanceText(p.cumKm, QStringLiteral("km")));
        }
        showFuel("lblFuelc0", p.fuelUsed);
        showFuel("lblFuelc1", p.stock);
        label(QStringLiteral("lblAirc"))->setText(patternText(p.airFigure, QStringLiteral("0.#######"))
                                                  + QStringLiteral(" km³"));
        label(QStringLiteral("lblFuelc2"))->setText(rateText(p.rate));
    }
    // A colour kept from an earlier run may no longer be one of the two in the map style. It then
    // falls back to the first, so that the swap button has a defined start.
    if (e.trackColor != screenMapStyle.routeColor1 && e.trackColor != screenMapStyle.routeColor2)
        e.trackColor = screenMapStyle.routeColor1;
    setBackground(cmdFarbstr_, storedColour(e.trackColor));
    label(QStringLiteral("lblDsm"))->setText(stepText(calcSettings.distStep));
    // The labels now hold prepared figures, which a change of the trip's rows must not overwrite
    // with those of the engine's last run.
    showsRunFigures_ = false;
}

void frmberech::startCalculation()
{
    RouteCalcEngine& e = routeCalc();
    // The caption tells what the press means: text 1311, set when a run has ended, asks for a new
    // run, and text 1317 for the continuation of a stopped one. While a run is paused the caption
    // is 1312 and the press resumes it.
    const bool restart = cmdStart_->text().compare(resText(1311), Qt::CaseInsensitive) == 0;
    if (cmdStart_->text().compare(resText(1317), Qt::CaseInsensitive) == 0) {
        cmdStart_->setText(resText(1312));
        continueRun_ = true;
    } else if (!e.paused()) {
        continueRun_ = false;
    }
    const int count = std::max<int>(tripHeader.count, 0);
    // A leg needs two waypoints. The buttons are disabled after cancelCalculation(), because that
    // call enables the start button when it ends a run.
    if (count < 2) {
        cancelCalculation();
        cmdStart_->setEnabled(false);
        cmdPause_->setEnabled(false);
        return;
    }
    // A paused run still counts as running and goes on with its own range, so the settings are
    // left alone then.
    if (!e.running())
        clampCalcSettings(count);
    const QString name = fileNameOf(tripHeader.filePath);
    // A run going on shows its own range, which counts the points it inserted.
    if (e.running())
        setWindowTitle(name + QStringLiteral(" (%1-%2)").arg(e.figures().runFrom).arg(e.figures().runTo));
    else
        setWindowTitle(name + QStringLiteral(" (%1-%2)").arg(calcSettings.fromWp).arg(calcSettings.toWp));
    // A new run after a finished one discards the calculated track and the trip's results first; a
    // continued run does not come through here and keeps them.
    if (restart && !e.running()) {
        calcTrackValid = 0;
        calcTrackCount = 0;
        calcSettings.newRun = -1;
        if (hooks.resetTripResults)
            hooks.resetTripResults();
        setWindowTitle(name + QStringLiteral(" (%1-%2)").arg(calcSettings.fromWp).arg(calcSettings.toWp));
        cmdAbbrechen_->setText(resText(1300));
        rerenderMarkedRow();
        if (currentShip.calcSpecCons && calcSettings.preferFromTrip && calcSettings.fuelCalc
            && hooks.specificConsumption)
            hooks.specificConsumption();
    }
    if (recordCalculationStart())
        tripHeader.modified = true;
    // Resuming needs no more than the slices: a pause leaves the map zoom off and the blinker's
    // timer on, as the start had set them.
    if (e.paused()) {
        e.resume();
        cmdStart_->setEnabled(false);
        cmdPause_->setEnabled(true);
        slices_.start();
        return;
    }
    // Each way out of a run has to switch the zoom on again: the failed begin() below, runEnded()
    // and cancelCalculation().
    if (hooks.enableMapZoom)
        hooks.enableMapZoom(false);
    cmdStart_->setText(resText(1312));
    cmdStart_->setEnabled(false);
    cmdPause_->setEnabled(true);
    // Asked before begin(), so that the engine knows of the continuation when it sets up the run.
    if (continueRun_)
        e.requestContinue();
    if (!e.begin()) {
        // Nothing to run after all (the range is empty).
        cmdStart_->setText(resText(1311));
        cmdStart_->setEnabled(true);
        cmdPause_->setEnabled(false);
        if (hooks.enableMapZoom)
            hooks.enableMapZoom(true);
        return;
    }
    continueRun_ = false;
    showsRunFigures_ = true;
    blinkRed_ = true;
    if (calcSettings.targetBlinker)
        tmrZ_.start();
    // The start button was disabled above and cannot keep the focus; the window takes it so that
    // key presses arrive in keyPressEvent().
    setFocus(Qt::OtherFocusReason);
    slices_.start();
}

void frmberech::runSlice()
{
    RouteCalcEngine& e = routeCalc();
    // The time limit keeps the window responsive, and since the figures are taken once after the
    // slice, the labels are not rewritten for every step within it.
    const CalcSliceResult r = e.runSlice(std::chrono::milliseconds(sliceMilliseconds));
    showFigures(e.takeChangedFigures());
    // Stepping and Busy mean there is more to do, so the timer goes on; with any other result
    // further ticks would be idle.
    if (r != CalcSliceResult::Stepping && r != CalcSliceResult::Busy)
        slices_.stop();
    // The undo entry is tidied at a pause as well; for a run that is over, runEnded() does it.
    if (r == CalcSliceResult::Paused)
        dropTripUndoThatChangesNothing();
}

void frmberech::showFigures(uint32_t groups)
{
    if (groups == 0)
        return;
    const CalcFigures& f = routeCalc().figures();
    const QString sm = smUnitText();
    if (groups & CalcLabels::Range)
        setWindowTitle(fileNameOf(tripHeader.filePath) + QStringLiteral(" (%1-%2)").arg(f.runFrom).arg(f.runTo));
    if (groups & CalcLabels::LegNumber)
        label(QStringLiteral("lblanz"))->setText(QString::number(f.legStart));
    if (groups & CalcLabels::LegNames) {
        showNames(f.fromName, f.toName);
    }
    if (groups & CalcLabels::LegLength) {
        label(QStringLiteral("lblTD1sm"))->setText(distanceText(f.legSm, sm));
        label(QStringLiteral("lblTD1km"))->setText(distanceText(f.legKm, QStringLiteral("km")));
        label(QStringLiteral("lblGD1sm"))->setText(distanceText(f.legEndSm, sm));
        label(QStringLiteral("lblGD1km"))->setText(distanceText(f.legEndKm, QStringLiteral("km")));
    }
    if (groups & CalcLabels::Position) {
        label(QStringLiteral("lblTD2sm"))->setText(distanceText(f.coveredSm, sm));
        label(QStringLiteral("lblTD2km"))->setText(distanceText(f.coveredKm, QStringLiteral("km")));
        label(QStringLiteral("lblGD2sm"))->setText(distanceText(f.totalSm, sm));
        label(QStringLiteral("lblGD2km"))->setText(distanceText(f.totalKm, QStringLiteral("km")));
        // The position as the map and the other windows write one.
        label(QStringLiteral("lblLänge"))->setText(longitudeText(f.lon, QStringLiteral("0.000")));
        label(QStringLiteral("lblBreite"))->setText(latitudeText(f.lat, QStringLiteral("0.000")));
        label(QStringLiteral("lblStartW"))->setText(formatNumber(f.course, QStringLiteral("0.000")) + QChar(0xB0));
        label(QStringLiteral("lblDsm"))->setText(stepText(f.distStep));
    }
    // With fuel accounting off, the fuel and rate labels keep what startroutine() wrote; the air
    // figure does not depend on it.
    if (calcSettings.fuelCalc) {
        if (groups & CalcLabels::Fuel) {
            showFuel("lblFuelc0", f.fuelUsed);
            showFuel("lblFuelc1", f.stock);
            QLabel* stock = label(QStringLiteral("lblFuelc1"));
            // States other than Dead and Warning put the plain colour back, so the label does not
            // stay yellow or red once the stock has recovered.
            setBackground(stock, f.stockState == StockState::Dead      ? QColor(stockRed)
                                 : f.stockState == StockState::Warning ? QColor(stockYellow)
                                                                       : palette().color(QPalette::Button));
        }
        if (groups & CalcLabels::Rate)
            label(QStringLiteral("lblFuelc2"))->setText(rateText(f.meRate));
    }
    if (groups & CalcLabels::Air)
        label(QStringLiteral("lblAirc"))->setText(patternText(f.airFigure, QStringLiteral("0.#######"))
                                                  + QStringLiteral(" km³"));
    // The unit in use is blue, the other black.
    const bool km = isKmUnit();
    // Done on each call that has something to show, so a change of unit made meanwhile is picked
    // up with the next figures.
    for (const char* k : {"lblTD1sm", "lblTD2sm", "lblGD1sm", "lblGD2sm"})
        setForeground(label(QString::fromLatin1(k)), km ? QColor(Qt::black) : QColor(labelBlue));
    for (const char* k : {"lblTD1km", "lblTD2km", "lblGD1km", "lblGD2km"})
        setForeground(label(QString::fromLatin1(k)), km ? QColor(labelBlue) : QColor(Qt::black));
}

void frmberech::runEnded()
{
    slices_.stop();
    dropTripUndoThatChangesNothing();
    // A cancel can end the run outside runSlice(), so the last figures are fetched here rather
    // than left to the slice.
    showFigures(routeCalc().takeChangedFigures());
    // The run's row in the trip manager takes its own colours again.
    rerenderMarkedRow();
    cmdStart_->setText(resText(1311));
    cmdStart_->setEnabled(true);
    cmdPause_->setEnabled(false);
    // With this text on the button the next press makes cancelCalculation() hide the window.
    cmdAbbrechen_->setText(resText(1310));
    stopBlinker();
    if (hooks.enableMapZoom)
        hooks.enableMapZoom(true);
    if (selectionCount > 0 && hooks.placeWaypointMarker)
        hooks.placeWaypointMarker();
    if (hooks.refreshCommandState)
        hooks.refreshCommandState();
}

void frmberech::stopBlinker()
{
    tmrZ_.stop();
    blinkAt_.reset();
    // The empty position tells the map that there is no target any more; stopping the timer alone
    // would leave the hook with the last one it was given.
    if (hooks.targetMarker)
        hooks.targetMarker(std::nullopt, true);
}

void frmberech::rerenderMarkedRow()
{
    // Rows count from 1, and 0 means none is marked. The number is kept, so the calls from
    // runEnded() and cancelCalculation() for the same run merely render the row twice.
    if (markedRow_ > 0 && hooks.renderRow)
        hooks.renderRow(markedRow_);
}

void frmberech::pauseCalculation()
{
    if (!runActive())
        return;
    // The buttons change at once, although the slices go on until the engine reports the pause.
    // The start button is enabled first, since a disabled one could not take the focus.
    cmdStart_->setEnabled(true);
    cmdStart_->setFocus(Qt::OtherFocusReason);
    cmdPause_->setEnabled(false);
    routeCalc().requestPause();
}

void frmberech::cancelCalculation()
{
    stopBlinker();
    if (selectionCount > 0 && hooks.placeWaypointMarker)
        hooks.placeWaypointMarker();
    if (hooks.enableMapZoom)
        hooks.enableMapZoom(true);
    RouteCalcEngine& e = routeCalc();
    if (!e.running()) {
        // Without a run the button works in two steps: the first press changes its text to 1310,
        // and a press with that text showing hides the window.
        if (cmdAbbrechen_->text() == resText(1310)) {
            if (hooks.hideWindow)
                hooks.hideWindow();
        } else {
            cmdAbbrechen_->setText(resText(1310));
        }
        if (hooks.refreshCommandState)
            hooks.refreshCommandState();
        return;
    }
    // The run ends at once (a paused one too); its end sets the buttons.
    e.requestCancel();
    slices_.stop();
    cmdPause_->setEnabled(false);
    cmdStart_->setText(resText(1311));
    cmdStart_->setEnabled(true);
    rerenderMarkedRow();
}

void frmberech::swapTrackColor()
{
    RouteCalcEngine& e = routeCalc();
    // Any colour other than the first turns into the first, so the result is always one of the two
    // from the map style.
    e.trackColor = e.trackColor == screenMapStyle.routeColor1 ? screenMapStyle.routeColor2 : screenMapStyle.routeColor1;
    setBackground(cmdFarbstr_, storedColour(e.trackColor));
}

// ---------------------------------------------------------------- keys and mouse

void frmberech::frmKeyDown(int keyCode, int shift)
{
    // For callers that have a key code but no Qt event. Code -87 just rewrites the captions, and
    // 122 goes to handleKeyUp(), because its action in this class belongs to the release.
    if (keyCode == -87)
        setCalcCaptions();
    else if (keyCode == 122)
        handleKeyUp(keyCode, shift);
    else
        handleKeyDown(keyCode, shift);
}

void frmberech::handleKeyDown(int keyCode, int shift)
{
    switch (keyCode) {
    case 70:
        swapTrackColor();
        return;
    case 36:
    case 35:
        // The step changes in the settings at once. The label is written here because
        // showFigures() touches it just when the position has changed. Clicks on lblDsm use the
        // same two codes.
        calcSettings.distStep = keyCode == 36 ? distStepUp(calcSettings.distStep) : distStepDown(calcSettings.distStep);
        label(QStringLiteral("lblDsm"))->setText(stepText(calcSettings.distStep));
        return;
    case 19:
    case 121:
        // Keys follow the state of the buttons, so a key cannot start or pause where the button
        // would refuse.
        if (cmdPause_->isEnabled())
            pauseCalculation();
        return;
    case 123:
        if (cmdStart_->isEnabled())
            startCalculation();
        return;
    default:
        if (hooks.mapKey)
            hooks.mapKey(false, keyCode, shift);
    }
}

void frmberech::handleKeyUp(int keyCode, int shift)
{
    if (keyCode != 122) {
        Q_UNUSED(shift);
        if (hooks.mapKey)
            hooks.mapKey(true, keyCode, -999);
        return;
    }
    // Code 122 toggles the stop mode, 0 for off and -1 for on. Switching it off also starts or
    // resumes the calculation if the start button is free, but not after a finished run (text
    // 1311), whose track would be discarded.
    if (calcSettings.stopMode != 0) {
        calcSettings.stopMode = 0;
        if (cmdStart_->isEnabled() && cmdStart_->text() != resText(1311))
            startCalculation();
    } else {
        calcSettings.stopMode = -1;
    }
}

namespace {

// A letter pressed with Ctrl or Alt is a menu's key (greyed, or it would not
// have come here), not one of the map's letters.
bool isMenuLetter(const QKeyEvent* event)
{
    return event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z
        && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

void frmberech::keyPressEvent(QKeyEvent* event)
{
    // Noted before the early return below, so that the release can be matched also for keys handed
    // on to the base class.
    keysDown_.pressed(event);
    const int code = virtualKeyOf(event->key());
    // Held keys act repeatedly, which lets 36 and 35 move the step on while they are down; repeats
    // of 122 are left out. A key without a code goes to the base class.
    if (code == 0 || (event->isAutoRepeat() && code == 122) || isMenuLetter(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    handleKeyDown(code, int(event->modifiers() & Qt::ShiftModifier ? 1 : 0));
}

void frmberech::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat sends releases while the key is still down. Each one acted on would toggle the
    // stop mode, so these and releases that keysDown_ does not accept stop here.
    if (event->isAutoRepeat() || !keysDown_.released(event)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    const int code = virtualKeyOf(event->key());
    if (isMenuLetter(event))
        QWidget::keyReleaseEvent(event);
    else if (code != 0)
        handleKeyUp(code, int(event->modifiers() & Qt::ShiftModifier ? 1 : 0));
}

bool frmberech::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (watched == lblChange_ && me->button() == Qt::LeftButton) {
            toggleLayout();
            return true;
        }
        // Left click raises the step and right click lowers it through the same path as the keys.
        // Each press on this label is consumed, whichever button it was.
        if (watched == element(QStringLiteral("lblDsm"))) {
            if (me->button() == Qt::LeftButton)
                handleKeyDown(36, 0);
            if (me->button() == Qt::RightButton)
                handleKeyDown(35, 0);
            return true;
        }
        // A click on any other label gives the focus to the window, as a click beside the labels
        // does in mousePressEvent(), so that the keys work afterwards.
        if (qobject_cast<QLabel*>(watched))
            setFocus(Qt::MouseFocusReason);
    }
    // Moves over a label go to the label, so the status text is set here as well as in
    // mouseMoveEvent().
    if (event->type() == QEvent::MouseMove && qobject_cast<QLabel*>(watched) && calcRunning && hooks.statusText)
        hooks.statusText(resText(1590));
    return QWidget::eventFilter(watched, event);
}

void frmberech::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void frmberech::mouseMoveEvent(QMouseEvent* event)
{
    if (calcRunning && hooks.statusText)
        hooks.statusText(resText(1590));
    QWidget::mouseMoveEvent(event);
}

void frmberech::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    // lines_ has an entry for each element, but just those of line keys are filled; they hold the
    // places after the shift for long names.
    for (const auto& line : lines_)
        if (line)
            p.drawLine(*line);
}

void frmberech::closeEvent(QCloseEvent* event)
{
    // Closing hides the window; a run on is cancelled first.
    stopBlinker();
    // Ignoring the event keeps Qt from closing the widget. It is hidden below instead, so the
    // engine's hooks still point to a living window.
    event->ignore();
    // Asked first because cancelCalculation() without a run would change the button's text or hide
    // the window by itself.
    if (runActive())
        cancelCalculation();
    if (hooks.hideWindow)
        hooks.hideWindow();
    else
        hide();
}

}  // namespace crv
