#include "core/ui/frmAbf.h"

#include "core/rtf.h"
#include "core/twips.h"
#include "core/ui/message_icons.h"
#include "core/ui/title_bar.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextOption>
#include <QTextDocument>
#include <QTextEdit>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace crv {

namespace {

QRect toPixels(const QRect& twips)
{
    return QRect(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
                 twipsToPixels(twips.height()));
}

QFont arial9(bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9);
    f.setBold(bold);
    return f;
}

QFont buttonFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    return f;
}

// The room a window manager's frame takes beside a window, and above it.
constexpr int frameAllowance = 16;
constexpr int titleAllowance = 32;

int displayedLines(QTextDocument& doc, int widthPx)
{
    doc.setTextWidth(widthPx);
    doc.documentLayout()->documentSize();  // lays the text out
    int lines = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        lines += b.layout() ? b.layout()->lineCount() : 0;
    return lines;
}

}  // namespace

frmAbf::frmAbf(const MessageRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbf"));
    setWindowTitle(request.title);
    setFont(arial9(false));

    rTxt = new QTextEdit(this);
    rTxt->setObjectName(QStringLiteral("rTxt"));
    rTxt->setReadOnly(true);
    rTxt->setFrameStyle(QFrame::NoFrame);
    rTxt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rTxt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rTxt->setFocusPolicy(Qt::NoFocus);
    rTxt->setTextInteractionFlags(Qt::NoTextInteraction);
    rTxt->viewport()->setAutoFillBackground(false);
    rTxt->setAttribute(Qt::WA_TranslucentBackground);
    rTxt->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    // Lines break at blanks and after a path's separators, never inside a
    // name (unless a name is wider than the screen, below).
    rTxt->setWordWrapMode(QTextOption::WordWrap);
    QTextDocument* doc = rTxt->document();
    doc->setDefaultFont(arial9(false));
    doc->setDocumentMargin(0);
    // A line break the text holds (a string of the table ending its first
    // line so) stays a line break.
    QString fragment = request.text;
    fragment.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral("\\par "));
    rtfToDocument(getRtfFrame(-1) + fragment + getRtfFrame(0), *doc);

    const bool withIcon = request.icon != 0;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setVisible(withIcon);
    if (withIcon)
        Image1->setPixmap(messageIcon(request.icon));

    // What the layout needs: the widest plain line in bold (as a self-sizing
    // label would be), one line's height and the wrapped line count.
    MessageMeasures m;
    {
        const QFontMetrics bold(arial9(true));
        int widest = 0;
        const QString plain = doc->toPlainText();
        for (const QString& line : plain.split(QRegularExpression(QStringLiteral("[\\n\\x{2028}\\x{2029}]"))))
            widest = std::max(widest, bold.horizontalAdvance(line));
        doc->setTextWidth(-1);
        widest = std::max(widest, int(std::ceil(doc->idealWidth())));
        m.labelWidth = pixelsToTwips(widest);
        int longest = 0;
        // A path may break after each of its separators.
        for (const QString& word : plain.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            for (const QString& part : word.split(QRegularExpression(QStringLiteral("(?<=/)")), Qt::SkipEmptyParts))
                longest = std::max(longest, bold.horizontalAdvance(part));
        m.longestWord = pixelsToTwips(longest);
        m.lineHeight = pixelsToTwips(QFontMetrics(font()).height());
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    m.screenWidth = pixelsToTwips(screen ? screen->geometry().width() : 1024);
    // The window's frame: the window manager's borders beside the client.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    m.screenRoom = pixelsToTwips(room.width() - frameAllowance);
    m.linesAtWidth = [doc](int widthTwips) { return displayedLines(*doc, twipsToPixels(widthTwips)); };

    const QString captions[3] = {request.caption0, request.caption1, request.caption2};
    const QFontMetrics buttonMetrics(buttonFont());
    for (int i = 0; i < 3; ++i) {
        QString shown = captions[i];
        shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        m.captionWidths[i] = pixelsToTwips(buttonMetrics.horizontalAdvance(shown) + 16);
    }

    m.titleWidth = pixelsToTwips(titleBarWidth(request.title));
    layout_ = layoutMessage(request.kind, request.result, withIcon, m);

    // A run wider than the screen's room breaks where it must, so that the
    // text stays whole.
    QRect textRect = toPixels(layout_.text);
    if (m.longestWord > layout_.text.width()) {
        rTxt->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout_ = layoutMessage(request.kind, request.result, withIcon, m);
        textRect = toPixels(layout_.text);
    }
    // The text box is never lower than the laid-out text (mixed sizes).
    doc->setTextWidth(textRect.width());
    const int docHeight = int(std::ceil(doc->size().height()));
    const int extra = std::max(0, docHeight - textRect.height());
    textRect.setHeight(textRect.height() + extra);
    rTxt->setGeometry(textRect);
    if (withIcon)
        Image1->setGeometry(toPixels(layout_.icon));

    for (int i = 0; i < 3; ++i) {
        cmdF[i] = new QPushButton(captions[i], this);
        cmdF[i]->setObjectName(QStringLiteral("cmdF%1").arg(i));
        cmdF[i]->setFont(buttonFont());
        const bool shown = i < layout_.buttonCount;
        cmdF[i]->setVisible(shown);
        if (shown)
            cmdF[i]->setGeometry(toPixels(layout_.buttons[i]).translated(0, extra));
        connect(cmdF[i], &QPushButton::clicked, this, [this, i] { press(i); });
    }

    QPushButton* preselected = cmdF[layout_.preselected];
    preselected->setDefault(true);
    QWidget* previous = preselected;
    for (int i = 0; i < layout_.buttonCount; ++i) {
        if (i == layout_.preselected)
            continue;
        setTabOrder(previous, cmdF[i]);
        previous = cmdF[i];
    }
    preselected->setFocus();

    const QSize client = QSize(twipsToPixels(layout_.client.width()), twipsToPixels(layout_.client.height()) + extra);
    setFixedSize(client);
    // Centred on the screen, and all of it on the screen.
    QRect placed(QPoint(), client);
    placed.moveCenter(room.center());
    placed.moveLeft(std::max(room.left() + frameAllowance / 2,
                             std::min(placed.left(), room.right() + 1 - frameAllowance / 2 - client.width())));
    placed.moveTop(std::max(room.top() + titleAllowance, placed.top()));
    move(placed.topLeft());
}

int frmAbf::ask()
{
    answer_ = -1;
    exec();
    return answer_;
}

void frmAbf::press(int index)
{
    answer_ = index;
    accept();
}

void frmAbf::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdF[layout_.cancelButton]->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmAbf::reject()
{
    // Closing from the frame (close box, system menu, Alt+F4).
    answer_ = -1;
    QDialog::reject();
}

}  // namespace crv
