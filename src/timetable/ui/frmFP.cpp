#include "timetable/ui/frmFP.h"
#include "core/program_wide.h"

#include "core/rtf.h"
#include "core/def_txt.h"
#include "core/interaction.h"
#include "core/message.h"
#include "core/module1.h"
#include "core/module1_helpers.h"
#include "core/program_windows.h"
#include "core/settings_state.h"
#include "core/strings.h"
#include "core/time_shift.h"
#include "core/timetable_state.h"
#include "core/twips.h"
#include "core/vb_dates.h"
#include "core/vb_numbers.h"
#include "placedb/place_database_state.h"
#include "ships/ui/frmShipS.h"
#include "timetable/leg_calculation.h"
#include "timetable/leg_fields.h"
#include "timetable/leg_input_check.h"
#include "timetable/leg_parts.h"
#include "timetable/leg_texts.h"
#include "timetable/timetable_shift.h"
#include "timetable/trip_speed_writer.h"
#include "timetable/ui/FrmCal.h"
#include "trip/timetable_fit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QValidator>
#include <cmath>

namespace crv {

LegWizardHooks& legWizardHooks()
{
    return programWideRecord<LegWizardHooks>();
}

namespace {

void legWizPlace(QWidget* w, int x, int y, int width, int height)
{
    w->setGeometry(x, y, width, height);
}

// A number as the fields show it; empty when it is no finite number.
QString legWizNumber(double v)
{
    return std::isfinite(v) ? singleToLocaleText(float(v)) : QString();
}

// A whole number (halves to even); empty when it cannot be one.
QString legWizWhole(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > 2e9)
        return {};
    return QString::number(qint64(roundHalfEven(v)));
}

// Rounded to thousandths (halves to even); empty when no finite number.
QString legWizThousandths(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > 2e6)
        return {};
    return singleToLocaleText(float(roundHalfEven(v * 1000) / 1000));
}

QString legWizTwo(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString legWizLongDateTime(double t)
{
    const QString mask = (longDateFormat.isEmpty() ? longDateMask() : longDateFormat) + QLatin1Char(' ') +
                         (timeFormat.isEmpty() ? timeMask() : timeFormat);
    return formatDate(t, mask);
}

QString legWizShortDateTime(double t)
{
    const QString mask = (shortDateFormat.isEmpty() ? shortDateMask() : shortDateFormat) + QLatin1Char(' ') +
                         (timeFormat.isEmpty() ? timeMask() : timeFormat);
    return formatDate(t, mask);
}

// A long date-time in a label of fixed width: the dialog's font, stepped
// down (to 6.5 points at the least) until the whole text fits, so that a long
// weekday and month name never lose the time at the end.
void legWizSetFitted(QLabel* label, const QString& text, const QFont& font)
{
    // The label's own font (with what it takes from its frame) at the size
    // of the dialog's.
    QFont f = label->font();
    f.setPointSizeF(font.pointSizeF());
    const int room = label->contentsRect().width() - std::max(0, label->indent()) - 1;
    while (QFontMetrics(f).horizontalAdvance(text) > room && f.pointSizeF() > 6.5)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    label->setFont(f);
    label->setText(text);
}

bool legWizInstantShown(double t)
{
    if (!std::isfinite(t))
        return false;
    const int y = dateYear(t);
    return y >= 100 && y <= 9999;
}

// Captions written for a wrapping label: a hyphen and a blank break the line.
QString legWizBroken(const QString& text)
{
    QString s = text;
    s.replace(QStringLiteral("- "), QStringLiteral("-\n"));
    return s;
}

// A long caption of a check box in two lines, broken at the blank nearest
// its middle (a check box does not wrap its text itself).
QString legWizTwoLines(const QString& text)
{
    const QString s = legWizBroken(text);
    if (s.contains(QLatin1Char('\n')) || s.size() < 20)
        return s;
    const int middle = int(s.size()) / 2;
    int best = -1;
    for (int i = 0; i < s.size(); ++i)
        if (s[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
            best = i;
    if (best < 0)
        return s;
    QString out = s;
    out[best] = QLatin1Char('\n');
    return out;
}

// Digits only, typed or pasted.
class LegWizDigitsValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        for (const QChar c : input)
            if (!c.isDigit())
                return Invalid;
        return Acceptable;
    }
};

// Digits and one decimal separator (either separator is typed as the
// locale's own), with one minus sign anywhere when `minus`.
class LegWizNumberValidator : public QValidator {
public:
    LegWizNumberValidator(bool minus, QObject* parent) : QValidator(parent), minus_(minus) {}
    State validate(QString& input, int&) const override
    {
        const QChar sep = localeDecimalSep();
        const QChar alt = localeAltDecimalSep();
        input.replace(alt, sep);
        int seps = 0, minuses = 0;
        for (const QChar c : input) {
            if (c == sep)
                ++seps;
            else if (c == QLatin1Char('-') && minus_)
                ++minuses;
            else if (!c.isDigit())
                return Invalid;
        }
        return seps <= 1 && minuses <= 1 ? Acceptable : Invalid;
    }

private:
    bool minus_;
};

QLabel* legWizLabel(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    legWizPlace(l, x, y, w, h);
    return l;
}

// The places a navigation key leads to: fields of the departure (0..6) and
// arrival (10..16) groups, the distance and speed (20, 21), the time shifts
// (30, 31), Berechnen (40), the speed field or else Berechnen (41), nothing
// (-1) and "stays" (-2). Two columns where the mode chooses: by speed, by
// arrival.
struct LegWizNav {
    int up[2];
    int down[2];
    int left;
    int right[2];
};
constexpr int navNone = -1, navStay = -2, navCmdB = 40, navSpeedOrCmdB = 41;
constexpr LegWizNav legWizNavA[7] = {
    {{31, 31}, {2, 2}, 31, {1, 1}},
    {{navStay, navStay}, {3, 3}, 0, {2, 2}},
    {{0, 0}, {4, 4}, 1, {3, 3}},
    {{1, 1}, {4, 4}, 2, {4, 4}},
    {{2, 2}, {5, 5}, 3, {5, 5}},
    {{4, 4}, {20, 10}, 4, {6, 6}},
    {{4, 4}, {20, 10}, 5, {20, 10}},
};
constexpr LegWizNav legWizNavE[7] = {
    {{31, 31}, {12, 12}, 6, {11, 11}},
    {{navStay, navStay}, {13, 13}, 10, {12, 12}},
    {{10, 10}, {14, 14}, 11, {13, 13}},
    {{11, 11}, {14, 14}, 12, {14, 14}},
    {{12, 12}, {15, 15}, 13, {15, 15}},
    {{6, 14}, {20, 20}, 14, {16, 16}},
    {{6, 14}, {20, 20}, 15, {20, 20}},
};
constexpr LegWizNav legWizNavD[2] = {
    {{5, 15}, {navSpeedOrCmdB, navSpeedOrCmdB}, navNone, {navNone, navNone}},
    {{20, 20}, {navCmdB, navCmdB}, navNone, {navNone, navNone}},
};
constexpr LegWizNav legWizNavZ[2] = {
    {{navNone, navNone}, {31, 31}, navNone, {navNone, navNone}},
    {{30, 30}, {0, 0}, navNone, {navNone, navNone}},
};

bool legWizDefaultChangeConsumption(ScheduleLeg& work, int legIndex, float seaDist, QWidget* parent)
{
    ShipDialogHooks& h = shipDialogHooks();
    const auto keptLeg = h.timetableLeg;
    const auto keptLoaded = h.wizardLoaded;
    h.timetableLeg = [&work, legIndex](int k) -> ScheduleLeg* { return k == legIndex ? &work : nullptr; };
    h.wizardLoaded = [] { return true; };
    ShipDialogMode mode = ShipDialogMode::None;
    const bool ok = runShipTypeDialog(mode, parent, [&](frmShipS& d) {
        d.SetValues(work.displacement, work.rpm, work.resistance, work.seaSpeed, legIndex, seaDist);
    });
    h.timetableLeg = keptLeg;
    h.wizardLoaded = keptLoaded;
    return ok;
}

int legWizFailureText(LegFailure f)
{
    switch (f) {
    case LegFailure::BadDistance: return 2229;
    case LegFailure::BadTimeShift: return 2230;
    case LegFailure::BadWait: return 2231;
    case LegFailure::BadDeparture: return 2232;
    case LegFailure::BadArrival: return 2233;
    case LegFailure::NoSpeed: return 2234;
    case LegFailure::NoSailingTime: return 2237;
    case LegFailure::NoSeaTime: return 2238;
    default: return 2239;
    }
}

}  // namespace

// ---------------------------------------------------------------- building

frmFP::frmFP(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFP"));
    setModal(true);
    registerProgramObject(objectName(), this);
    normalWidth_ = twipsToPixels(8940);
    extendedWidth_ = twipsToPixels(11700);
    buildWindow();
    connectHandlers();
    load();
}

frmFP::~frmFP()
{
    if (programObject(QStringLiteral("frmFP")) == this)
        unregisterProgramObject(QStringLiteral("frmFP"));
}

