// The room a table column needs to show the texts of its cells whole, each
// on one line as the view's delegate draws it (its margins included), so
// that a grid filled with longer texts can widen the column instead of
// cutting them.
#pragma once

#include <QFont>
#include <QtGlobal>

class QTableView;

namespace crv {

// The widest of the widest letters and signs in `font` made bold: no
// character of a text in that font, or one a quarter larger, is much wider
// than a quarter more than this, which bounds a text by its length alone.
qreal widestCharInBold(QFont font);

// The widest of the cells of `column` in the model rows first .. last
// (clamped to the model), in pixels; hidden rows do not count, and a
// column without texts there needs 0. Texts too short to need more than
// `room` pixels are not measured (the answer is then at most `room`).
int columnTextsWidth(const QTableView* view, int column, int first, int last, int room = 0);

}  // namespace crv
