/*
 * Lays out the about box by hand and runs its two links. The constructor works from top to bottom:
 * each block takes its position from the geometry of the one above, and the dialog's height
 * follows from the last, so the blocks can't be reordered freely. The links are plain labels; an
 * event filter underlines them and opens the guide, while the dialog's own mouse move handler
 * removes the underline. That interplay needs mouse tracking on the dialog and on its labels.
 */
#include "frame/ui/frmAbout.h"

#include "core/settings_state.h"
#include "core/strings.h"
#include "core/twips.h"
#include "frame/startup_rules.h"
#include "frame/ui/help_documents.h"
#include "frame/ui/splash_picture.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace crv {

namespace {

// Two labels carry the same text, the shadow one pixel to the right and below. The shadow is
// created first because later siblings are stacked on top. Only the white label is returned, so a
// new text set on it would not reach the shadow.
QLabel* shadowedLabel(QWidget* parent, const QString& text, int pointSize10, QRect r)
{
    QFont f(QStringLiteral("Arial"));
    // The size comes in tenths of a point: 165 gives 16.5 points and 113 gives 11.3.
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

void separator(QWidget* parent, int y, int width)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(8, y, width - 16, 2);
}

// The welcome picture: the start-up picture in small, framed in white.
QPixmap welcomePicture(int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::white);
    QPainter p(&pm);
    // Drawn two pixels smaller and offset by one, the picture leaves one pixel of the white fill
    // on each side. The side must therefore be larger than 2.
    p.drawPixmap(1, 1, splashPicture(QSize(side - 2, side - 2)));
    return pm;
}