void frmFP::buildWindow()
{
    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(8);
    setFont(base);
    QFont bold = base;
    bold.setBold(true);
    setFixedSize(normalWidth_, twipsToPixels(6600));

    for (size_t i = 0; i < label1_.size(); ++i) {
        label1_[i] = new QLabel(this);
        label1_[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        label1_[i]->hide();
    }
    for (size_t i = 0; i < label2_.size(); ++i) {
        label2_[i] = new QLabel(this);
        label2_[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        label2_[i]->hide();
    }
    const auto label1 = [&](int i, QWidget* parent, int x, int y, int w, int h) {
        QLabel* l = label1_[size_t(i)];
        l->setParent(parent);
        legWizPlace(l, x, y, w, h);
        l->show();
        return l;
    };
    const auto label2 = [&](int i, QWidget* parent, int x, int y, int w, int h) {
        QLabel* l = label2_[size_t(i)];
        l->setParent(parent);
        legWizPlace(l, x, y, w, h);
        l->show();
        return l;
    };
    const auto lineEdit = [&](QWidget* parent, const QString& name, int x, int y, int w, int h) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(name);
        legWizPlace(e, x, y, w, h);
        e->installEventFilter(this);
        return e;
    };

    // The two ports with their time shifts, the arrival at the departure port.
    label1(13, this, 300, 3, 76, 14)->setAlignment(Qt::AlignCenter);
    label1(0, this, 8, 21, 38, 18);
    label1(1, this, 8, 45, 38, 18);
    for (int i : {0, 5}) {
        const int y = i == 0 ? 20 : 44;
        lblD[size_t(i)] = legWizLabel(this, QStringLiteral("lblD(%1)").arg(i), 48, y, 248, 20);
        lblD[size_t(i)]->setAutoFillBackground(true);
        QPalette p = lblD[size_t(i)]->palette();
        p.setColor(QPalette::Window, i == 0 ? QColor(0, 0, 128) : QColor(128, 0, 0));
        p.setColor(QPalette::WindowText, Qt::white);
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        p.setColor(QPalette::Text, Qt::white);
        lblD[size_t(i)]->setPalette(p);
        lblD[size_t(i)]->setFont(bold);
        lblD[size_t(i)]->setIndent(4);
        const int z = i == 0 ? 0 : 1;
        txtZ[size_t(z)] = lineEdit(this, QStringLiteral("txtZ(%1)").arg(z), 300, y, 50, 20);
        txtZ[size_t(z)]->setAlignment(Qt::AlignCenter);
        txtZ[size_t(z)]->setFont(bold);
        txtZ[size_t(z)]->setValidator(new LegWizNumberValidator(true, txtZ[size_t(z)]));
        txtZ[size_t(z)]->setPalette(p);   // white on the port's colour
        cmdTS[size_t(z)] = new QPushButton(QStringLiteral("DB"), this);
        cmdTS[size_t(z)]->setObjectName(QStringLiteral("cmdTS(%1)").arg(z));
        legWizPlace(cmdTS[size_t(z)], 352, y, 24, 20);
        cmdTS[size_t(z)]->setFocusPolicy(Qt::NoFocus);
    }
    label1(5, this, 384, 3, 126, 14);
    label1(4, this, 510, 3, 78, 14)->setAlignment(Qt::AlignRight);
    lblD[2] = legWizLabel(this, QStringLiteral("lblD(2)"), 384, 18, 204, 18);
    label1(12, this, 384, 38, 204, 14);
    lblD[4] = legWizLabel(this, QStringLiteral("lblD(4)"), 384, 52, 204, 18);
    for (int i : {2, 4}) {
        lblD[size_t(i)]->setFrameShape(QFrame::Panel);
        lblD[size_t(i)]->setFrameShadow(QFrame::Sunken);
        lblD[size_t(i)]->setIndent(3);
    }
    lblD[1] = lblD[3] = nullptr;

    lblIDL = legWizLabel(this, QStringLiteral("lblIDL"), 8, 71, 580, 26);
    {
        QPalette p = lblIDL->palette();
        p.setColor(QPalette::WindowText, QColor(192, 0, 0));
        lblIDL->setPalette(p);
        lblIDL->setWordWrap(true);
        lblIDL->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        lblIDL->hide();
    }

    // Departure and arrival.
    const auto dateFrame = [&](bool arrival) {
        auto* f = new QGroupBox(this);
        f->setObjectName(arrival ? QStringLiteral("fraE") : QStringLiteral("fraA"));
        f->setFont(bold);
        legWizPlace(f, arrival ? 298 : 8, 100, arrival ? 290 : 282, 88);
        std::array<QLineEdit*, 7>& t = arrival ? txtE : txtA;
        const QString name = arrival ? QStringLiteral("txtE(%1)") : QStringLiteral("txtA(%1)");
        label2(arrival ? 3 : 7, f, 8, 16, 84, 14)->setFont(base);
        label2(arrival ? 2 : 8, f, 96, 16, 92, 14)->setFont(base);
        label2(arrival ? 0 : 1, f, 192, 16, 50, 14)->setFont(base);
        label2(arrival ? 16 : 5, f, 8, 62, 118, 14)->setFont(base);
        const int xs[7] = {8, 42, 96, 130, 192, 128, 162};
        const int ys[7] = {32, 32, 32, 32, 32, 60, 60};
        for (int i = 0; i < 7; ++i) {
            t[size_t(i)] = lineEdit(f, name.arg(i), xs[i], ys[i], i == 4 ? 42 : 26, 20);
            t[size_t(i)]->setMaxLength(legFieldLimit(LegDateField(i)));
            t[size_t(i)]->setAlignment(Qt::AlignCenter);
            t[size_t(i)]->setFont(base);
            t[size_t(i)]->setValidator(new LegWizDigitsValidator(t[size_t(i)]));
        }
        const int sepIndex[3][2] = {{arrival ? 4 : 0, 34}, {arrival ? 5 : 1, 122}, {arrival ? 3 : 2, 154}};
        const QString sepText[3] = {QStringLiteral(" . "), QStringLiteral(" : "), QStringLiteral(" : ")};
        for (int s = 0; s < 3; ++s) {
            auto* l = legWizLabel(f, QStringLiteral("Label3(%1)").arg(sepIndex[s][0]), sepIndex[s][1], s == 2 ? 62 : 34,
                                  8, 16);
            l->setText(sepText[s].trimmed());
            l->setAlignment(Qt::AlignCenter);
        }
        std::array<QRadioButton*, 2>& o = arrival ? optE : optA;
        for (int i = 0; i < 2; ++i) {
            o[size_t(i)] = new QRadioButton(i == 0 ? QStringLiteral("LT") : QStringLiteral("UT"), f);
            o[size_t(i)]->setObjectName((arrival ? QStringLiteral("optE(%1)") : QStringLiteral("optA(%1)")).arg(i));
            o[size_t(i)]->setToolTip(i == 0 ? QStringLiteral("Local Time") : QStringLiteral("Universal Time"));
            o[size_t(i)]->setFont(base);
            legWizPlace(o[size_t(i)], 196 + 44 * i, 60, 42, 20);
        }
        const int k = arrival ? 1 : 0;
        cmdKal[size_t(k)] = new QPushButton(f);
        cmdKal[size_t(k)]->setObjectName(QStringLiteral("cmdKal(%1)").arg(k));
        cmdKal[size_t(k)]->setFont(base);
        legWizPlace(cmdKal[size_t(k)], 240, 31, arrival ? 42 : 36, 22);
        return f;
    };
    fraA = dateFrame(false);
    fraE = dateFrame(true);

    // Distance and speed, the mode.
    fraDG = new QGroupBox(this);
    fraDG->setObjectName(QStringLiteral("fraDG"));
    legWizPlace(fraDG, 8, 192, 156, 80);
    label2(6, fraDG, 8, 12, 64, 20);
    txtD[0] = lineEdit(fraDG, QStringLiteral("txtD(0)"), 72, 12, 54, 20);
    label2(9, fraDG, 130, 12, 24, 20)->setText(QStringLiteral("sm"));
    label2(10, fraDG, 8, 36, 62, 42)->setWordWrap(true);
    txtD[1] = lineEdit(fraDG, QStringLiteral("txtD(1)"), 72, 44, 54, 20);
    label2(11, fraDG, 130, 44, 24, 20)->setText(QStringLiteral("kn"));
    for (QLineEdit* e : txtD) {
        e->setMaxLength(7);
        e->setAlignment(Qt::AlignRight);
        e->setValidator(new LegWizNumberValidator(false, e));
    }
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    legWizPlace(Frame2, 168, 192, 122, 80);
    for (int i = 0; i < 2; ++i) {
        optB[size_t(i)] = new QRadioButton(Frame2);
        optB[size_t(i)]->setObjectName(QStringLiteral("optB(%1)").arg(i));
        legWizPlace(optB[size_t(i)], 4, 8 + 36 * i, 116, 32);
    }
    chkSpeed = new QCheckBox(this);
    chkSpeed->setObjectName(QStringLiteral("chkSpeed"));
    legWizPlace(chkSpeed, 10, 274, 280, 30);

    // Options and hints.
    fraOpt = new QGroupBox(this);
    fraOpt->setObjectName(QStringLiteral("fraOpt"));
    fraOpt->setFont(bold);
    legWizPlace(fraOpt, 8, 318, 282, 50);
    for (int i = 0; i < 2; ++i) {
        chkOpt[size_t(i)] = new QCheckBox(fraOpt);
        chkOpt[size_t(i)]->setObjectName(QStringLiteral("chkOpt(%1)").arg(i));
        chkOpt[size_t(i)]->setFont(base);
        legWizPlace(chkOpt[size_t(i)], 10 + 136 * i, 22, 130, 20);
    }
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(bold);
    legWizPlace(Frame1, 298, 326, 290, 44);
    lblH = legWizLabel(Frame1, QStringLiteral("lblH"), 8, 14, 276, 28);
    lblH->setWordWrap(true);
    lblH->setFont(base);
    {
        QPalette p = lblH->palette();
        p.setColor(QPalette::WindowText, QColor(192, 0, 0));
        lblH->setPalette(p);
    }

    // The result.
    fraERG = new QGroupBox(this);
    fraERG->setObjectName(QStringLiteral("fraERG"));
    fraERG->setFont(bold);
    legWizPlace(fraERG, 298, 192, 290, 130);
    for (size_t i = 0; i < lblE.size(); ++i) {
        lblE[i] = legWizLabel(fraERG, QStringLiteral("lblE(%1)").arg(i), 0, 0, 10, 10);
        lblE[i]->setFont(i == 9 ? bold : base);
    }
    label1(9, fraERG, 8, 16, 100, 16)->setFont(base);
    legWizPlace(lblE[0], 110, 16, 176, 16);
    label1(8, fraERG, 8, 34, 100, 16)->setFont(base);
    label2(12, fraERG, 110, 34, 44, 16)->setFont(base);
    legWizPlace(lblE[1], 154, 34, 22, 16);
    label2(14, fraERG, 176, 34, 48, 16)->setFont(base);
    legWizPlace(lblE[2], 224, 34, 20, 16);
    label2(15, fraERG, 110, 50, 48, 16)->setFont(base);
    legWizPlace(lblE[3], 158, 50, 22, 16);
    label2(13, fraERG, 8, 66, 100, 16)->setFont(base);
    legWizPlace(lblE[4], 110, 66, 176, 16);
    label1(7, fraERG, 8, 82, 100, 16)->setFont(base);
    legWizPlace(lblE[6], 110, 82, 176, 16);
    label1(3, fraERG, 8, 98, 100, 16)->setFont(base);
    legWizPlace(lblE[8], 110, 98, 176, 16);
    label1(2, fraERG, 8, 112, 140, 16)->setFont(base);
    legWizPlace(lblE[9], 150, 112, 80, 16);
    label2(4, fraERG, 232, 112, 30, 16)->setText(QStringLiteral("kn"));
    label2_[4]->setFont(base);
    lblE[5]->hide();
    lblE[7]->hide();

    // The extended panel.
    fraErw = new QGroupBox(this);
    fraErw->setObjectName(QStringLiteral("fraErw"));
    legWizPlace(fraErw, normalWidth_ + 2, 4, extendedWidth_ - normalWidth_ - 10, 300);
    chkRev = new QCheckBox(fraErw);
    chkRev->setObjectName(QStringLiteral("chkRev"));
    chkRev->setFont(bold);
    legWizPlace(chkRev, 8, 4, 170, 30);
    const QColor colours[8] = {QColor(0, 128, 0),   QColor(0, 128, 0),   QColor(0, 0, 255),  QColor(0, 0, 255),
                               QColor(160, 87, 71), QColor(0, 128, 0),   QColor(0, 0, 255), QColor(168, 118, 62)};
    // Each label in the colour of its part: river, sea, whole leg, fuel.
    const QColor labelColours[11] = {colours[0], colours[1], colours[2], colours[3], colours[4],   colours[0],
                                     colours[2], colours[4], colours[5], colours[6], colours[7]};
    for (size_t i = 0; i < lblErw.size(); ++i) {
        lblErw[i] = legWizLabel(fraErw, QStringLiteral("lblErw(%1)").arg(i), 0, 0, 10, 10);
        lblErw[i]->setWordWrap(true);
        QPalette p = lblErw[i]->palette();
        p.setColor(QPalette::Active, QPalette::WindowText, labelColours[i]);
        p.setColor(QPalette::Inactive, QPalette::WindowText, labelColours[i]);
        lblErw[i]->setPalette(p);   // greyed while disabled
    }
    for (size_t i = 0; i < txtSng.size(); ++i) {
        txtSng[i] = lineEdit(fraErw, QStringLiteral("txtSng(%1)").arg(i), 0, 0, 10, 10);
        txtSng[i]->setAlignment(Qt::AlignRight);
        txtSng[i]->setEnabled(false);
        QPalette p = txtSng[i]->palette();
        p.setColor(QPalette::Text, colours[i]);
        p.setColor(QPalette::Disabled, QPalette::Text, colours[i]);
        txtSng[i]->setPalette(p);
        txtSng[i]->setValidator(new LegWizNumberValidator(false, txtSng[i]));
    }
    for (int label : {5, 6, 7}) {
        lblErw[size_t(label)]->setFont(bold);
        lblErw[size_t(label)]->setWordWrap(false);
    }
    cmdChangeConsumption = new QPushButton(fraErw);
    cmdChangeConsumption->setObjectName(QStringLiteral("cmdChangeConsumption"));
    for (QLabel* l : lblErw)
        l->setEnabled(false);
    cmdChangeConsumption->setEnabled(false);
    fraErw->hide();

    chkSpeedUeber = new QCheckBox(this);
    chkSpeedUeber->setObjectName(QStringLiteral("chkSpeedUeber"));
    legWizPlace(chkSpeedUeber, normalWidth_ + 8, 314, extendedWidth_ - normalWidth_ - 16, 30);
    chkSpeedRev = new QCheckBox(this);
    chkSpeedRev->setObjectName(QStringLiteral("chkSpeedRev"));
    legWizPlace(chkSpeedRev, normalWidth_ + 8, 344, extendedWidth_ - normalWidth_ - 16, 30);
    chkSpeedUeber->setChecked(true);
    chkSpeedRev->setChecked(false);
    chkSpeedRev->setEnabled(false);

    // The separator line, the counter and the buttons.
    for (int i = 0; i < 2; ++i) {
        auto* line = new QFrame(this);
        line->setObjectName(i == 0 ? QStringLiteral("Line1") : QStringLiteral("Line4"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(i == 0 ? QFrame::Sunken : QFrame::Raised);
        legWizPlace(line, 4, 376 + i, extendedWidth_ - 8, 2);
    }
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1(8)"));
    Picture1->setAutoFillBackground(true);
    legWizPlace(Picture1, 8, 392, 56, 26);
    for (int i = 0; i < 2; ++i) {
        lblP[size_t(i)] = legWizLabel(Picture1, QStringLiteral("lblP(%1)").arg(i), i == 0 ? 2 : 30, 4, i == 0 ? 28 : 24, 18);
        lblP[size_t(i)]->setAlignment(i == 0 ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
        lblP[size_t(i)]->setFont(bold);
        QPalette p = lblP[size_t(i)]->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        lblP[size_t(i)]->setPalette(p);
        lblP[size_t(i)]->installEventFilter(this);
    }
    {
        QPalette p = Picture1->palette();
        p.setColor(QPalette::Window, Qt::black);
        Picture1->setPalette(p);
    }
    const auto button = [&](QPushButton*& b, const char* name, int x, int w) {
        b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        legWizPlace(b, x, 392, w, 26);
    };
    button(cmdB, "cmdB", 72, 84);
    button(cmdErw, "cmdErw", 160, 80);
    button(cmdZ, "cmdZ", 244, 80);
    button(cmdW, "cmdW", 328, 80);
    button(cmdF, "cmdF", 412, 84);
    button(cmdA, "cmdA", 500, 88);
    cmdB->setDefault(true);
    cmdB->setFont(bold);
    cmdErw->setEnabled(false);
    cmdZ->setEnabled(false);
    cmdW->setEnabled(false);

    tmrBlinkHint = new QTimer(this);
    tmrBlinkHint->setObjectName(QStringLiteral("tmrBlinkHint"));
    tmrBlinkHint->setInterval(800);

    const auto enrol = [&](const auto& fields, LegEntryGroup g) {
        for (size_t i = 0; i < fields.size(); ++i)
            entries_[fields[i]] = EntryId{g, int(i)};
    };
    enrol(txtA, LegEntryGroup::Departure);
    enrol(txtE, LegEntryGroup::Arrival);
    enrol(txtD, LegEntryGroup::DistanceSpeed);
    enrol(txtZ, LegEntryGroup::TimeShift);
    enrol(txtSng, LegEntryGroup::Panel);

    // The tab order follows the groups as the arrow keys do.
    QWidget* order[] = {txtZ[0], txtZ[1], txtA[0], txtA[1], txtA[2], txtA[3], txtA[4], txtA[5], txtA[6],
                        txtE[0], txtE[1], txtE[2], txtE[3], txtE[4], txtE[5], txtE[6], txtD[0], txtD[1],
                        cmdB,    cmdErw,  cmdZ,    cmdW,    cmdF,    cmdA};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmFP::setCaptions()
{
    const auto set1 = [&](int i, int id, int tip = 0) {
        label1_[size_t(i)]->setText(resText(id));
        if (tip)
            label1_[size_t(i)]->setToolTip(resText(tip));
    };
    const auto set2 = [&](std::initializer_list<int> idx, int id) {
        for (int i : idx)
            label2_[size_t(i)]->setText(resText(id));
    };
    setWindowTitle(resText(2100));
    set1(0, 2101);
    set1(1, 2103);
    set1(13, 2121, 2122);
    for (QPushButton* b : cmdTS)
        b->setToolTip(resText(2124));
    set1(5, 2111, 2112);
    set1(4, 2109, 2110);
    set1(12, 2119, 2120);
    fraA->setTitle(resText(2125));
    fraE->setTitle(resText(2127));
    set2({7, 3}, 2137);
    set2({8, 2}, 2135);
    set2({1, 0}, 2133);
    set2({5, 16}, 2139);
    for (QPushButton* b : cmdKal) {
        b->setText(resText(2153));
        b->setToolTip(resText(1383));
    }
    set2({6}, 2141);
    set2({10}, 2143);
    chkSpeed->setText(legWizTwoLines(resText(2123)));
    fraOpt->setTitle(resText(1640));
    chkOpt[0]->setText(resText(2155));
    chkOpt[1]->setText(resText(2156));
    Frame1->setTitle(resText(2131));
    optB[0]->setText(legWizTwoLines(resText(2160)));
    optB[1]->setText(legWizTwoLines(resText(2162)));
    fraERG->setTitle(resText(2129));
    set1(9, 2117);
    set1(8, 2115);
    set2({12}, 2145);
    set2({14}, 2149);
    set2({15}, 2151);
    set2({13}, 2147);
    set1(7, 2113);
    set1(3, 2107);
    set1(2, 2144);
    cmdB->setText(resText(1322));
    cmdErw->setText(resText(1334));
    cmdZ->setText(resText(1327));
    cmdW->setText(resText(1326));
    cmdF->setText(resText(1325));
    cmdA->setText(resText(1323));
    chkRev->setText(legWizTwoLines(resText(2159)));
    lblErw[5]->setText(resText(2169));
    lblErw[6]->setText(resText(2170));
    lblErw[7]->setText(resText(2171));
    lblErw[0]->setText(resText(2166));
    lblErw[2]->setText(resText(2166));
    lblErw[1]->setText(resText(2165));
    lblErw[3]->setText(resText(2167));
    lblErw[4]->setText(resText(2168));
    for (int i : {8, 9, 10})
        lblErw[size_t(i)]->setText(resText(2172));
    cmdChangeConsumption->setText(resText(1335));
    chkSpeedUeber->setText(legWizTwoLines(resText(2157)));
    chkSpeedRev->setText(legWizTwoLines(resText(2158)));
    layoutExtendedPanel();
}

namespace {
// Where the separator above the bottom row stands in the window's design.
constexpr int separatorY = 376;
}  // namespace

void frmFP::layoutExtendedPanel()
{
    // Rows stacked by their labels' heights in the language shown, so that
    // a label that wraps never runs into the row below it.
    int y = 36;
    const auto heading = [&](int label) {
        legWizPlace(lblErw[size_t(label)], 4, y, 170, 16);
        y += 16;
    };
    const auto row = [&](int label, int field) {
        QLabel* l = lblErw[size_t(label)];
        const int h = std::max(22, l->heightForWidth(112));
        legWizPlace(l, 8, y, 112, h);
        legWizPlace(txtSng[size_t(field)], 122, y + (h - 20) / 2, 52, 20);
        y += h + 1;
    };
    heading(5);
    row(0, 0);
    row(1, 1);
    row(8, 5);
    y += 2;
    heading(6);
    row(2, 2);
    row(3, 3);
    row(9, 6);
    legWizPlace(cmdChangeConsumption, 104, y, 70, 20);
    y += 22;
    heading(7);
    row(4, 4);
    row(10, 7);
    fraErw->setFixedHeight(y + 2);
    // The two choices for the trip below the panel. Where they would reach
    // the separator, the separator, the counter and the buttons move down and
    // the window grows by as much while the panel is open.
    const int width = extendedWidth_ - normalWidth_ - 16;
    const int h0 = std::max(24, chkSpeedUeber->sizeHint().height());
    const int h1 = std::max(24, chkSpeedRev->sizeHint().height());
    const int top = fraErw->geometry().bottom() + 4;
    legWizPlace(chkSpeedUeber, normalWidth_ + 8, top, width, h0);
    legWizPlace(chkSpeedRev, normalWidth_ + 8, top + h0, width, h1);
    panelShift_ = std::max(0, top + h0 + h1 + 2 - separatorY);
    shiftBottomRow(fraErw->isVisibleTo(this) ? panelShift_ : 0);
}

void frmFP::shiftBottomRow(int shift)
{
    if (shift == bottomShift_)
        return;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->y() >= separatorY + bottomShift_ && !w->isWindow())
            w->move(w->x(), w->y() + shift - bottomShift_);
    setFixedHeight(twipsToPixels(6600) + shift);
    bottomShift_ = shift;
}

void frmFP::connectHandlers()
{
    connect(cmdB, &QPushButton::clicked, this, [this] { calculate(); });
    connect(cmdW, &QPushButton::clicked, this, [this] { goNext(); });
    connect(cmdZ, &QPushButton::clicked, this, [this] { goBack(); });
    connect(cmdF, &QPushButton::clicked, this, [this] { finish(); });
    connect(cmdA, &QPushButton::clicked, this, [this] { cancel(); });
    connect(cmdErw, &QPushButton::clicked, this, [this] { toggleExtended(); });
    connect(cmdChangeConsumption, &QPushButton::clicked, this, [this] { changeConsumption(); });
    for (int i = 0; i < 2; ++i) {
        connect(cmdKal[size_t(i)], &QPushButton::clicked, this, [this, i] { calendar(i); });
        connect(cmdTS[size_t(i)], &QPushButton::clicked, this, [this, i] { timeShiftFromDatabase(i); });
        connect(chkOpt[size_t(i)], &QCheckBox::clicked, this, [this, i] { optionClicked(i); });
        // The LT/UT choices change the leg's inputs: its result is stale.
        connect(optA[size_t(i)], &QRadioButton::clicked, this, [this] {
            if (!hasLegs())
                return;
            leg().depUT = optA[0]->isChecked() ? 0 : -1;
            state_->inputChanged();
            checkLegInput();
        });
        connect(optE[size_t(i)], &QRadioButton::clicked, this, [this] {
            if (!hasLegs())
                return;
            leg().arrUT = optE[0]->isChecked() ? 0 : -1;
            state_->inputChanged();
            checkLegInput();
        });
        connect(optB[size_t(i)], &QRadioButton::clicked, this, [this] {
            if (!hasLegs())
                return;
            leg().arrivalMode = optB[0]->isChecked() ? 0 : -1;
            applyModeEnables();
            state_->inputChanged();
            checkLegInput();
        });
    }
    connect(chkSpeed, &QCheckBox::clicked, this, [this] {
        if (!hasLegs())
            return;
        if (chkSpeed->isChecked()) {
            txtD[1]->setText(legWizNumber(leg().tripSpeed));
            leg().meanSpeed = leg().tripSpeed;
            state_->inputChanged();
        }
        checkLegInput();
    });
    connect(chkRev, &QCheckBox::toggled, this, [this] { applyRiverEnables(); });
    connect(chkRev, &QCheckBox::clicked, this, [this] {
        if (hasLegs())
            state_->inputChanged();
    });
    connect(chkSpeedUeber, &QCheckBox::toggled, chkSpeedRev, &QWidget::setEnabled);
    for (const auto& group : {txtA, txtE}) {
        for (QLineEdit* e : group)
            connect(e, &QLineEdit::textChanged, this, [this] { checkLegInput(); });
    }
    for (QLineEdit* e : {txtD[0], txtD[1], txtZ[0], txtZ[1]})
        connect(e, &QLineEdit::textChanged, this, [this] { checkLegInput(); });
    connect(tmrBlinkHint, &QTimer::timeout, this, [this] { blinkTick(); });
}

// ---------------------------------------------------------------- load

void frmFP::load()
{
    count_ = timetableHeader.count;
    state_ = std::make_unique<LegWizardState>(timetableLegs, count_, currentLeg);
    setCaptions();
    if (!state_->hasLegs()) {
        // Nothing to show: only Abbrechen works.
        for (QWidget* w : findChildren<QWidget*>())
            if (w != cmdA && qobject_cast<QPushButton*>(w))
                w->setEnabled(false);
        return;
    }
    cmdErw->setEnabled(true);
    setWindowTitle(resText(2190) + getFileName(timetableHeader.linkedPath));
    cmdW->setEnabled(state_->canGoNext());
    cmdZ->setEnabled(state_->canGoBack());
    showDateLineHint(currentLeg);
    setFinishCaption();
    lblP[1]->setText(QString::number(count_ - 1));
    setCounter();
    showLeg();
    showRiverOption(currentLeg);
    checkLegInput();
    tmrBlinkHint->start();
}

ScheduleLeg& frmFP::leg()
{
    return timetableLegs[size_t(currentLeg)];
}

ScheduleLeg& frmFP::nextRecord()
{
    return timetableLegs[size_t(currentLeg + 1)];
}

bool frmFP::hasPrevious() const
{
    return currentLeg >= 2;
}

void frmFP::setCounter()
{
    lblP[0]->setText(QStringLiteral(" ") + QString::number(currentLeg) + QStringLiteral("/"));
}

void frmFP::setFinishCaption()
{
    cmdF->setText(resText(state_ && state_->allCalculated() ? 1325 : 1307));
}

QLineEdit* frmFP::entry(LegEntryGroup group, int index) const
{
    const auto pick = [index](const auto& a) -> QLineEdit* {
        return index >= 0 && size_t(index) < a.size() ? a[size_t(index)] : nullptr;
    };
    switch (group) {
    case LegEntryGroup::Departure: return pick(txtA);
    case LegEntryGroup::Arrival: return pick(txtE);
    case LegEntryGroup::DistanceSpeed: return pick(txtD);
    case LegEntryGroup::TimeShift: return pick(txtZ);
    case LegEntryGroup::Panel: return pick(txtSng);
    }
    return nullptr;
}

// ---------------------------------------------------------------- showing

void frmFP::showLeg()
{
    if (!hasLegs())
        return;
    showing_ = true;
    ScheduleLeg& l = leg();
    const ScheduleLeg& next = nextRecord();

    const QString option = l.option.trimmed();
    chkOpt[0]->setChecked(option.compare(QStringLiteral("ca."), Qt::CaseInsensitive) == 0);
    chkOpt[1]->setChecked(option.compare(QStringLiteral("R"), Qt::CaseInsensitive) == 0);

    const int thisYear = QDate::currentDate().year();
    if (l.arrYear == 0)
        l.arrYear = int16_t(thisYear);
    if (l.depYear == 0)
        l.depYear = int16_t(thisYear);

    for (int g = 0; g < 2; ++g) {
        const bool arrival = g == 1;
        std::array<QLineEdit*, 7>& t = arrival ? txtE : txtA;
        for (int i = 0; i < 7; ++i) {
            const LegDateField f = LegDateField(i);
            const QString stored = legFieldStoredText(l, arrival, f);
            if (f == LegDateField::Year || f == LegDateField::WaitHours)
                t[size_t(i)]->setText(stored);
            else
                t[size_t(i)]->setText(legWizTwo(stored.toInt()));
        }
    }
    txtZ[0]->setText(legWizNumber(l.timeShift));
    txtZ[1]->setText(legWizNumber(next.timeShift));
    txtD[0]->setText(legWizWhole(next.legDist));
    txtD[1]->setText(legWizNumber(l.meanSpeed));
    showPanel();
    chkSpeed->setChecked(l.meanSpeed == l.tripSpeed);
    optB[0]->setChecked(l.arrivalMode == 0);
    optB[1]->setChecked(l.arrivalMode != 0);
    applyModeEnables();

    lblD[0]->setText(QString::number(l.portNumber) + QStringLiteral("  ") + l.portName);
    lblD[5]->setText(QString::number(next.portNumber) + QStringLiteral("  ") + next.portName);
    const auto frameCaption = [this](QGroupBox* f, int id, const QString& name) {
        const double width = f->width() - 2.0 * 8;
        f->setTitle(fitText(f->font(), this, resText(id) + name.trimmed(), width, true));
    };
    frameCaption(fraA, 2125, l.portName);
    frameCaption(fraE, 2127, next.portName);

    (l.depUT ? optA[1] : optA[0])->setChecked(true);
    (l.arrUT ? optE[1] : optE[0])->setChecked(true);

    lblD[2]->clear();
    lblD[4]->clear();
    if (hasPrevious()) {
        const ScheduleLeg& prev = timetableLegs[size_t(currentLeg - 1)];
        if (legArrivalValid(prev) && timeShiftInRange(l.timeShift)) {
            const double a = legArrival(prev);
            const double lt = prev.arrUT ? addSpanHours(a, l.timeShift) : a;
            const double ut = prev.arrUT ? a : addSpanHours(a, -double(l.timeShift));
            if (legWizInstantShown(lt) && legWizInstantShown(ut)) {
                legWizSetFitted(lblD[2], legWizLongDateTime(lt), font());
                lblD[4]->setText(legWizShortDateTime(ut));
            }
        }
    }
    if (l.calculated != 0) {
        showResult(l.sailHours);
    } else {
        for (QLabel* e : lblE)
            e->clear();
    }
    showing_ = false;
    checkLegInput();
}

void frmFP::showPanel()
{
    const ScheduleLeg& l = leg();
    const ScheduleLeg& next = nextRecord();
    const double d = next.legDist, s = next.seaDist;
    txtSng[0]->setText(legWizWhole(d - s));
    txtSng[1]->setText(legWizThousandths(l.riverSpeed));
    txtSng[2]->setText(legWizWhole(s));
    txtSng[3]->setText(legWizNumber(l.seaSpeed));
    const double whole = wholeLegMeanSpeed(next.legDist, next.seaDist, l.riverSpeed, l.seaSpeed);
    txtSng[4]->setText(whole > 0 ? legWizThousandths(whole) : QString());
    txtSng[5]->setText(legWizNumber(l.riverFuel));
    txtSng[6]->setText(legWizNumber(l.seaFuel));
    txtSng[7]->setText(legWizNumber(double(l.riverFuel) + double(l.seaFuel)));
}

void frmFP::showResult(double hours)
{
    if (!hasLegs())
        return;
    const ScheduleLeg& l = leg();
    const ScheduleLeg& next = nextRecord();
    for (QLabel* e : lblE)
        e->clear();
    if (legDepartureValid(l) && timeShiftInRange(l.timeShift)) {
        const double d = legDeparture(l);
        const double lt = l.depUT ? addSpanHours(d, l.timeShift) : d;
        if (legWizInstantShown(lt))
            legWizSetFitted(lblE[0], legWizLongDateTime(lt), font());
    }
    const SailTimeParts p = sailTimeParts(hours);
    lblE[1]->setText(QString::number(p.days));
    lblE[2]->setText(QString::number(p.hours));
    lblE[3]->setText(QString::number(p.minutes));
    lblE[4]->setText(QString::number(p.totalHours) + QStringLiteral(" hrs   ") + QString::number(p.minutes) +
                     QStringLiteral(" min"));
    if (legArrivalValid(l) && timeShiftInRange(next.timeShift)) {
        const double a = legArrival(l);
        const double ut = l.arrUT ? a : addSpanHours(a, -double(next.timeShift));
        const double lt = l.arrUT ? addSpanHours(a, next.timeShift) : a;
        if (legWizInstantShown(lt) && legWizInstantShown(ut)) {
            legWizSetFitted(lblE[6], legWizLongDateTime(lt), font());
            legWizSetFitted(lblE[8], legWizLongDateTime(ut), font());
        }
    }
    lblE[9]->setText(legWizNumber(l.meanSpeed));
    if (optB[0]->isChecked()) {
        txtE[0]->setText(legWizTwo(l.arrDay));
        txtE[1]->setText(legWizTwo(l.arrMonth));
        txtE[2]->setText(legWizTwo(l.arrHour));
        txtE[3]->setText(legWizTwo(l.arrMinute));
        txtE[4]->setText(QString::number(l.arrYear));
    }
    txtD[1]->setText(legWizNumber(l.meanSpeed));
    showPanel();
}

void frmFP::showDateLineHint(int legIndex)
{
    if (legIndex < 1 || size_t(legIndex) >= timetableLegs.size())
        return;
    const QString text = dateLineHintText(timetableLegs[size_t(legIndex)]);
    if (text.isEmpty()) {
        lblIDL->hide();
        return;
    }
    lblIDL->setText(text);
    lblIDL->show();
}

void frmFP::enableArrivalInput(bool enabled)
{
    for (int i = 0; i < 5; ++i)
        txtE[size_t(i)]->setEnabled(enabled);
    for (int i : {3, 2, 0})
        label2_[size_t(i)]->setEnabled(enabled);
    optE[0]->setEnabled(enabled);
    optE[1]->setEnabled(enabled);
    cmdKal[1]->setEnabled(enabled);
}

void frmFP::applyModeEnables()
{
    const bool bySpeed = optB[0]->isChecked();
    txtD[1]->setEnabled(bySpeed && !chkRev->isChecked());
    enableArrivalInput(!bySpeed);
}

void frmFP::applyRiverEnables()
{
    const bool r = chkRev->isChecked();
    const bool f = getDefTxt(DefTxtEntry::FuelPreCalculation).trimmed() == QLatin1String("1");
    for (size_t i = 0; i < lblErw.size(); ++i)
        lblErw[i]->setEnabled(i >= 8 ? (f && r) : r);
    txtSng[3]->setEnabled(r);
    txtSng[4]->setEnabled(r);
    txtSng[6]->setEnabled(f && r);
    cmdChangeConsumption->setEnabled(r);
    fraDG->setEnabled(!r);
    chkSpeed->setEnabled(!r);
    if (!r)
        txtD[1]->setEnabled(optB[0]->isChecked());
}

// ---------------------------------------------------------------- input check

void frmFP::checkLegInput()
{
    if (showing_)
        return;
    if (!hasLegs()) {
        cmdB->setEnabled(false);
        return;
    }
    LegInputTexts t;
    t.shiftFrom = txtZ[0]->text();
    t.shiftTo = txtZ[1]->text();
    for (size_t i = 0; i < 5; ++i) {
        t.departure[i] = txtA[i]->text();
        t.arrival[i] = txtE[i]->text();
    }
    t.distance = txtD[0]->text();
    t.speed = txtD[1]->text();
    t.bySpeed = optB[0]->isChecked();
    t.departureUT = optA[1]->isChecked();
    t.arrivalUT = optE[1]->isChecked();
    const LegInputCheck c = crv::checkLegInput(t, leg().tripSpeed);
    if (c.clearTripSpeed && chkSpeed->isChecked())
        chkSpeed->setChecked(false);
    switch (c.state) {
    case LegInputState::Ready:
        cmdB->setEnabled(true);
        lblH->clear();
        break;
    case LegInputState::Incomplete:
        cmdB->setEnabled(false);
        lblH->clear();
        break;
    case LegInputState::Refused:
        cmdB->setEnabled(false);
        lblH->setText(resText(c.hintId));
        break;
    case LegInputState::Unreadable:
        cmdB->setEnabled(false);
        break;
    }
}

// ---------------------------------------------------------------- computing

void frmFP::calculate()
{
    if (!hasLegs())
        return;
    // Entries still being typed in a time shift or a panel field count.
    QWidget* focused = focusWidget();
    for (int i : {3, 4, 6}) {
        if (focused == txtSng[size_t(i)] && !runExitCheck({LegEntryGroup::Panel, i}))
            return;
    }
    for (int i = 0; i < 2; ++i) {
        if (focused != txtZ[size_t(i)])
            continue;
        const EntryId id{LegEntryGroup::TimeShift, i};
        if (!runExitCheck(id))
            return;
        // The shift is taken, and the field keeps the focus: it goes on in
        // its edit colours.
        entryFocusIn(txtZ[size_t(i)], id, Qt::OtherFocusReason);
    }
    const LegSwitches sw{optB[0]->isChecked() ? LegMode::BySpeed : LegMode::ByArrival, chkRev->isChecked()};
    const LegResult r = state_->calculate(sw, currentShipFuelPerMile());
    if (r.failure != LegFailure::None) {
        showFailure(r);
        cmdW->setEnabled(false);
        return;
    }
    timetableHeader.modified = true;
    showResult(leg().sailHours);
    if (sw.mode == LegMode::ByArrival && r.question != SpeedQuestion::None) {
        const QString speed = legWizNumber(leg().meanSpeed);
        const int answer =
            showMessage(resText(r.question == SpeedQuestion::High ? 2182 : 2185) + speed + resText(2183),
                        QStringLiteral("JJ"), QStringLiteral("NN"), QString(), resText(2184), 1, QStringLiteral("1"), 1);
        if (answer != 0) {
            state_->answerSpeedQuestion(false);
            txtE[0]->setFocus();
        }
    }
    cmdW->setEnabled(state_->canGoNext());
    setFinishCaption();
    showDateLineHint(currentLeg);
}

void frmFP::showFailure(const LegResult& r)
{
    if (r.failure != LegFailure::DepartureNotAfterPreviousArrival) {
        lblH->setText(resText(legWizFailureText(r.failure)));
        return;
    }
    // The three values start in one column.
    const QFontMetricsF metrics(font(), this);
    const double width = metrics.horizontalAdvance(resText(2249)) + 5;
    const auto label = [&](int id) {
        return cutToWidth(metrics, resText(id).trimmed() + QString(50, QLatin1Char(' ')), width, QString());
    };
    const QString text = resText(2245) + QStringLiteral("\r\r") + label(2247) + leg().portName.trimmed() +
                         QStringLiteral(" (") + QString::number(currentLeg) + QStringLiteral(")\r") + label(2249) +
                         legWizShortDateTime(r.previousArrivalLt) + QStringLiteral(" (LT)\r") + label(2251) +
                         legWizShortDateTime(r.departureLt) + QStringLiteral(" (LT)");
    userInteraction().messageBox(text, MsgBox::OkOnly | MsgBox::Information, resText(2253));
}

// ---------------------------------------------------------------- entry fields

bool frmFP::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lblP[0] || watched == lblP[1]) && event->type() == QEvent::MouseButtonPress) {
        counterTag_ = QStringLiteral("-");
        counterLight_ = false;
        QPalette p = Picture1->palette();
        p.setColor(QPalette::Window, Qt::black);
        Picture1->setPalette(p);
        return false;
    }
    const auto it = entries_.find(watched);
    if (it == entries_.end())
        return QDialog::eventFilter(watched, event);
    auto* e = static_cast<QLineEdit*>(watched);
    const EntryId id = it->second;
    switch (event->type()) {
    case QEvent::KeyPress:
        return entryKey(e, id, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        entryFocusIn(e, id, static_cast<QFocusEvent*>(event)->reason());
        return false;
    case QEvent::FocusOut: {
        if (exitBusy_ || closing_ || showing_ || !hasLegs())
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            reason == Qt::MenuBarFocusReason)
            return false;
        // Only a move inside the window takes the entry over.
        QWidget* now = QApplication::focusWidget();
        if (!now || (now != this && !isAncestorOf(now)))
            return false;
        runExitCheck(id);
        return false;
    }
    default:
        return false;
    }
}

void frmFP::entryFocusIn(QLineEdit* e, const EntryId& id, Qt::FocusReason reason)
{
    switch (id.group) {
    case LegEntryGroup::Departure:
    case LegEntryGroup::Arrival: {
        if (id.index == 4)
            return;
        const auto select = [e] { e->setSelection(int(e->text().size()), -int(e->text().size())); };
        select();
        // A click places the caret after the focus came: select once it has.
        if (reason == Qt::MouseFocusReason)
            QTimer::singleShot(0, e, [e, select] {
                if (e->hasFocus())
                    select();
            });
        return;
    }
    case LegEntryGroup::TimeShift: {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        e->setPalette(p);
        return;
    }
    case LegEntryGroup::Panel:
        if (id.index == 4)
            totalSpeedOnFocus_ = float(parseInputNumber(e->text()).value_or(0));
        return;
    case LegEntryGroup::DistanceSpeed:
        return;
    }
}

QWidget* frmFP::navigationTarget(const EntryId& id, int key) const
{
    const LegWizNav* row = nullptr;
    switch (id.group) {
    case LegEntryGroup::Departure: row = &legWizNavA[id.index]; break;
    case LegEntryGroup::Arrival: row = &legWizNavE[id.index]; break;
    case LegEntryGroup::DistanceSpeed: row = &legWizNavD[id.index]; break;
    case LegEntryGroup::TimeShift: row = &legWizNavZ[id.index]; break;
    case LegEntryGroup::Panel: return nullptr;
    }
    const int mode = optB[0]->isChecked() ? 0 : 1;
    int code = navNone;
    switch (key) {
    case Qt::Key_Up: code = row->up[mode]; break;
    case Qt::Key_Down: code = row->down[mode]; break;
    case Qt::Key_Left: code = row->left; break;
    case Qt::Key_Right: code = row->right[mode]; break;
    default: break;
    }
    if (code == navStay)
        return entry(id.group, id.index);
    if (code == navCmdB)
        return cmdB->isEnabled() ? cmdB : nullptr;
    if (code == navSpeedOrCmdB)
        return txtD[1]->isEnabled() ? static_cast<QWidget*>(txtD[1]) : (cmdB->isEnabled() ? cmdB : nullptr);
    if (code < 0)
        return nullptr;
    return entry(LegEntryGroup(code / 10), code % 10);
}

void frmFP::moveTo(QWidget* target, int caret)
{
    if (!target || target == focusWidget())
        return;
    auto* e = qobject_cast<QLineEdit*>(target);
    if (e && caret == 5)
        e->setCursorPosition(int(e->text().size()));
    target->setFocus(Qt::OtherFocusReason);
    if (e && caret == 0)
        e->setCursorPosition(0);
}

bool frmFP::entryKey(QLineEdit* e, const EntryId& id, QKeyEvent* k)
{
    const int key = k->key();
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        pageKey(key);
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (id.group != LegEntryGroup::Panel)
            e->setText(storedText(id));
        return true;
    }
    const bool dateGroup = id.group == LegEntryGroup::Departure || id.group == LegEntryGroup::Arrival;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (id.group == LegEntryGroup::Panel)
            return false;   // the default button computes
        if (id.group == LegEntryGroup::TimeShift) {
            moveTo(navigationTarget(id, Qt::Key_Down));
            return true;
        }
        enterInField(id);
        return true;
    }
    if (id.group == LegEntryGroup::Panel)
        return false;
    const bool noModifier = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        moveTo(navigationTarget(id, key));
        return true;
    }
    if (key == Qt::Key_Left && noModifier && dateGroup) {
        if (e->hasSelectedText() || e->cursorPosition() != 0)
            return false;   // the caret moves inside the field
        QWidget* t = navigationTarget(id, key);
        const bool sameGroup = t && entries_.count(t) && entries_.at(t).group == id.group;
        moveTo(t, sameGroup ? 5 : -1);
        return true;
    }
    if (key == Qt::Key_Right && noModifier && dateGroup) {
        if (e->cursorPosition() != int(e->text().size()))
            return false;
        QWidget* t = navigationTarget(id, key);
        const bool sameGroup = t && entries_.count(t) && entries_.at(t).group == id.group;
        moveTo(t, sameGroup && id.group == LegEntryGroup::Departure ? 0 : -1);
        return true;
    }
    if (key == Qt::Key_Backspace && dateGroup && id.index >= 1 && e->cursorPosition() == 0) {
        QLineEdit* prev = entry(id.group, id.index - 1);
        moveTo(prev, 5);
        prev->setCursorPosition(int(prev->text().size()));
        return true;
    }
    // A digit typed into a full date field overwrites.
    const QString text = k->text();
    if (dateGroup && text.size() == 1 && text[0].isDigit()) {
        const LegDateField f = LegDateField(id.index);
        const int caret = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        const int selection = e->hasSelectedText() ? int(e->selectedText().size()) : 0;
        const QString before = legFieldBeforeDigit(f, e->text(), caret, selection);
        if (before != e->text()) {
            e->setText(before);
            e->setCursorPosition(caret);
        }
        return false;
    }
    return false;
}

