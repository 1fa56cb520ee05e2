// Finding a running instance of the program and bringing its main window to
// the front. The first instance listens on a local socket named after the
// user; a later one connects to it, and on request sends "activate".
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QWidget;

namespace crv {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the instance group (tests use their own).
    explicit SingleInstance(const QString& key = defaultKey(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString defaultKey();

    // True when another instance answered; otherwise this one now listens.
    bool otherInstanceRunning();
    // Asks the running instance to bring its window to the front. True when
    // the request was delivered.
    bool activateRunningInstance();
    // The window that an activation request restores and raises.
    void setActivationTarget(QWidget* window) { target_ = window; }
    bool isListening() const;

signals:
    void activationRequested();

private:
    void onConnection();

    QString key_;
    QLocalServer* server_ = nullptr;
    QPointer<QWidget> target_;
};

}  // namespace crv
