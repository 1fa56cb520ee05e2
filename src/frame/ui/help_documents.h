// Opening the help documents: the user guide (or one of its sections) and
// the quick guide, with a message naming the file when no viewer took it.
#pragma once

#include <QString>

namespace crv {

// The path of a help document: in the program folder, else beside the
// program.
QString helpDocument(const QString& fileName);

// Opens a document, at a section (an anchor) when one is given; without a
// viewer, or when the file is missing, tells the user which file could not
// be opened. True when a viewer took it.
bool openHelpDocument(const QString& path, const QString& section = {});

// The user guide's section on a subject, in the current language.
bool openGuideSection(const QString& section);

}  // namespace crv