void frmFP::enterInField(const EntryId& id)
{
    if (!cmdB->isEnabled())
        return;
    QLineEdit* e = entry(id.group, id.index);
    if (!runExitCheck(id))
        return;
    if (cmdB->isEnabled())
        calculate();
    if (e && e->isEnabled() && isVisible())
        e->setFocus();
}

QString frmFP::storedText(const EntryId& id)
{
    if (!hasLegs())
        return {};
    const ScheduleLeg& l = leg();
    const ScheduleLeg& next = nextRecord();
    switch (id.group) {
    case LegEntryGroup::Departure:
    case LegEntryGroup::Arrival:
        return legFieldStoredText(l, id.group == LegEntryGroup::Arrival, LegDateField(id.index));
    case LegEntryGroup::DistanceSpeed:
        return id.index == 0 ? legWizWhole(next.legDist) : legWizNumber(l.meanSpeed);
    case LegEntryGroup::TimeShift:
        return legWizNumber(id.index == 0 ? l.timeShift : next.timeShift);
    case LegEntryGroup::Panel:
        if (id.index == 3)
            return legWizNumber(l.seaSpeed);
        if (id.index == 4)
            return legWizNumber(totalSpeedOnFocus_);
        return legWizNumber(l.seaFuel);
    }
    return {};
}

