// showMessage: button codes, the shared request record and the answer.
#include "core/message.h"
#include "core/module1.h"
#include "core/strings.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace crv;
using crvtest::script;

// Checks how showMessage turns its arguments into a request and how the answer comes back through
// the shared messageRequest. Scripted answers take the place of a user: a test pushes one before
// the call, and script() keeps each request as it was asked. That copy is needed because result
// carries the preselected button in and the answer out, so afterwards the shared record holds only
// the answer.
TEST(Message, ButtonCodesBecomeCaptionsIgnoringCase)
{
    struct Case { const char* arg; const char* de; const char* en; };
    // A code counts only as the whole argument: "aA" is translated, while "JJa" and "&OK" stay as
    // they are.
    const Case cases[] = {
        {"JJ", "Ja", "Yes"},          {"jj", "Ja", "Yes"},      {"Nn", "Nein", "No"},
        {"aA", "Abbrechen", "Cancel"}, {"oo", "OK", "OK"},
        {"&OK", "&OK", "&OK"},        {"JJa", "JJa", "JJa"},    {"", "", ""},
        {"Fortfahren", "Fortfahren", "Fortfahren"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        // The caption follows this global at the time of the call: 0 gives German, 3000 English.
        languageOffset = 0;
        EXPECT_EQ(dialogButtonCaption(QString::fromUtf8(c.arg)), QString::fromUtf8(c.de));
        languageOffset = 3000;
        EXPECT_EQ(dialogButtonCaption(QString::fromUtf8(c.arg)), QString::fromUtf8(c.en));
    }
}

TEST(Message, FillsTheRequestAndReturnsTheAnswer)
{
    script().push(1);
    // The preselected button comes as text, here "2", and differs from the scripted answer 1, so
    // the two uses of result can be told apart.
    const int16_t answer = showMessage(QStringLiteral("Soll \\b gespeichert \\b0 werden?"), QStringLiteral("JJ"),
                                       QStringLiteral("NN"), QStringLiteral("AA"), QStringLiteral("Titel"), 2,
                                       QStringLiteral("2"), 2);
    EXPECT_EQ(answer, 1);
    ASSERT_EQ(script().calls().size(), 1u);
    const MessageRequest& asked = script().calls()[0].request;
    EXPECT_EQ(asked.text, QStringLiteral("Soll \\b gespeichert \\b0 werden?"));
    EXPECT_EQ(asked.caption0, QStringLiteral("Ja"));
    EXPECT_EQ(asked.caption1, QStringLiteral("Nein"));
    EXPECT_EQ(asked.caption2, QStringLiteral("Abbrechen"));
    EXPECT_EQ(asked.title, QStringLiteral("Titel"));
    EXPECT_EQ(asked.kind, 2);
    EXPECT_EQ(asked.result, 2);   // the preselected button as the dialog sees it
    EXPECT_EQ(asked.icon, 2);
    // The record keeps the answer for callers that read it afterwards.
    EXPECT_EQ(messageRequest.result, 1);
    // The pointer the caller had is back.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Message, DefaultThatIsNoNumberKeepsThePreviousValue)
{
    // "zwei" cannot be read as a number, so this 1 must reach the dialog.
    messageRequest.result = 1;
    showMessage(QStringLiteral("t"), QStringLiteral("OO"), QStringLiteral("AA"), QString(), QString(), 1,
                QStringLiteral("zwei"), 0);
    EXPECT_EQ(script().calls()[0].request.result, 1);
    // The unanswered call before left -1 in result, so the 0 seen here comes from " 0 ", blanks
    // and all.
    showMessage(QStringLiteral("t"), QStringLiteral("OO"), QStringLiteral("AA"), QString(), QString(), 1,
                QStringLiteral(" 0 "), 0);
    EXPECT_EQ(script().calls()[1].request.result, 0);
}

TEST(Message, ClosedWindowAnswersMinusOne)
{
    // No scripted answer: the window was closed from its frame.
    EXPECT_EQ(showMessage(QStringLiteral("t"), QStringLiteral("JJ"), QStringLiteral("NN"), QString(), QString(), 1,
                          QStringLiteral("1"), 3),
              -1);
    EXPECT_EQ(messageRequest.result, -1);

    // Callers that fill the record themselves read the answer from it.
    messageRequest.kind = 0;
    messageRequest.caption0 = QStringLiteral("OK");
    // result still holds -1 from the closed window, so a 0 afterwards shows that this answer was
    // stored.
    script().push(0);
    EXPECT_EQ(showMessageRequest(), 0);
    EXPECT_EQ(messageRequest.result, 0);
}
