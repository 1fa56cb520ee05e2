// Helpers shared by the tests.
#pragma once

#include "core/scripted_interaction.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class QLineEdit;
class QLocale;

namespace crvtest {

// The scripted user interaction installed for the running test.
crv::ScriptedInteraction& script();

// Path of a fixture under tests/data.
QString dataPath(const QString& relative);
// The bytes of a file that once showed a reader's fault, kept under
// tests/data/reader-faults; empty when it cannot be read.
QByteArray readerFaultFile(const QString& name);

// The text of a PDF file as pdftotext reads it (keeping the layout); empty
// when the file cannot be read. Printouts are tested by printing to PDF.
QString pdfText(const QString& pdfPath);

// Switches the program's language (offset 0 German, 3000 English) and the
// locale to match, for screenshots; returns the pictures' name suffix
// ("_de" or "_en").
QString useShotLanguage(int offset);

// Makes `locale` the default and takes its date and time formats, as the
// start-up does from the system's locale.
void useLocaleFormats(const QLocale& locale);

// Chooses "Paste" in the line edit's own context menu (found by its
// shortcut, so in either language); false when the menu has no such item
// or it is disabled.
bool pasteThroughContextMenu(QLineEdit& box);

}  // namespace crvtest