void frmFP::restoreStored(const EntryId& id)
{
    if (QLineEdit* e = entry(id.group, id.index))
        e->setText(storedText(id));
}

void frmFP::refocusLater(QLineEdit* e)
{
    QTimer::singleShot(0, e, [this, e] {
        if (!isVisible() || closing_)
            return;
        exitBusy_ = true;
        e->setFocus(Qt::OtherFocusReason);
        exitBusy_ = false;
    });
}

bool frmFP::retryOrCancel(int rangeTextId)
{
    const int answer = userInteraction().messageBox(resText(3801) + QLatin1Char('\r') + resText(rangeTextId),
                                                    MsgBox::RetryCancel | MsgBox::Exclamation, resText(3800));
    return answer == int(MsgBoxResult::Retry);
}

bool frmFP::runExitCheck(const EntryId& id)
{
    if (exitBusy_ || !hasLegs())
        return true;
    exitBusy_ = true;
    bool ok = true;
    switch (id.group) {
    case LegEntryGroup::Departure: ok = exitDateField(false, id.index); break;
    case LegEntryGroup::Arrival: ok = exitDateField(true, id.index); break;
    case LegEntryGroup::DistanceSpeed: ok = exitDistanceSpeed(id.index); break;
    case LegEntryGroup::TimeShift: ok = exitTimeShift(id.index); break;
    case LegEntryGroup::Panel: ok = exitPanelField(id.index); break;
    }
    exitBusy_ = false;
    if (!ok)
        refocusLater(entry(id.group, id.index));
    return ok;
}

