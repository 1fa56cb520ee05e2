// The toolbar tlbM: built from the button table, given its pictures in the
// chosen size and its tooltips in the chosen language. Which buttons are
// enabled is the command state refresh's business (tlbC); what a click does
// is the dispatcher's (toolbar_dispatch.cpp).
#include "frame/ui/MDI1.h"
#include "frame/ui/toolbar_buttons.h"

#include "core/strings.h"

#include <QAction>
#include <QActionGroup>
#include <QToolBar>

#include <algorithm>

namespace crv {

namespace {

using Tbs = ToolbarStyle;

// Row n has to carry index n: findToolbarButton takes the entry at index - 1, and buildToolbar
// adds the buttons in this order. To take a button away, make its row Hidden instead of deleting
// it, or the numbers after it no longer fit. Of the pairs 13/14 and 46/47 one button each starts
// pressed.
constexpr ToolbarButton kToolbarButtons[] = {
    {1, Tbs::Hidden, true, false, 0, 0, nullptr},
    {2, Tbs::Plain, true, false, 1, 1261, nullptr},
    {3, Tbs::Plain, false, false, 2, 1262, nullptr},
    {4, Tbs::Plain, false, false, 3, 1263, nullptr},
    {5, Tbs::Hidden, true, false, 0, 0, "Eigenschaften"},
    {6, Tbs::Hidden, true, false, 0, 0, nullptr},
    {7, Tbs::Separator, true, false, 0, 0, nullptr},
    {8, Tbs::Plain, true, false, 4, 1264, nullptr},
    {9, Tbs::Hidden, true, false, 5, 1265, nullptr},
    {10, Tbs::Hidden, true, false, 0, 0, nullptr},
    {11, Tbs::Hidden, true, false, 0, 0, nullptr},
    {12, Tbs::Separator, true, false, 0, 0, nullptr},
    {13, Tbs::Group, true, true, 8, 1268, nullptr},
    {14, Tbs::Group, true, false, 9, 1269, nullptr},
    {15, Tbs::Hidden, true, false, 0, 0, nullptr},
    {16, Tbs::Hidden, true, false, 0, 0, nullptr},
    {17, Tbs::Separator, true, false, 0, 0, nullptr},
    {18, Tbs::Plain, false, false, 10, 1270, nullptr},
    {19, Tbs::Plain, false, false, 11, 1271, nullptr},
    {20, Tbs::Plain, false, false, 12, 1272, nullptr},
    {21, Tbs::Plain, false, false, 13, 1273, nullptr},
    {22, Tbs::Hidden, true, false, 0, 0, nullptr},
    {23, Tbs::Plain, false, false, 14, 1274, nullptr},
    {24, Tbs::Hidden, true, false, 0, 0, nullptr},
    {25, Tbs::Separator, true, false, 0, 0, nullptr},
    // Until the refresh composes them; two blanks after the colon.
    {26, Tbs::Plain, false, false, 15, 0, "R\xC3\xBC" "ckg\xC3\xA4ngig:  nicht m\xC3\xB6glich"},
    {27, Tbs::Plain, false, false, 16, 0, "Wiederholen:  nicht m\xC3\xB6glich"},
    {28, Tbs::Hidden, true, false, 0, 0, nullptr},
    {29, Tbs::Separator, true, false, 0, 0, nullptr},
    {30, Tbs::Plain, false, false, 17, 1277, nullptr},
    {31, Tbs::Plain, false, false, 18, 1278, nullptr},
    {32, Tbs::Plain, true, false, 19, 1279, nullptr},
    {33, Tbs::Hidden, true, false, 0, 0, nullptr},
    {34, Tbs::Hidden, true, false, 0, 0, nullptr},
    {35, Tbs::Hidden, true, false, 0, 0, nullptr},
    {36, Tbs::Separator, true, false, 0, 0, nullptr},
    {37, Tbs::Check, true, false, 6, 1266, nullptr},
    {38, Tbs::Hidden, true, false, 0, 0, nullptr},
    {39, Tbs::Plain, true, false, 26, 0, "zoom +"},
    {40, Tbs::Plain, true, false, 27, 0, "zoom -"},
    {41, Tbs::Hidden, true, false, 0, 0, nullptr},
    {42, Tbs::Plain, true, false, 7, 1267, nullptr},
    {43, Tbs::Plain, false, false, 28, 0, nullptr},
    {44, Tbs::Plain, false, false, 29, 0, nullptr},
    {45, Tbs::Separator, true, false, 0, 0, nullptr},
    {46, Tbs::Group, true, false, 20, 1280, nullptr},
    {47, Tbs::Group, true, true, 21, 1281, nullptr},
    {48, Tbs::Hidden, true, false, 0, 0, nullptr},
    {49, Tbs::Separator, true, false, 0, 0, nullptr},
    {50, Tbs::Plain, false, false, 22, 1282, nullptr},
    {51, Tbs::Plain, false, false, 23, 1283, nullptr},
    {52, Tbs::Plain, false, false, 24, 1284, nullptr},
    {53, Tbs::Check, false, false, 25, 1285, nullptr},
};
// Catches a row added or lost, but not a row with a wrong index.
static_assert(std::size(kToolbarButtons) == 53);

// The picture of one index in one size, empty when it is missing.
QPixmap toolbarPicture(int image, bool large)
{
    return QPixmap(QStringLiteral(":/toolbar/%1/%2.png").arg(large ? 24 : 16).arg(image));
}

}  // namespace

// The span points into the constant table, so it stays valid for the whole run.
std::span<const ToolbarButton> toolbarButtons() { return kToolbarButtons; }

const ToolbarButton* findToolbarButton(int index)
{
    // Index 1 gives entry 0 and index 53 entry 52; 0, negative numbers and 54 upwards give
    // nullptr.
    if (index < 1 || index > int(std::size(kToolbarButtons)))
        return nullptr;
    return &kToolbarButtons[index - 1];
}

// Creates an action for each row of the table. Icons and translated tooltips are left to
// setToolbarImages and applyToolbarTooltips, which need the actions made here and can be run again
// when size or language changes.
void MDI1::buildToolbar()
{
    tlbM = addToolBar(QStringLiteral("tlbM"));
    tlbM->setObjectName(QStringLiteral("tlbM"));
    tlbM->setMovable(false);
    for (bool large : {true, false}) {
        // Entry 0 holds the 24-pixel pictures and entry 1 the 16-pixel ones; setToolbarImages
        // picks by the same rule.
        QList<QPixmap>& list = imlG[large ? 0 : 1];
        list.clear();
        // A missing picture is appended as a null pixmap, so that image n stays at position n - 1.
        for (int image = 1; image <= toolbarImageCount; ++image)
            list.append(toolbarPicture(image, large));
    }
    QActionGroup* selectionMode = nullptr;
    QActionGroup* insertDirection = nullptr;
    for (const ToolbarButton& t : kToolbarButtons) {
        QAction* b = nullptr;
        if (t.style == ToolbarStyle::Separator) {
            b = tlbM->addSeparator();
        } else {
            b = tlbM->addAction(QString());
            const int index = t.index;
            // triggered comes from a click and not from setChecked, so pressing or releasing a
            // button from code does not run its command.
            connect(b, &QAction::triggered, this, [this, index] { tlbMButtonClick(index); });
        }
        b->setObjectName(QStringLiteral("tlbM%1").arg(t.index));
        // A hidden button still becomes an action and is entered in toolButtons_, so a lookup by
        // its number finds it.
        b->setVisible(t.style != ToolbarStyle::Hidden);
        if (t.style == ToolbarStyle::Check || t.style == ToolbarStyle::Group)
            b->setCheckable(true);
        if (t.style == ToolbarStyle::Group) {
            // The reference to the pointer lets the first button of a pair create the group and
            // the second join it: 13 and 14 share selectionMode, 46 and 47 insertDirection. A
            // further pair in the table would need its own group here.
            QActionGroup*& group = t.index <= 14 ? selectionMode : insertDirection;
            if (!group) {
                group = new QActionGroup(tlbM);
                // One button of the pair stays pressed: a click on the pressed one does not
                // release it.
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
            }
            group->addAction(b);
        }
        b->setChecked(t.pressed);
        b->setEnabled(t.enabled);
        if (t.fixedTip)
            b->setToolTip(QString::fromUtf8(t.fixedTip));
        toolButtons_.insert(t.index, b);
    }
    // The pointer over the toolbar stops the map's key repeat.
    tlbM->setMouseTracking(true);
    tlbM->installEventFilter(this);
    // The pointer's events go to the button widgets lying on the bar, so these need the filter
    // too. The search finds only widgets that exist already and therefore has to follow the loop
    // that adds the buttons.
    for (QWidget* w : tlbM->findChildren<QWidget*>()) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // The insert mode ends through the popup's finish item as well.
    connect(toolButtons_.value(53), &QAction::toggled, this, [this](bool on) {
        // toggled also fires when code changes the state, as when the timetable window gains the
        // focus and releases the button, so both popup items follow there too.
        action(QStringLiteral("pknewFinish"))->setVisible(on);
        action(QStringLiteral("lin57"))->setVisible(on);
    });
}

// Takes effect only after buildToolbar, which fills the picture lists and toolButtons_.
void MDI1::setToolbarImages()
{
    const bool large = tags.largeToolbarImages;
    const QList<QPixmap>& list = imlG[large ? 0 : 1];
    if (tlbM)
        tlbM->setIconSize(large ? QSize(24, 24) : QSize(16, 16));
    // Each button on its own: a missing picture leaves only its button blank.
    for (const ToolbarButton& t : kToolbarButtons) {
        QAction* b = toolButtons_.value(t.index);
        // Image 0 stands for no picture; going on with it would ask the list for position -1.
        if (!b || !t.image)
            continue;
        // Picture numbers start at 1, so image 29 lies at position 28. A number beyond the list
        // gives a null pixmap and with it an empty icon.
        const QPixmap picture = t.image <= list.size() ? list.at(t.image - 1) : QPixmap();
        b->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    }
}

// Only buttons with a tipId are touched, so the fixed tips set by buildToolbar, such as the zoom
// buttons', outlast a change of language.
void MDI1::applyToolbarTooltips()
{
    for (const ToolbarButton& t : kToolbarButtons)
        if (t.tipId)
            if (QAction* b = toolButtons_.value(t.index))
                b->setToolTip(resText(t.tipId));
}

}  // namespace crv
