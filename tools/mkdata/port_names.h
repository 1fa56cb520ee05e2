// Whether two port names, as two sources spell them, name the same port.
// The sources transliterate differently ("Mab Tapud" and "Map Ta Phut",
// "Jeddah" and "Jiddah", "Eskifjordur" and "Eskifjordhur"), abbreviate
// ("St John" for "Saint-John"), add the kind of harbour ("Maizuru Ko",
// "Chiwan Port", "Belanak Field Terminal") or the province ("Davao,
// Mindanao"), or put a former name in brackets ("Annaba (ex Bone)").
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace mkdata {

// The forms a name is compared in: each variant (the name, its parts in
// brackets or after a comma or slash, each alternate name) as its words,
// folded to lower-case ASCII, abbreviations spelled out, the words that
// only tell a harbour's kind left out.
struct PortNameForms {
    std::vector<QStringList> variants;
};

PortNameForms portNameForms(const QString& name, const QStringList& alternates = {});

// How far two spellings may differ. A letter or two apart (one in five
// letters) is a misspelling where something else ties the two names to one
// port (the same UN/LOCODE); otherwise "Harburg" and "Hamburg" are two
// ports 10 km apart. `Whole` takes only the main name of the first (its
// first variant, before any bracket, comma or slash) spelt or spoken alike
// as a whole: "Tanger" is a part of "Tanger Med" but another port, and
// "Maracaibo" no name of "El Tablazo/Maracaibo L".
enum class NameSpelling { Whole, Exact, LettersApart };

// Whether some variant of one name agrees with some variant of the other:
// the same letters (blanks and hyphens aside) or the same consonants as
// spoken; unless `Whole`, also one held in the other, or every word of the
// shorter variant agreeing with a word of the other (a word may be the
// start of the other's: "Tanger Med" and "Tangier-Mediterranean"); with
// `LettersApart` also a spelling a letter or two apart.
bool portNamesAgree(const PortNameForms& a, const PortNameForms& b, NameSpelling spelling);

// Whether `name` holds `city` as a whole word (or words), whatever the
// case: "Hamburg port limit at Tinsdal" holds "Hamburg", "Hamburger Hafen"
// does not.
bool namesCity(const QString& name, const QString& city);

}  // namespace mkdata
