// Helpers shared by the tests.
#pragma once

#include "core/scripted_interaction.h"

#include <QString>
#include <QTemporaryDir>

namespace crvtest {

// The scripted user interaction installed for the running test.
crv::ScriptedInteraction& script();

// Path of a fixture under tests/data.
QString dataPath(const QString& relative);

}  // namespace crvtest
