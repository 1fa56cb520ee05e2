#include "testsupport.h"

#include <QDir>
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

}  // namespace crvtest
