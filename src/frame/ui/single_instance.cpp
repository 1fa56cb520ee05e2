#include "frame/ui/single_instance.h"

#include "core/program_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>
#include <qglobal.h>

namespace crv {

namespace {
const QByteArray kActivate = QByteArrayLiteral("activate\n");

// The group's lock file: in the user's runtime folder, else the temporary one.
QString lockPath(const QString& key)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty() || !QFileInfo(dir).isWritable())
        dir = QDir::tempPath();
    return QDir(dir).filePath(key + QStringLiteral(".lock"));
}
}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
}

QString SingleInstance::keyFor(const QString& user, const QString& programFolder)
{
    // The folder as the file system names it, so that two spellings of one
    // folder are one group; the hash keeps the socket's name short.
    const QString canonical = QFileInfo(programFolder).canonicalFilePath();
    const QString folder = canonical.isEmpty() ? QDir::cleanPath(programFolder) : canonical;
    const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("corvanta-%1-%2").arg(user, QString::fromLatin1(hash));
}

QString SingleInstance::defaultKey()
{
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QStringLiteral("user")));
    return keyFor(user, programFolder());
}

bool SingleInstance::otherInstanceRunning()
{
    if (lock_ && lock_->isLocked())
        return false;
    auto lock = std::make_unique<QLockFile>(lockPath(key_));
    // Held for the whole run: never stale by age, only when its process is
    // gone (a crashed run).
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return true;
        // The lock file cannot be made: ask the socket instead.
        QLocalSocket probe;
        probe.connectToServer(key_);
        if (probe.waitForConnected(500)) {
            probe.disconnectFromServer();
            return true;
        }
    } else {
        lock_ = std::move(lock);
    }
    // This run is the first: a socket left by a crashed run is stale.
    QLocalServer::removeServer(key_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(key_)) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    return false;
}

bool SingleInstance::isListening() const { return server_ && server_->isListening(); }

bool SingleInstance::activateRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(key_);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(kActivate);
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::onConnection()
{
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            if (!s->readAll().contains("activate"))
                return;
            if (target_) {
                if (target_->isMinimized())
                    target_->showMaximized();
                target_->show();
                target_->raise();
                target_->activateWindow();
            }
            emit activationRequested();
        });
    }
}

}  // namespace crv
