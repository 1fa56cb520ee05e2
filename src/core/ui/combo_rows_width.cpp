#include "core/ui/combo_rows_width.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace crv {

int comboRowsWidth(const QComboBox& box)
{
    const QAbstractItemView* list = box.view();
    const QAbstractItemModel* model = box.model();
    if (!list || !model)
        return 0;
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.decorationSize = box.iconSize();
    option.showDecorationSelected = true;
    int widest = 0;
    const int rows = model->rowCount(box.rootModelIndex());
    for (int r = 0; r < rows; ++r) {
        const QModelIndex index = model->index(r, box.modelColumn(), box.rootModelIndex());
        const QString text = index.data(Qt::DisplayRole).toString();
        // A row's room is its text's width: a delegate sized from its room
        // then adds the icon column and margins as a menu would, and one
        // sized from its text sets the room aside.
        option.rect = QRect(0, 0, option.fontMetrics.horizontalAdvance(text), option.fontMetrics.height());
        const QAbstractItemDelegate* delegate = list->itemDelegateForIndex(index);
        const int w = delegate ? delegate->sizeHint(option, index).width() : option.rect.width();
        widest = std::max({widest, w, option.rect.width()});
    }
    return widest;
}

}  // namespace crv