bool frmFP::exitDateField(bool arrival, int i)
{
    QLineEdit* e = (arrival ? txtE : txtA)[size_t(i)];
    const LegDateField f = LegDateField(i);
    if (e->text().trimmed().isEmpty())
        e->setText(legFieldStoredText(leg(), arrival, f));
    const std::optional<QString> shown = storeLegField(leg(), arrival, f, e->text());
    if (!shown)
        return false;
    if (*shown != e->text())
        e->setText(*shown);
    state_->inputChanged();
    checkLegInput();
    return true;
}

bool frmFP::exitDistanceSpeed(int i)
{
    QLineEdit* e = txtD[size_t(i)];
    const EntryId id{LegEntryGroup::DistanceSpeed, i};
    if (e->text().trimmed().isEmpty())
        e->setText(storedText(id));
    const std::optional<double> v = parseInputNumber(e->text());
    if (!v || !std::isfinite(float(*v)))
        return false;
    if (!(*v > 0)) {
        if (retryOrCancel(3805))
            return false;
        e->setText(storedText(id));
        return true;
    }
    if (i == 1 && *v > 40) {
        const int answer = showMessage(resText(2182) + e->text().trimmed() + resText(2183), QStringLiteral("JJ"),
                                       QStringLiteral("NN"), QString(), resText(2184), 1, QStringLiteral("1"), 1);
        if (answer != 0)
            return false;
    }
    ScheduleLeg& l = leg();
    if (i == 1) {
        const float old = l.meanSpeed;
        l.meanSpeed = float(*v);
        if (!std::isfinite(old) || vbInt(*v * 10000) != vbInt(double(old) * 10000)) {
            chkSpeed->setChecked(false);
            checkLegInput();
        }
    } else {
        ScheduleLeg& next = nextRecord();
        const float typed = float(roundHalfEven(*v));
        next.seaDist = seaDistForTypedDistance(next.legDist, next.seaDist, typed);
        next.legDist = typed;
        showPanel();
    }
    state_->inputChanged();
    return true;
}

