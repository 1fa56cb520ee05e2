/*
 * Holds a process-wide hash from menu caption to picture pair, which the functions here reach
 * through iconTable().
 */
#include "core/menu_icons.h"

#include "core/failure.h"

#include <QHash>

namespace crv {

namespace {
QHash<QString, MenuIconPair>& iconTable()
{
    // Built on the first call, so static initialisers elsewhere can add icons whatever order they
    // run in.
    static QHash<QString, MenuIconPair> t;
    return t;
}
}  // namespace

void addMenuIcon(const QString& caption, int16_t icon1, int16_t icon2) { iconTable().insert(caption, {icon1, icon2}); }

std::optional<MenuIconPair> menuIcon(const QString& caption)
{
    const auto it = iconTable().constFind(caption);
    if (it == iconTable().constEnd())
        return std::nullopt;
    return *it;
}

void renameMenuIcon(const QString& oldCaption, const QString& newCaption, int16_t icon1, int16_t icon2)
{
    // Removing before inserting lets newCaption equal oldCaption: the entry comes back with the
    // new numbers.
    if (!iconTable().remove(oldCaption))
        throw Failure(FailureNo::InvalidCall, QStringLiteral("Invalid procedure call or argument"), oldCaption);
    iconTable().insert(newCaption, {icon1, icon2});
}

int menuIconCount() { return int(iconTable().size()); }

void clearMenuIcons() { iconTable().clear(); }

}  // namespace crv
