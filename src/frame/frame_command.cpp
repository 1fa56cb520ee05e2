/*
 * Expands the command list into a table of names and captions and stores and runs the handlers,
 * both indexed by the command's numeric value.
 */
#include "frame/frame_command.h"

namespace crv {

namespace {

struct CommandInfo {
    const char* name;
    int captionId;
};

constexpr CommandInfo kCommands[] = {
#define CRV_COMMAND_INFO(value, captionId) {#value, captionId},
    CRV_FRAME_COMMANDS(CRV_COMMAND_INFO)
#undef CRV_COMMAND_INFO
};
static_assert(std::size(kCommands) == commandCount);

}  // namespace

const char* commandName(Command c) { return kCommands[std::size_t(c)].name; }
int commandCaptionId(Command c) { return kCommands[std::size_t(c)].captionId; }

void CommandSet::install(Command c, Handler handler)
{
    // An empty function must not be wrapped below: the wrapper would count as installed and throw
    // std::bad_function_call when run.
    if (!handler) {
        remove(c);
        return;
    }
    handlers_[std::size_t(c)] = [h = std::move(handler)](int) { h(); };
}

void CommandSet::run(Command c, int argument) const
{
    // A copy: the handler may replace itself while it runs.
    if (const ArgumentHandler h = handlers_[std::size_t(c)]) {
        h(argument);
        return;
    }
    if (notAvailable)
        notAvailable(c);
}

}  // namespace crv