QLabel* linkLabel(QWidget* parent, const QString& name, const QString& text, QRect r)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: rgb(0,0,255); background: transparent;"));
    l->setCursor(Qt::PointingHandCursor);
    l->setGeometry(r);
    // Without tracking, a label gets mouse moves only while a button is held, and hovering would
    // go unnoticed.
    l->setMouseTracking(true);
    return l;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Offset 0 selects the German texts written in this constructor; every other language gets the
    // English ones.
    const bool german = languageOffset == 0;
    const int w = twipsToPixels(6060);
    const int band = twipsToPixels(780);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(resText(1000) + QStringLiteral(" - ") + resText(1537));

    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("Shape1"));
    top->setStyleSheet(QStringLiteral("background: black;"));
    top->setGeometry(0, 0, w, band);

    // The welcome picture at the top right, the names left of it.
    const int welcome = band - 8;
    // The picture is 8 pixels lower than the band, which leaves 4 above and below it. At 15 twips
    // a pixel the band is 52 pixels high and the box 404 wide, so the picture is 44 square and
    // starts at x = 404 - 44 - 4 = 356.
    imgWelcome = new QLabel(this);
    imgWelcome->setObjectName(QStringLiteral("imgWelcome"));
    imgWelcome->setPixmap(welcomePicture(welcome));
    imgWelcome->setGeometry(w - welcome - 4, 4, welcome, welcome);
    // The names end 8 pixels left of the picture. With it at 356 they end at 348, and their 250
    // pixel boxes start at 98; the text is right-aligned within them.
    const int namesRight = imgWelcome->x() - 8;
    shadowedLabel(this, resText(1000), 165, QRect(namesRight - 250, 2, 250, 28));
    lblV = shadowedLabel(this, programVersion(), 113, QRect(namesRight - 250, 29, 250, 18));
    lblV->setObjectName(QStringLiteral("lblV"));

    // The start-up picture below the band, the description beside it.
    const QSize pictureSize(twipsToPixels(2172), twipsToPixels(1956));
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(splashPicture(pictureSize));
    image->setGeometry(QRect(QPoint(10, band + 10), pictureSize));

    // QRect::right() is the last pixel inside the rectangle, so adding 14 leaves a gap of 13
    // pixels.
    const int textLeft = image->geometry().right() + 14;
    const int textWidth = w - textLeft - 10;
    auto* text = new QLabel(this);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setText(german
                      ? QStringLiteral("Reiseplanung für Schiffe: Wegpunkte, Großkreis-Strecken, Fahrpläne und Brennstoffverbrauch.")
                      : QStringLiteral("Voyage planning for ships: waypoints, great-circle legs, schedules and fuel consumption."));
    // The height for this width depends on the word wrap and the text, so both have to be set
    // before it is asked for. The German and English texts may need different heights.
    text->setGeometry(textLeft, image->y(), textWidth, text->heightForWidth(textWidth));

    // Where the chart data come from (the user guide lists them in full).
    auto* data = new QLabel(this);
    data->setObjectName(QStringLiteral("lblData"));
    data->setWordWrap(true);
    data->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = data->font();
    small.setPointSizeF(7.5);
    // The smaller font has to be in place before heightForWidth() below, or the label would be
    // measured for the larger one.
    data->setFont(small);
    data->setText(german
                      ? QStringLiteral("Kartendaten: GSHHG (Küsten, Flüsse, Grenzen), ETOPO5 (Relief), UN/LOCODE und World Port Index (Häfen), "
                                       "OpenFlights (Flughäfen), GeoNames (Städte), world-countries und flag-icons "
                                       "(Länder, Flaggen).")
                      : QStringLiteral("Chart data: GSHHG (coasts, rivers, borders), ETOPO5 (relief), UN/LOCODE and World Port Index (ports), "
                                       "OpenFlights (airports), GeoNames (towns), world-countries and flag-icons "
                                       "(countries, flags)."));
    const int dataTop = text->geometry().bottom() + 8;
    data->setGeometry(textLeft, dataTop, textWidth, data->heightForWidth(textWidth));

    // The links, between two separators.
    const int line1 = std::max(image->geometry().bottom(), data->geometry().bottom()) + 9;
    // The line lies under whichever reaches lower, the picture or the chart data text, so a long
    // text pushes the links down instead of running into them.
    separator(this, line1, w);
    QString maker = resText(1254);
    // The ampersand marks a shortcut letter in a menu text; a label without a buddy would show it
    // as a character.
    maker.remove(QLatin1Char('&'));
    lblHome = linkLabel(this, QStringLiteral("lblHome"), maker, QRect(textLeft, line1 + 10, textWidth, 18));
    auto* label8 = new QLabel(resText(3552), this);
    label8->setObjectName(QStringLiteral("Label8"));
    label8->setGeometry(textLeft, line1 + 32, 50, 18);
    label8->setMouseTracking(true);
    lblMail = linkLabel(this, QStringLiteral("lblMail"),
                        german ? QStringLiteral("siehe Benutzerhandbuch") : QStringLiteral("see the user guide"),
                        QRect(textLeft + 52, line1 + 32, textWidth - 52, 18));
    const int line2 = line1 + 60;
    separator(this, line2, w);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdok"));
    ok->setDefault(true);
    // At least 88 by 26 pixels, more when the style or font asks for it.
    const QSize okSize(std::max(88, ok->sizeHint().width()), std::max(26, ok->sizeHint().height()));
    // Two pixels for the separator, then 12 above and 12 below the button: with a button 26 high
    // the box ends 52 pixels below line2.
    const int h = line2 + 2 + 12 + okSize.height() + 12;
    ok->setGeometry(w - okSize.width() - 12, line2 + 2 + 12, okSize.width(), okSize.height());
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(w, h);

    // The filter is set on these two labels alone, and eventFilter() relies on that for its cast.
    for (QLabel* l : {lblHome, lblMail})
        l->installEventFilter(this);
    setMouseTracking(true);
    // Runs after all labels exist, since findChildren() sees only those already created. A label
    // over which moves are not tracked would leave a link underlined.
    for (QLabel* l : findChildren<QLabel*>())
        l->setMouseTracking(true);
}

void frmAbout::underline(QLabel* hovered)
{
    // Both links are set on each call, so at most one is underlined; nullptr matches neither and
    // clears both.
    for (QLabel* l : {lblHome, lblMail}) {
        QFont f = l->font();
        f.setUnderline(l == hovered);
        l->setFont(f);
    }
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // The cast holds because the constructor installs the filter on labels only. Enter goes on to
    // the base class after the underline, whereas the move and the release are consumed.
    auto* link = static_cast<QLabel*>(watched);
    if (event->type() == QEvent::Enter) {
        underline(link);
    } else if (event->type() == QEvent::MouseMove) {
        // Taken here: a label passes the move on to the box, whose own
        // handler would take the underline away again.
        underline(link);
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // The program has no web pages: the links open the user guide's
        // sections on the maker and on the contact, in the chosen language.
        openGuideSection(link == lblHome ? QStringLiteral("maker") : QStringLiteral("support"));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Over the window or any of its other labels no link is underlined.
void frmAbout::mouseMoveEvent(QMouseEvent* event)
{
    underline(nullptr);
    QDialog::mouseMoveEvent(event);
}

}  // namespace crv