bool frmFP::exitTimeShift(int i)
{
    QLineEdit* e = txtZ[size_t(i)];
    const EntryId id{LegEntryGroup::TimeShift, i};
    if (e->text().trimmed() == QLatin1String("-"))
        e->clear();
    for (int j = 0; j < 2; ++j) {
        const QString t = txtZ[size_t(j)]->text();
        if (t.contains(QLatin1Char('-')) && !t.trimmed().startsWith(QLatin1Char('-')))
            lblH->setText(resText(j == 0 ? 2206 : 2208));
    }
    if (e->text().trimmed().isEmpty())
        e->setText(storedText(id));
    const auto portColours = [this, e, i] {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, lblD[i == 0 ? 0 : 5]->palette().color(QPalette::Window));
        p.setColor(QPalette::Text, Qt::white);
        e->setPalette(p);
    };
    const std::optional<double> v = readTimeShift(e->text());
    if (!v)
        return false;
    if (!timeShiftInRange(*v)) {
        if (retryOrCancel(3804))
            return false;
        e->setText(storedText(id));
        portColours();
        return true;
    }
    (i == 0 ? leg() : nextRecord()).timeShift = float(*v);
    portColours();
    state_->inputChanged();
    return true;
}

bool frmFP::exitPanelField(int i)
{
    if (i != 3 && i != 4 && i != 6)
        return true;
    QLineEdit* e = txtSng[size_t(i)];
    const EntryId id{LegEntryGroup::Panel, i};
    if (e->text().trimmed().isEmpty()) {
        e->setText(storedText(id));
        return true;
    }
    const std::optional<double> v = parseInputNumber(e->text());
    if (!v || !std::isfinite(float(*v)))
        return false;
    const bool refused = i == 4 ? *v < 0 : !(*v > 0);
    if (refused) {
        if (retryOrCancel(3805))
            return false;
        e->setText(storedText(id));
        return true;
    }
    const ScheduleLeg& next = nextRecord();
    const LegPartField field =
        i == 3 ? LegPartField::SeaSpeed : (i == 4 ? LegPartField::WholeLegSpeed : LegPartField::SeaFuel);
    // No sea part to derive from: the focus goes back without a message.
    if (i != 3 && !(next.seaDist > 0))
        return false;
    const std::optional<ScheduleLeg> changed =
        withPanelEntry(leg(), next.legDist, next.seaDist, field, float(*v), currentShipPartModel());
    if (!changed) {
        // A whole-leg speed that leaves no time for the sea part.
        if (retryOrCancel(3805))
            return false;
        e->setText(storedText(id));
        return true;
    }
    leg() = *changed;
    state_->inputChanged();
    showLeg();
    return true;
}

