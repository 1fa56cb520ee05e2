/*
 * Gives tests the running test's scripted interaction, fixture files and printed PDF text, and
 * switches the program-wide language, locale and date formats. The readers hand back empty data on
 * failure, so a test must check for it, while a missing scripted interaction throws. The language
 * and format helpers change global state and leave putting it back to the caller.
 */
#include "testsupport.h"

#include "core/strings.h"
#include "core/vb_dates.h"
#include "core/settings_state.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <memory>
#include <stdexcept>

namespace crvtest {

crv::ScriptedInteraction& script()
{
    // The pointer form of the cast yields null for another kind of interaction, which becomes an
    // exception naming the cause.
    auto* s = dynamic_cast<crv::ScriptedInteraction*>(&crv::userInteraction());
    if (!s)
        throw std::logic_error("no scripted interaction installed");
    return *s;
}

QString dataPath(const QString& relative)
{
    QString base = qEnvironmentVariable("CRV_TEST_DATA");
    if (base.isEmpty())
        base = QStringLiteral(CRV_SOURCE_DIR "/tests/data");
    return QDir(base).filePath(relative);
}

QByteArray readerFaultFile(const QString& name)
{
    QFile f(dataPath(QStringLiteral("reader-faults/") + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString pdfText(const QString& pdfPath)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    // A pdftotext that could not be started fails this wait as well, so it too ends in an empty
    // text.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

QString useShotLanguage(int offset)
{
    crv::languageOffset = offset;
    QLocale::setDefault(offset ? QLocale(QLocale::English, QLocale::UnitedStates)
                               : QLocale(QLocale::German, QLocale::Germany));
    return offset ? QStringLiteral("_en") : QStringLiteral("_de");
}

void useLocaleFormats(const QLocale& locale)
{
    QLocale::setDefault(locale);
    crv::longDateFormat = crv::longDateMask(locale);
    crv::shortDateFormat = crv::shortDateMask(locale);
    crv::dayMonthFormat = crv::dayMonthMask(locale);
    crv::timeFormat = crv::timeMask(locale);
}

bool pasteThroughContextMenu(QLineEdit& box)
{
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    // The menu's item texts end in a tab and the native shortcut, for instance a tab and "Ctrl+V".
    const QString key = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions())
        if (a->text().endsWith(key) && a->isEnabled()) {
            a->trigger();
            return true;
        }
    return false;
}

}  // namespace crvtest
