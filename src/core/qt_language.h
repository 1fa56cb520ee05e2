// Qt's own texts (the standard buttons of message boxes, the file dialog,
// the context menus of edit fields) in the program's language: German loads
// Qt's German catalogue, English takes Qt's built-in texts.
#pragma once

namespace crv {

// Makes Qt's texts follow languageOffset (0 German, otherwise English).
// Cheap when nothing changed; without an application object it does
// nothing. Returns true when Qt's texts are in the chosen language (false
// when the German catalogue is not installed).
bool useQtLanguage();

}  // namespace crv
