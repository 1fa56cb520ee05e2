#include "frame/ui/frmAbout.h"

#include "core/program_folder.h"
#include "core/strings.h"
#include "core/twips.h"
#include "core/ui/window_helpers.h"
#include "frame/startup_rules.h"
#include "frame/ui/splash_picture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVersionNumber>

namespace crv {

namespace {

const char* const kHomePage[2] = {"https://www.tessmark.example/de/", "https://www.tessmark.example/en/"};
const char* const kMail = "mailto:info@tessmark.example";

QLabel* shadowedLabel(QWidget* parent, const QString& text, int pointSize10, QRect r)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pointSize10 / 10.0);
    f.setBold(true);
    auto* shadow = new QLabel(text, parent);
    shadow->setFont(f);
    shadow->setStyleSheet(QStringLiteral("color: rgb(55,111,255); background: transparent;"));
    shadow->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shadow->setGeometry(r.translated(1, 1));
    auto* label = new QLabel(text, parent);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(r);
    return label;
}

void separator(QWidget* parent, int yTwips, int width)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(8, twipsToPixels(yTwips), width - 16, 2);
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    const int w = twipsToPixels(6060);
    const int h = twipsToPixels(4650) - 30;
    setFixedSize(w, h);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(resText(1000) + QStringLiteral(" - ") + resText(1537));

    auto* band = new QFrame(this);
    band->setStyleSheet(QStringLiteral("background: black;"));
    band->setGeometry(0, 0, w, twipsToPixels(780));

    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    shadowedLabel(this, resText(1000), 165, QRect(w - 260, 4, 250, 30));
    lblV = shadowedLabel(this, versionText(v.majorVersion(), v.minorVersion(), v.microVersion()), 113,
                         QRect(w - 260, 32, 250, 18));
    lblV->setObjectName(QStringLiteral("lblV"));

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(splashPicture(QSize(twipsToPixels(2172), twipsToPixels(1956))));
    image->setGeometry(8, twipsToPixels(780) + 8, twipsToPixels(2172), twipsToPixels(1956));

    auto* text = new QLabel(this);
    text->setWordWrap(true);
    text->setText(languageOffset == 0
                      ? QStringLiteral("Reiseplanung für Schiffe: Wegpunkte, Großkreis-Strecken, Fahrpläne und Brennstoffverbrauch.")
                      : QStringLiteral("Voyage planning for ships: waypoints, great-circle legs, schedules and fuel consumption."));
    const int textLeft = twipsToPixels(2172) + 20, textWidth = w - twipsToPixels(2172) - 30;
    text->setGeometry(textLeft, twipsToPixels(780) + 8, textWidth, 50);

    // Where the chart data come from (the user guide lists them in full).
    auto* data = new QLabel(this);
    data->setObjectName(QStringLiteral("lblData"));
    data->setWordWrap(true);
    data->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = data->font();
    small.setPointSizeF(7.5);
    data->setFont(small);
    data->setText(languageOffset == 0
                      ? QStringLiteral("Kartendaten: GSHHG (Küsten, Flüsse, Grenzen), ETOPO5 (Relief), UN/LOCODE (Häfen), "
                                       "OpenFlights (Flughäfen), GeoNames (Städte), world-countries und flag-icons "
                                       "(Länder, Flaggen).")
                      : QStringLiteral("Chart data: GSHHG (coasts, rivers, borders), ETOPO5 (relief), UN/LOCODE (ports), "
                                       "OpenFlights (airports), GeoNames (towns), world-countries and flag-icons "
                                       "(countries, flags)."));
    const int dataTop = twipsToPixels(780) + 8 + 54;
    data->setGeometry(textLeft, dataTop, textWidth, twipsToPixels(2745) - 4 - dataTop);

    separator(this, 2745, w);
    lblHome = new QLabel(QStringLiteral("www.tessmark.example"), this);
    lblHome->setObjectName(QStringLiteral("lblHome"));
    lblHome->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
    lblHome->setCursor(Qt::PointingHandCursor);
    lblHome->setGeometry(twipsToPixels(2172) + 20, twipsToPixels(2745) + 10, 220, 18);
    auto* label8 = new QLabel(resText(3552), this);
    label8->setGeometry(twipsToPixels(2172) + 20, twipsToPixels(2745) + 32, 50, 18);
    lblMail = new QLabel(QStringLiteral("info@tessmark.example"), this);
    lblMail->setObjectName(QStringLiteral("lblMail"));
    lblMail->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
    lblMail->setCursor(Qt::PointingHandCursor);
    lblMail->setGeometry(twipsToPixels(2172) + 70, twipsToPixels(2745) + 32, 200, 18);
    separator(this, 3810, w);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdok"));
    ok->setDefault(true);
    ok->setGeometry(w - 100, h - 36, 88, 26);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    for (QLabel* l : {lblHome, lblMail}) {
        l->installEventFilter(this);
        l->setMouseTracking(true);
    }
    setMouseTracking(true);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    auto underline = [](QLabel* l, bool on) {
        QFont f = l->font();
        f.setUnderline(on);
        l->setFont(f);
    };
    if (event->type() == QEvent::Enter) {
        underline(lblHome, watched == lblHome);
        underline(lblMail, watched == lblMail);
    } else if (event->type() == QEvent::Leave) {
        underline(static_cast<QLabel*>(watched), false);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblHome)
            shellOpen(QString::fromLatin1(kHomePage[languageOffset == 0 ? 0 : 1]));
        else if (watched == lblMail)
            shellOpen(QString::fromLatin1(kMail));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace crv
