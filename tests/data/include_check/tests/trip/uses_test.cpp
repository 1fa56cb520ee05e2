// Uses two declarations of file_io.h without including it: a neighbour in
// its batch would have brought them in.
#include "core/settings.h"

namespace crv {
void saveTwice(Settings& s)
{
    languageOffset = s.languageOffset;
    writeFileSafely(QString());
}
}  // namespace crv
