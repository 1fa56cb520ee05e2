// The text check on the screen reads a label as a user does: a text the
// label breaks where the text offers a break of no width (a long path,
// after its folders' separators or inside a name wider than the line) and
// a text with two blanks between its words ("FEST  (kn)") count as whole;
// a text cut at the label's edge, one whose last line the label clips, one
// drawn elided and one broken where its text offers no break do not.
#include "realinput_fixture.h"
#include "text_fit.h"

#include <QDialog>
#include <QImage>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <memory>
#include <vector>

using namespace crvtest;

namespace {

class TextFitBreaksTest : public RealInputTest {};

// A label that draws a text of its own in place of its text, as a faulty
// widget would: elided, or broken at another place.
class OtherwiseDrawnLabel : public QLabel {
public:
    OtherwiseDrawnLabel(const QString& drawn, QWidget* parent) : QLabel(parent), drawn_(drawn) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignTop, drawn_);
    }

private:
    QString drawn_;
};

// A text with a break of no width after each of `pieces` but the last.
QString withBreaks(const QStringList& pieces) { return pieces.join(QChar(0x200B)); }

QStringList eachCharacter(const QString& s)
{
    QStringList out;
    for (const QChar c : s)
        out << QString(c);
    return out;
}

}  // namespace

TEST_F(TextFitBreaksTest, BreaksOfNoWidthAndDoubleBlanksReadWholeCutAndElidedTextsDoNot)
{
    QDialog d;
    d.setObjectName(QStringLiteral("breaksDialog"));
    d.setWindowTitle(QStringLiteral("Breaks"));
    d.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    const QFontMetrics fm(d.font());
    const int line = fm.lineSpacing();
    const QString name = QStringLiteral("Rundreise_Nordatlantik_Winterfahrplan_Hamburg_Mo.DAT");
    // The folders each break after their separator; the name alone is
    // wider than the line and breaks after each of its characters.
    const QString path = withBreaks({QStringLiteral("/tmp/"), QStringLiteral("Corvanta/"), QStringLiteral("Daten/")})
                         + QChar(0x200B) + withBreaks(eachCharacter(name));
    const QString folders = withBreaks({QStringLiteral("/tmp/"), QStringLiteral("Corvanta/"), QStringLiteral("Daten/"),
                                        QStringLiteral("Nordsee.DAT")});
    const int narrow = fm.horizontalAdvance(name) / 3;
    struct Case {
        const char* name;
        QString text;
        int width;
        int lines;          // the label's height in lines
        bool wrap;
        QString drawn;      // what it draws instead of its text, if anything
        bool whole;
    };
    const std::vector<Case> cases = {
        {"lblFolders", folders, fm.horizontalAdvance(QStringLiteral("/tmp/Corvanta/")) + 6, 4, true, {}, true},
        {"lblLongName", path, narrow, 8, true, {}, true},
        {"lblTwoBlanks", QStringLiteral("Geschwindigkeit FEST  (kn)"),
         fm.horizontalAdvance(QStringLiteral("Geschwindigkeit")) + 8, 3, true, {}, true},
        {"lblCut", QStringLiteral("Nordsee_") + name, narrow, 1, false, {}, false},
        {"lblClipped", path, narrow, 2, true, {}, false},
        {"lblElided", path, 3 * narrow, 1, true, fm.elidedText(QStringLiteral("/tmp/Corvanta/Daten/") + name, Qt::ElideMiddle, 3 * narrow), false},
        {"lblBrokenElsewhere", folders, 3 * narrow, 2, true, QStringLiteral("/tmp/Corvanta/Da\nten/Nordsee.DAT"), false},
    };
    int y = 8;
    int width = 0;
    for (const Case& c : cases) {
        QLabel* l = c.drawn.isEmpty() ? new QLabel(&d) : new OtherwiseDrawnLabel(c.drawn, &d);
        l->setObjectName(QString::fromLatin1(c.name));
        l->setWordWrap(c.wrap);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setText(c.text);
        l->setGeometry(8, y, c.width, c.lines * line + 4);
        y += l->height() + 12;
        width = std::max(width, c.width + 16);
    }
    d.setFixedSize(width, y);
    d.show();
    ASSERT_TRUE(waitUntil([&d] { return viewableOnServer(&d); }));
    letRun(300);
    // For a look by eye: the dialog into CRV_SHOT_DIR when it names a folder.
    if (const QString dir = qEnvironmentVariable("CRV_SHOT_DIR"); !dir.isEmpty())
        screenShotOf(&d).save(dir + QStringLiteral("/text_fit_breaks.png"));

    // The cases that read whole do break over lines on the screen.
    for (const char* broken : {"lblFolders", "lblLongName", "lblTwoBlanks"}) {
        const auto* l = d.findChild<QLabel*>(QString::fromLatin1(broken));
        EXPECT_GT(l->heightForWidth(l->width()), line + 4) << broken << " stands on one line: the case shows nothing";
    }
    const QStringList faults = unwholeTexts(&d);
    for (const Case& c : cases) {
        const QString prefix = QString::fromLatin1(c.name) + QStringLiteral(" '");
        const bool found = std::any_of(faults.begin(), faults.end(), [&](const QString& f) { return f.startsWith(prefix); });
        EXPECT_EQ(found, !c.whole) << c.name << (c.whole ? " was taken for a text not whole" : " was taken for whole")
                                   << "\n" << faults.join(QLatin1Char('\n')).toStdString();
    }
}
