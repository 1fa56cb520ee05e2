// A combo box as a user goes through it, judged on the screen
// (screen_texts_look.h): its list opened with a click on its arrow and
// paged through with the keyboard, each row's text found whole; then the
// list opened again, its longest item paged into view and chosen with a
// click, and the closed box's text found whole. A list that does not open,
// an item never seen in it or a choice not taken is a fault naming it.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace crvtest {

// The faults of the combo box `c`, each under `where`.
QStringList comboWalkFaults(QComboBox* c, const QString& where);

// Every combo box `window` shows now, walked as above under "where, combo
// box name". One greyed or empty is not judged: it is added to
// `unreached`, which the caller fails on; but one the window greys by
// design in the form it was opened in (named in `greyedByDesign`, such as
// the file types of a folder chooser) has its shown text judged instead.
QStringList combosWalkFaults(QWidget* window, const QString& where, QStringList& unreached,
                             const QStringList& greyedByDesign = {});

}  // namespace crvtest
