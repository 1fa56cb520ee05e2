// Whether the texts of menus, combo boxes, tooltips and status panels stand
// whole on the screen: each looked for in a screenshot, glyph by glyph, as
// the text drawn whole in the font its widget is set in, inside the place
// the widget gives it (missingLine of grid_screen_look.h). A text cut,
// elided, drawn smaller or standing outside its place is not found. Each
// fault is one line naming the widget, the text and what was not seen.
#pragma once

#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QWidget;

namespace crvtest {

// The menu, open on the screen: each visible item's caption and its
// shortcut, each found whole inside the item's place.
QStringList openMenuFaults(const QMenu* menu, const QImage& screen, const QString& where);

// The menu bar's menu titles, each whole in its entry.
QStringList menuBarFaults(const QMenuBar* bar, const QImage& screen, const QString& where);

// The combo box's list, open on the screen: each item shown whole in the
// list's view found whole in its row; the rows judged are added to
// `judged`, and rows judged before are left out.
QStringList comboListFaults(const QComboBox* combo, const QImage& screen, const QString& where, QSet<int>& judged);

// The closed combo box's shown text, whole in the box's text field.
QString comboShownFault(const QComboBox* combo, const QImage& screen, const QString& where);

// The label's text (one or more lines, a wrapping label's broken as it
// breaks them), whole inside its frame.
QString labelFault(const QLabel* label, const QImage& screen, const QString& where);

// The tooltip window shown now (null when none is on the screen).
QLabel* shownToolTip();

// A readable name of a widget: its object name, else its class, with its
// window's title.
QString widgetName(const QWidget* w);

}  // namespace crvtest
