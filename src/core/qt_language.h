// Qt's own texts (the standard buttons of message boxes, the file dialog,
// the context menus of edit fields) in the program's language: German loads
// Qt's German catalogue, English takes Qt's built-in texts.
#pragma once

#include <initializer_list>
#include <vector>

class QAction;

namespace crv {

// Makes Qt's texts follow languageOffset (0 German, otherwise English).
// Cheap when nothing changed; without an application object it does
// nothing. Returns true when Qt's texts are in the chosen language (false
// when the German catalogue is not installed).
bool useQtLanguage();

// Items Qt made and captioned once, with a text of its own (`sources`, in
// Qt's `context`), that do not follow a later switch by themselves (a
// sub-window's title-bar menu): each item whose text is one of them, in
// either language, takes it in the language now chosen. Others stay.
void retranslateQtTexts(const std::vector<QAction*>& items, const char* context,
                        std::initializer_list<const char*> sources);

}  // namespace crv
