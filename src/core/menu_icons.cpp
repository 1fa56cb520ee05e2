#include "core/menu_icons.h"

#include "core/failure.h"

#include <QHash>

namespace crv {

namespace {
QHash<QString, MenuIconPair>& table()
{
    static QHash<QString, MenuIconPair> t;
    return t;
}
}  // namespace

void addMenuIcon(const QString& caption, int16_t icon1, int16_t icon2) { table().insert(caption, {icon1, icon2}); }

std::optional<MenuIconPair> menuIcon(const QString& caption)
{
    const auto it = table().constFind(caption);
    if (it == table().constEnd())
        return std::nullopt;
    return *it;
}

void renameMenuIcon(const QString& oldCaption, const QString& newCaption, int16_t icon1, int16_t icon2)
{
    if (!table().remove(oldCaption))
        throw Failure(FailureNo::InvalidCall, QStringLiteral("Invalid procedure call or argument"), oldCaption);
    table().insert(newCaption, {icon1, icon2});
}

int menuIconCount() { return int(table().size()); }

void clearMenuIcons() { table().clear(); }

}  // namespace crv
