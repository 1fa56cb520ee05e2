// The questions the program joins from pieces of the string table and the
// names of files and places, read as the user reads them (their plain
// text) in German and in English: every word one space from the next,
// none run into another, no space before a closing mark.
#include "core/rtf.h"
#include "core/strings.h"
#include "dialogs/marked_stretch.h"
#include "placedb/duplicate_check.h"
#include "placedb/place_questions.h"
#include "settings/printer_questions.h"
#include "timetable/timetable_commands.h"
#include "trip/units_question.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

using namespace crv;

namespace {

// Checks the finished wording of the program's joined questions against a table of expected texts.
// Each row pairs a callable that builds one question with the plain text it must give in German
// and in English. The test walks the rows and, for both languages, sets the global languageOffset,
// calls the builder, strips the RTF from the result and compares the strings exactly. The offset
// has to be set before the builder runs, and it is put back to 0 at the end because it outlives
// the test.
struct JoinedMessage {
    const char* name;
    // A callable rather than a finished QString, so that the question is joined anew on each call,
    // under the language set at that moment. A string stored here would be built once, while the
    // table is filled, and could not follow the change of language.
    std::function<QString()> text;
    // Compared in full, so line breaks and blanks before a break or at the end of the text belong
    // to the expectation.
    const char* german;
    const char* english;
};

}  // namespace

