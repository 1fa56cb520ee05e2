#include "frame/ui/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <qglobal.h>

namespace crv {

namespace {
const QByteArray kActivate = QByteArrayLiteral("activate\n");
}

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultKey()
{
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QStringLiteral("user")));
    return QStringLiteral("corvanta-") + user;
}

bool SingleInstance::otherInstanceRunning()
{
    QLocalSocket probe;
    probe.connectToServer(key_);
    if (probe.waitForConnected(500)) {
        probe.disconnectFromServer();
        return true;
    }
    // Nobody answers: a socket left by a crashed run is stale.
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
