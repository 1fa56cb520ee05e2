/*
 * Puts Qt's German catalogue into the application or takes it out as languageOffset changes. A
 * program-wide record remembers the application and language last served, so repeated calls return
 * early. retranslateQtTexts takes its new captions from the application, so useQtLanguage has to
 * run before it.
 */
#include "core/qt_language.h"

#include "core/program_wide.h"
#include "core/strings.h"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace crv {

namespace {

struct QtCatalogue {
    std::unique_ptr<QTranslator> translator;
    // Needed even while English is chosen, to recognise captions that are still German.
    std::unique_ptr<QTranslator> germanLookup;   // read, never installed
    QCoreApplication* app = nullptr;  // the application it was installed in
    bool german = false;
};

// Emptied by the program-wide reset: the translator goes and with it Qt's
// German texts, as before the program's start.
QtCatalogue& catalogue() { return programWideRecord<QtCatalogue>(); }

}  // namespace

std::unique_ptr<QTranslator> loadGerman()
{
    auto t = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Tries the catalogue named qtbase first and the one named qt only when that fails.
    if (!t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"), folder)
        && !t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt"), QStringLiteral("_"), folder))
        return nullptr;
    return t;
}

bool useQtLanguage()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    QtCatalogue& c = catalogue();
    const bool german = languageOffset == 0;
    // A failed German load is remembered too: it gives false here without another try until the
    // language or the application changes or the record is reset.
    if (c.app == app && c.german == german)
        return !german || c.translator;
    if (c.translator && c.app == app)
        QCoreApplication::removeTranslator(c.translator.get());
    c.translator.reset();
    c.app = app;
    c.german = german;
    if (!german)
        return true;
    std::unique_ptr<QTranslator> t = loadGerman();
    if (!t)
        return false;
    // The application does not take ownership, so the record must keep the translator alive while
    // it is installed.
    QCoreApplication::installTranslator(t.get());
    c.translator = std::move(t);
    return true;
}

void retranslateQtTexts(const std::vector<QAction*>& items, const char* context,
                        std::initializer_list<const char*> sources)
{
    QtCatalogue& c = catalogue();
    if (!c.germanLookup)
        c.germanLookup = loadGerman();
    for (QAction* a : items) {
        for (const char* source : sources) {
            const QString english = QString::fromUtf8(source);
            const QString german = c.germanLookup ? c.germanLookup->translate(context, source) : QString();
            // An empty lookup means no German text is known, and it must not match an item without
            // a caption.
            if (a->text() != english && (german.isEmpty() || a->text() != german))
                continue;
            // Without an installed translation this gives the English source back, so the same
            // call serves both directions.
            a->setText(QCoreApplication::translate(context, source));
            break;
        }
    }
}

}  // namespace crv
