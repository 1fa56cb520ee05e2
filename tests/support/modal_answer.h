// Answers a modal dialog of the program as a user would: once a dialog of
// the given class is the active modal window, `answer` fills it and clicks
// its buttons. For dialogs the program opens itself (the calculation
// settings, the waypoint dialog, the choice among stacked waypoints, ...).
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace crvtest {

// Waits (polling while the dialog's own event loop runs) for the next modal
// dialog of class T and answers it once; a dialog that does not come within
// `timeoutMs` fails the test unless it may stay away (`mustCome` false).
// Returns a flag that turns true once answered.
template <class T>
std::shared_ptr<bool> answerNextModal(std::function<void(T&)> answer, int timeoutMs = 10000, bool mustCome = true)
{
    auto answered = std::make_shared<bool>(false);
    auto* timer = new QTimer(qApp);
    // Gone at the end of the test that started it (test_main.cpp).
    timer->setObjectName(QStringLiteral("crvtest-modal-answer"));
    auto waited = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, answered, waited, timeoutMs, mustCome] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            *answered = true;
            answer(*d);
            return;
        }
        *waited += 10;
        if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            if (mustCome)
                ADD_FAILURE() << "the expected dialog " << T::staticMetaObject.className() << " did not open";
        }
    });
    timer->start();
    return answered;
}

}  // namespace crvtest