// Every row is run twice, once for each language; a mismatch is recorded and the loop goes on, so
// one run shows all the texts that differ.
TEST(JoinedMessages, ReadOneSpaceBetweenWordsInBothLanguages)
{
    // Calls to resText stand inside the lambdas for the same reason as the builders: their pieces
    // must be fetched in the language under test. The file name with braces checks that characters
    // which RTF uses for groups reach the user unchanged: NORD{SEE}.DAT must come out with both
    // braces. The three map insertions differ in their first argument, where 3890 gives the port
    // wording, 3891 the airport and 3892 the city.
    const JoinedMessage messages[] = {
        {"the gaps in a port approach's marks", [] { return gapQuestionText(); },
         "In Ihrem markiertem Bereich sind sich Lücken! Wollen Sie mit dem Speichern fortfahren?\n"
         "(Mit Ctrl+Q bzw. können Sie Alle Markierungen aufheben) ",
         "There are gaps in your selected range! Do you want to continue saving?\n"
         "(You can Cancel all Selections by press Ctrl+Q) "},
        {"the units of an inserted trip", [] { return unitsQuestionText(QStringLiteral("NORD{SEE}.DAT")); },
         "Der Trip NORD{SEE}.DAT hat eine andere \nEinheiten-Einstellung als der bereits geöffnete Trip. \n"
         "Sollen die Einheiten dem geöffneten Trip angepasst werden?",
         "The Trip NORD{SEE}.DAT has got different \nUnits than the already opened Trip. \n"
         "Do you want to convert the Units to the already opened Trip?"},
        {"the trip a timetable is updated from", [] { return timetableBaseQuestionText(QStringLiteral("NORDSEE.DAT")); },
         "Wollen Sie den Trip NORDSEE.DAT als Grundlage für die Aktualisierung nehmen?",
         "Do you want to take the Trip NORDSEE.DAT as base for the actualization?"},
        {"a port inserted from the map",
         [] { return placeInsertQuestionText(3890, QStringLiteral("Kiel"), QStringLiteral("Deutschland")); },
         "Soll der Hafen Kiel / Deutschland eingefügt werden?", "Do you want to insert the port Kiel / Deutschland?"},
        {"an airport inserted from the map",
         [] { return placeInsertQuestionText(3891, QStringLiteral("KIEL-HOLTENAU"), QStringLiteral("Deutschland")); },
         "Soll der Flughafen KIEL-HOLTENAU / Deutschland eingefügt werden?",
         "Do you want to insert the airport KIEL-HOLTENAU / Deutschland?"},
        {"a town inserted from the map",
         [] { return placeInsertQuestionText(3892, QStringLiteral("RENDSBURG"), QStringLiteral("Deutschland")); },
         "Soll die Stadt RENDSBURG / Deutschland eingefügt werden?",
         "Do you want to insert the city RENDSBURG / Deutschland?"},
        {"a river passage deleted", [] { return routeDeleteQuestionText(resText(1857), QStringLiteral("Elbe")); },
         "Wollen Sie die Fluss-Passage Elbe wirklich löschen?", "Do you really want to delete the river passage Elbe?"},
        {"a voyage section deleted", [] { return routeDeleteQuestionText(resText(1861), QStringLiteral("Kiel aus")); },
         "Wollen Sie den Reiseteil Kiel aus wirklich löschen?",
         "Do you really want to delete the voyage section Kiel aus?"},
        {"a database port inserted twice",
         [] { return duplicateInsertQuestionText(duplicateDatabasePlace(resText(2337), QStringLiteral("Kiel"))); },
         "Ein bereits vorhandener Wegpunkt an der Einfügeposition ist mit dem Hafen Kiel identisch. Wollen Sie mit "
         "dem Einfügen trotzdem fortfahren?",
         "An already existing waypoint at insert position is identical with the Port Kiel. Do you want to continue "
         "inserting?"},
        {"a town of the fixed list inserted twice",
         [] { return duplicateInsertQuestionText(duplicateListTown(QStringLiteral("Rendsburg"))); },
         "Ein bereits vorhandener Wegpunkt an der Einfügeposition ist mit die Stadt Rendsburg identisch. Wollen Sie "
         "mit dem Einfügen trotzdem fortfahren?",
         "An already existing waypoint at insert position is identical with the city Rendsburg. Do you want to "
         "continue inserting?"},
        {"a geographic name inserted twice",
         [] { return duplicateInsertQuestionText(duplicateGeoName(QStringLiteral("Ostsee"))); },
         "Ein bereits vorhandener Wegpunkt an der Einfügeposition ist mit die geograf. Bezeichnung Ostsee identisch. "
         "Wollen Sie mit dem Einfügen trotzdem fortfahren?",
         "An already existing waypoint at insert position is identical with the geographic name Ostsee. Do you want "
         "to continue inserting?"},
        {"a place deleted from the database", [] { return placeDeleteQuestionText(QStringLiteral("Kiel")); },
         "Soll der Eintrag Kiel wirklich gelöscht werden?", "Do you really want to delete the entry Kiel?"},
        {"a printer profile's changes", [] { return printerChangesQuestionText(QStringLiteral("Laser")); },
         "Wollen Sie die Änderungen im Drucker Laser übernehmen?",
         "Do you want to apply the changes of the printer Laser?"},
        {"a printer profile deleted", [] { return printerDeleteQuestionText(QStringLiteral("Laser")); },
         "Soll die Druckereinstellungen Laser wirklich gelöscht werden?",
         "Do you really want to delete the printer settings Laser?"},
        {"a printer profile of the same name", [] { return printerReplaceQuestionText(QStringLiteral("Laser")); },
         "Die Druckerbezeichnung mit dem Namen Laser ist bereits vorhanden. Wollen Sie diesen Druckertyp ersetzen? "
         "(Wenn Sie Abbrechen wählen können Sie einen neuen Namen eingeben)",
         "The printer name Laser already exists. Do you want to replace this printer type? (If you choose Cancel you "
         "can enter a new name)"},
    };
    for (const JoinedMessage& m : messages) {
        SCOPED_TRACE(m.name);
        // Pairs each language's offset with its expected text: 0 goes with the German one, 3000
        // with the English one.
        for (const auto& [offset, shown] : {std::pair{0, m.german}, std::pair{3000, m.english}}) {
            SCOPED_TRACE(offset ? "English" : "German");
            // Must come before m.text() below, which reads its string pieces under this offset.
            languageOffset = offset;
            // The builders return RTF, so the markup is removed first; toStdString gives UTF-8,
            // which the umlauts in the expected literals have to match byte for byte.
            EXPECT_EQ(rtfToPlainText(m.text()).toStdString(), shown);
        }
    }
    // The last pass leaves 3000 behind; without this reset, later tests in the same process would
    // start in English.
    languageOffset = 0;
}
