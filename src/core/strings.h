// The string table: every text of the user interface by id, in German (ids
// 1000 to 3999) and English (the same id + 3000). Callers ask for a text id and
// the current language offset is added.
#pragma once

#include <QString>

namespace crv {

// 0 for German, 3000 for English.
extern int languageOffset;

// The text of `id` + languageOffset.
QString resText(int id);
// The text stored under the absolute id (no offset added); empty when absent.
QString loadResString(int absoluteId);
bool hasResString(int absoluteId);

// Escapes used in the table file for characters a line cannot hold.
QString unescapeTableText(const QString& field);

}  // namespace crv
