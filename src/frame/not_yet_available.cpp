/*
 * Holds three fixed lists and tells whether a command or menu item is on one of the first two. The
 * spans point at static arrays, so they stay valid for the whole run.
 */
#include "frame/not_yet_available.h"

#include "core/strings.h"

#include <algorithm>

namespace crv {

namespace {

constexpr Command kNotYetAvailable[] = {
    Command::GlobeRotationSteps,
    Command::RefreshCommandState,
};

constexpr const char* kMenuItems[] = {
    // Edit menu.
    "mnuBearbSuch", "mnuBearbWeiter", "mnuBearbErset",
};

constexpr const char* kWithoutCommand[] = {
    "mnuFileLastNone", "mnuFpLastNone", "mnuKartPrev", "mnuExtraTS", "mnuHelpSearch",
};

}  // namespace

std::span<const Command> commandsNotYetAvailable() { return kNotYetAvailable; }
std::span<const char* const> menuItemsNotYetAvailable() { return kMenuItems; }
std::span<const char* const> menuItemsWithoutCommand() { return kWithoutCommand; }

bool isNotYetAvailable(Command c) { return std::find(std::begin(kNotYetAvailable), std::end(kNotYetAvailable), c) != std::end(kNotYetAvailable); }

bool isNotYetAvailable(const QString& menuItem)
{
    // Compares whole names and respects case, so an entry must be spelled exactly as the item's
    // name. Items from kWithoutCommand are not searched and give false.
    return std::any_of(std::begin(kMenuItems), std::end(kMenuItems),
                       [&](const char* n) { return menuItem == QString::fromUtf8(n); });
}

QString notYetAvailableText(const QString& what) { return resText(3990) + what; }

}  // namespace crv
