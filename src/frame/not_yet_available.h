// The one list of what the frame offers before the subsystem behind it is
// built: the commands nobody installs yet and the menu items without a
// handler yet. Running any of them reaches the user (or, for a step the user
// did not ask for by name, the program's log) through one report, never
// silently. Each subsystem that lands removes its entries here.
#pragma once

#include "frame/frame_command.h"

#include <QString>
#include <span>

namespace crv {

std::span<const Command> commandsNotYetAvailable();
std::span<const char* const> menuItemsNotYetAvailable();
bool isNotYetAvailable(Command c);
bool isNotYetAvailable(const QString& menuItem);

// Menu items that run no command at all: the placeholders of empty recent
// lists and items that stay hidden.
std::span<const char* const> menuItemsWithoutCommand();

// The message naming what is not available yet, in the chosen language.
QString notYetAvailableText(const QString& what);

}  // namespace crv
