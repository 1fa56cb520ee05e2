// Finding a running instance of the program and bringing its main window to
// the front. An instance group is one user's runs on one program folder.
// The first instance of a group holds the group's lock file for as long as
// it runs (taking it is the check and the claim in one step, so two programs
// started at the same moment cannot both be first) and listens on a local
// socket of the group's name; a later one connects to it and, on request,
// sends "activate".
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;
class QWidget;

namespace crv {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the instance group (tests use their own).
    explicit SingleInstance(const QString& key = defaultKey(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // The group of this user's runs on the current program folder.
    static QString defaultKey();
    static QString keyFor(const QString& user, const QString& programFolder);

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
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    QPointer<QWidget> target_;
};

}  // namespace crv
