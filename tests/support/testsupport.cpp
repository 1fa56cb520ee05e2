#include "testsupport.h"

#include "core/strings.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <stdexcept>

namespace crvtest {

crv::ScriptedInteraction& script()
{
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

}  // namespace crvtest