// ---------------------------------------------------------------- keys, buttons

void frmFP::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        pageKey(event->key());
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmFP::pageKey(int key)
{
    if (key == Qt::Key_PageUp && cmdZ->isEnabled()) {
        cmdZ->setFocus(Qt::OtherFocusReason);
        goBack();
    } else if (key == Qt::Key_PageDown && cmdW->isEnabled()) {
        cmdW->setFocus(Qt::OtherFocusReason);
        goNext();
    }
}

void frmFP::goNext()
{
    if (!hasLegs())
        return;
    cmdW->setEnabled(false);
    if (!state_->goNext()) {
        cmdW->setEnabled(state_->canGoNext());
        return;
    }
    cmdZ->setEnabled(true);
    setCounter();
    showLeg();
    showRiverOption(currentLeg);
    checkLegInput();
    txtA[0]->setFocus(Qt::OtherFocusReason);
    showDateLineHint(currentLeg);
    cmdW->setEnabled(state_->canGoNext());
    cmdZ->setEnabled(state_->canGoBack());
    setFinishCaption();
}

void frmFP::goBack()
{
    if (!hasLegs())
        return;
    cmdZ->setEnabled(false);
    if (!state_->goBack()) {
        cmdZ->setEnabled(state_->canGoBack());
        return;
    }
    setCounter();
    showLeg();
    showRiverOption(currentLeg);
    checkLegInput();
    showDateLineHint(currentLeg);
    cmdZ->setEnabled(state_->canGoBack());
    cmdW->setEnabled(state_->canGoNext());
}

