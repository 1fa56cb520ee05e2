// Qt's standard buttons follow the program's language, back and forth.
#include "core/qt_language.h"
#include "core/strings.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace crv;

// Offset 0 stands for German and 3000 for English. languageOffset is shared by the whole program,
// and setting it changes no button until useQtLanguage() is called.
TEST(QtLanguage, StandardButtonsFollowTheLanguage)
{
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "Qt's German catalogue is not installed";
    const int saved = languageOffset;
    // Builds a fresh box on each call, so the texts are those of the language in force at that
    // moment.
    auto buttonTexts = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
        return QStringList{box.button(QMessageBox::Retry)->text(), box.button(QMessageBox::Cancel)->text(),
                           box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text()};
    };
    languageOffset = 0;
    EXPECT_TRUE(useQtLanguage());
    EXPECT_EQ(buttonTexts(), (QStringList{"Wiederholen", "Abbrechen", "&Ja", "&Nein"}));
    EXPECT_TRUE(useQtLanguage());  // nothing changed: stays German
    EXPECT_EQ(buttonTexts()[0], QStringLiteral("Wiederholen"));
    languageOffset = 3000;
    EXPECT_TRUE(useQtLanguage());
    EXPECT_EQ(buttonTexts(), (QStringList{"Retry", "Cancel", "&Yes", "&No"}));
    // Going back to German shows that the switch to English did not use up the German texts.
    languageOffset = 0;
    useQtLanguage();
    EXPECT_EQ(buttonTexts()[1], QStringLiteral("Abbrechen"));
    // The offset alone would leave Qt in German, so the call after it is needed too.
    languageOffset = saved;
    useQtLanguage();
}
