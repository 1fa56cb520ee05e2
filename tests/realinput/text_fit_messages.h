// The messages a text-fit check (text_fit.h) raises as a user raises them:
// each looked at on the screen, its title bar too, while it stands, then
// answered; and the steps that raise them in a dialog.
#pragma once

#include "real_input.h"
#include "text_fit.h"

#include "core/ui/frmAbf.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace crvtest {

// What the messages of one case were: their titles, and their faults.
struct MessagesSeen {
    TextFitWatch watch;
    QStringList titles;
    // The text of each message, as its box holds it.
    QStringList texts;
    int messages = 0;
    // The question the case answers with its first button ("Ja"), else
    // every message is answered with Escape.
    bool firstButton = false;
};

inline bool isMessageWindow(QWidget* w) { return qobject_cast<QMessageBox*>(w) || qobject_cast<crv::frmAbf*>(w); }

// Every message that comes while `seen` lives is looked at on the screen
// (its title bar as the window manager draws it) and answered.
inline void answerMessagesSeen(const std::shared_ptr<MessagesSeen>& seen)
{
    const std::weak_ptr<MessagesSeen> weak = seen;
    whenModal([weak](QWidget* w) { return !weak.expired() && isMessageWindow(w) && !w->property("looked at").toBool(); },
              [weak](QWidget* w) {
                  const std::shared_ptr<MessagesSeen> s = weak.lock();
                  if (!s)
                      return;
                  w->setProperty("looked at", true);
                  ++s->messages;
                  if (auto* own = qobject_cast<crv::frmAbf*>(w))
                      s->texts << own->rTxt->toPlainText();
                  else if (auto* qt = qobject_cast<QMessageBox*>(w))
                      s->texts << qt->text();
                  waitUntil([w] { return viewableOnServer(w); }, 10000);
                  letRun(200);
                  s->titles << s->watch.seen();
                  answerMessagesSeen(s);
                  auto* box = qobject_cast<crv::frmAbf*>(w);
                  if (s->firstButton && box && box->cmdF[0] && box->cmdF[0]->isVisible())
                      clickAt(box->cmdF[0], box->cmdF[0]->rect().center());
                  else
                      pressKey(QStringLiteral("Escape"));
              },
              600000);
}

// A dialog of the program, once on the screen, gone through by `steps`
// and then closed by its Abbrechen where it stays.
template <typename Dialog>
void whenDialog(const std::function<void(Dialog&)>& steps)
{
    whenModal([](QWidget* w) { return qobject_cast<Dialog*>(w) != nullptr; },
              [steps](QWidget* w) {
                  QPointer<QWidget> d(w);
                  waitUntil([w] { return viewableOnServer(w); }, 10000);
                  steps(*static_cast<Dialog*>(w));
                  // The message the steps raised answered.
                  waitUntil([d] { return !d || QApplication::activeModalWidget() == d; }, 10000);
                  if (d && d->isVisible())
                      if (auto* cancel = d->findChild<QPushButton*>(QStringLiteral("cmdAbbrechen")); cancel && cancel->isVisible())
                          clickAt(cancel, cancel->rect().center());
                  if (!waitUntil([d] { return !d || !d->isVisible(); }, 5000))
                      if (auto* dialog = qobject_cast<QDialog*>(d.data()))
                          dialog->reject();
              });
}

// A figure typed into a box and the box left with Tab.
inline void typeAndLeave(QLineEdit* box, const QString& text)
{
    typeOver(box, text);
    waitUntil([box, text] { return box->text() == text; }, 5000);
    pressKey(QStringLiteral("Tab"));
}

}  // namespace crvtest
