#include "core/qt_language.h"

#include "core/program_wide.h"
#include "core/strings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace crv {

namespace {

struct QtCatalogue {
    std::unique_ptr<QTranslator> translator;
    QCoreApplication* app = nullptr;  // the application it was installed in
    bool german = false;
};

// Emptied by the program-wide reset: the translator goes and with it Qt's
// German texts, as before the program's start.
QtCatalogue& catalogue() { return programWideRecord<QtCatalogue>(); }

}  // namespace

bool useQtLanguage()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    QtCatalogue& c = catalogue();
    const bool german = languageOffset == 0;
    if (c.app == app && c.german == german)
        return !german || c.translator;
    if (c.translator && c.app == app)
        QCoreApplication::removeTranslator(c.translator.get());
    c.translator.reset();
    c.app = app;
    c.german = german;
    if (!german)
        return true;
    auto t = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"), folder)
        && !t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt"), QStringLiteral("_"), folder))
        return false;
    QCoreApplication::installTranslator(t.get());
    c.translator = std::move(t);
    return true;
}

}  // namespace crv