void frmFP::blinkTick()
{
    QFont f = Frame1->font();
    f.setBold(lblH->text().trimmed().isEmpty() ? true : !f.bold());
    Frame1->setFont(f);
    QString shown = lblP[0]->text();
    shown.chop(1);
    const bool last = lblP[1]->text().trimmed() == shown.trimmed();
    counterLight_ = counterTag_.isEmpty() && last && !counterLight_;
    QPalette p = Picture1->palette();
    p.setColor(QPalette::Window, counterLight_ ? QColor(171, 171, 171) : QColor(Qt::black));
    Picture1->setPalette(p);
    if (!last)
        counterTag_.clear();
}

void frmFP::calendar(int index)
{
    if (!hasLegs())
        return;
    ScheduleLeg& l = leg();
    int16_t& day = index == 0 ? l.depDay : l.arrDay;
    int16_t& month = index == 0 ? l.depMonth : l.arrMonth;
    int16_t& year = index == 0 ? l.depYear : l.arrYear;
    const QDate start = day == 0 || month == 0 || year == 0 ? QDate::currentDate() : QDate(year, month, day);
    const auto& pick = legWizardHooks().pickDate;
    const QDate chosen = pick ? pick(start, this) : pickLegDate(start, this);
    if (!chosen.isValid() || chosen.year() < 100 || chosen.year() > 9999)
        return;
    day = int16_t(chosen.day());
    month = int16_t(chosen.month());
    year = int16_t(chosen.year());
    state_->inputChanged();
    showLeg();
}

void frmFP::timeShiftFromDatabase(int index)
{
    if (!hasLegs())
        return;
    // The port of the clicked row: the shown leg's or the next record.
    ScheduleLeg& port = index == 0 ? leg() : nextRecord();
    const QString name = port.portName.trimmed();
    const QString title = cmdTS[size_t(index)]->toolTip();
    const int32_t last = std::min<int32_t>(dbPlaceCount, int32_t(dbPlaces.size()) - 1);
    const PlaceRecord* found = nullptr;
    for (int32_t k = 1; k <= last && !name.isEmpty(); ++k) {
        if (dbPlaces[size_t(k)].city.trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            found = &dbPlaces[size_t(k)];
            break;
        }
    }
    if (!found) {
        showMessage(QStringLiteral("\\cf1 ") + rtfEscape(name) + resText(2236), QStringLiteral("OO"), QString(), QString(), title,
                    0, QStringLiteral("0"), 0);
        return;
    }
    const float shift = found->timeShift;
    const QString text = legWizNumber(shift);
    const int answer = showMessage(QStringLiteral("\\cf1 ") + rtfEscape(name) + resText(2235) +
                                       (shift > 0 ? QStringLiteral("+") : QString()) + text + QStringLiteral("\\b0 ."),
                                   QStringLiteral("OO"), QStringLiteral("AA"), QString(), title, 1, QStringLiteral("0"),
                                   0);
    if (answer != 0)
        return;
    if (!timeShiftInRange(shift)) {
        userInteraction().messageBox(resText(3801) + QLatin1Char('\r') + resText(3804),
                                     MsgBox::OkOnly | MsgBox::Exclamation, resText(3800));
        return;
    }
    txtZ[size_t(index)]->setText(text);
    port.timeShift = shift;
    state_->inputChanged();
}

void frmFP::changeConsumption()
{
    if (!hasLegs())
        return;
    ScheduleLeg work = leg();
    if (hasPrevious()) {
        const ScheduleLeg& prev = timetableLegs[size_t(currentLeg - 1)];
        work.displacement = prev.displacement;
        work.resistance = prev.resistance;
        work.rpm = prev.rpm;
    }
    const float seaDist = nextRecord().seaDist;
    const auto& hook = legWizardHooks().changeConsumption;
    const bool ok = hook ? hook(work, currentLeg, seaDist, this)
                         : legWizDefaultChangeConsumption(work, currentLeg, seaDist, this);
    if (!ok)
        return;   // cancelled: the leg stays as it was
    const float fuel = seaDist * work.seaFuelPerNm;
    work.seaFuel = std::isfinite(fuel) ? fuel : 0.0f;
    leg() = work;
    state_->inputChanged();
    showLeg();
}

void frmFP::toggleExtended()
{
    const bool open = cmdErwTag_.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
    cmdErwTag_ = open ? QStringLiteral("E") : QStringLiteral("N");
    setFixedWidth(open ? extendedWidth_ : normalWidth_);
    fraErw->setVisible(open);
    shiftBottomRow(open ? panelShift_ : 0);
    if (!open)
        chkRev->setChecked(false);
    if (const QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        move(r.left() + r.width() / 2 - frameGeometry().width() / 2, y());
    }
}

void frmFP::showRiverOption(int legIndex)
{
    if (legIndex < 1 || size_t(legIndex) >= timetableLegs.size())
        return;
    if (timetableLegs[size_t(legIndex)].riverParts != 0) {
        if (!extended())
            toggleExtended();
        chkRev->setChecked(true);
    } else {
        chkRev->setChecked(false);
    }
}

void frmFP::optionClicked(int k)
{
    if (!hasLegs())
        return;
    if (k == 1 && chkOpt[1]->isChecked())
        chkOpt[0]->setChecked(false);
    if (k == 0 && chkOpt[0]->isChecked())
        chkOpt[1]->setChecked(false);
    const QString option = chkOpt[0]->isChecked()   ? QStringLiteral("ca.")
                           : chkOpt[1]->isChecked() ? QStringLiteral("R  ")
                                                    : QStringLiteral("   ");
    state_->setOption(option);
}

// ---------------------------------------------------------------- finish, cancel

void frmFP::finish()
{
    if (hasLegs() && chkSpeedUeber->isChecked()) {
        bool take = true;
        const bool all = state_->allCalculated();
        if (!all) {
            const int answer = showMessage(resText(2195), QStringLiteral("JJ"), QStringLiteral("NN"),
                                           QStringLiteral("AA"), resText(2194), 2, QStringLiteral("1"), 3);
            if (answer == 1)
                take = false;
            else if (answer != 0)
                return;   // Abbrechen or closed: the wizard stays open
        }
        if (take) {
            if (tripHeader.count <= 0) {
                showMessage(resText(2196), resText(1324), QString(), QString(), resText(2194), 0, QStringLiteral("0"),
                            3);
            } else {
                // The trip must fit the timetable's ports and distances; after
                // "Ja" the legs not yet calculated are left out of the writing,
                // so they need not be complete for the check either.
                std::vector<ScheduleLeg> fit = timetableLegs;
                if (!all) {
                    for (int i = 1; i <= count_ - 1; ++i) {
                        ScheduleLeg& l = fit[size_t(i)];
                        l.calculated = -1;
                        for (int16_t* f : {&l.depYear, &l.depMonth, &l.depDay, &l.arrYear, &l.arrMonth, &l.arrDay})
                            if (*f == 0)
                                *f = 1;
                    }
                }
                if (isEqualTrpFp(resText(1533), fit)) {
                    const std::optional<std::vector<TripWaypoint>> written = tripWithTimetableSpeeds(
                        timetableLegs, count_, tripWaypoints, tripHeader.count, chkSpeedRev->isChecked());
                    if (written) {
                        tripWaypoints = *written;
                        tripHeader.modified = true;
                        if (legWizardHooks().tripSpeedsWritten)
                            legWizardHooks().tripSpeedsWritten();
                    } else {
                        userInteraction().messageBox(resText(2240), MsgBox::OkOnly | MsgBox::Exclamation,
                                                     resText(2194));
                    }
                }
            }
        }
    }
    if (state_)
        state_->finish();
    closing_ = true;
    tmrBlinkHint->stop();
    QDialog::done(QDialog::Accepted);
}

void frmFP::cancel()
{
    const int answer = showMessage(resText(2199), resText(1324), resText(1323), QString(), windowTitle(), 1,
                                   QStringLiteral("1"), 3);
    if (answer != 0)
        return;
    timetableHeader.count = -1;
    closing_ = true;
    tmrBlinkHint->stop();
    QDialog::done(QDialog::Rejected);
}

void frmFP::reject()
{
    if (closing_) {
        QDialog::reject();
        return;
    }
    cancel();
}

void frmFP::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    event->ignore();
    cancel();
}

void runLegWizard(QWidget* parent)
{
    // A timetable without a leg: nothing to show, nothing changes.
    if (timetableHeader.count < 2 || size_t(timetableHeader.count) >= timetableLegs.size())
        return;
    {
        frmFP wizard(parent);
        wizard.exec();
    }
    if (parent) {
        parent->raise();
        parent->activateWindow();
    }
}

bool changeLegConsumption(ScheduleLeg& work, int leg, float seaDist, QWidget* parent)
{
    return legWizDefaultChangeConsumption(work, leg, seaDist, parent);
}

}  // namespace crv
