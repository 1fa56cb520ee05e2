// Where the keyboard goes when a widget that has it is disabled and enabled
// again, as the busy state does with the map.
#include "frame/ui/keyboard_return.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window with a sub-window area, a button and a text field, in this order
// of the keyboard: the sub-window holds one widget that takes keys (as the
// map does).
struct Desk {
    QWidget window;
    QLineEdit* field = new QLineEdit;
    QPushButton* button = new QPushButton(QStringLiteral("OK"));
    QMdiArea* area = new QMdiArea;
    QWidget* inner = new QWidget;

    Desk()
    {
        auto* row = new QHBoxLayout(&window);
        row->addWidget(area);
        row->addWidget(button);
        row->addWidget(field);
        button->setFocusPolicy(Qt::StrongFocus);
        inner->setFocusPolicy(Qt::StrongFocus);
        QMdiSubWindow* sw = area->addSubWindow(inner);
        sw->show();
        crv::returnKeyboardAfterModalWindows(window);
        window.resize(600, 300);
        window.show();
        window.activateWindow();
    }

    enum Which { None, Inner, Field, Button };
    QWidget* widget(Which w) const
    {
        switch (w) {
        case Inner: return inner;
        case Field: return field;
        case Button: return button;
        case None: break;
        }
        return nullptr;
    }
};

}  // namespace

TEST(KeyboardReturn, AWidgetEnabledAgainTakesBackAKeyboardThatWentNowhereUseful)
{
    const struct {
        const char* what;
        Desk::Which had;        // the widget that has the keyboard and is disabled
        Desk::Which elsewhere;  // given the keyboard while it is disabled
        Desk::Which expected;   // has the keyboard once it is enabled again
    } cases[] = {
        // Its sub-window's frame took the keys and did nothing with them.
        {"the widget of a sub-window", Desk::Inner, Desk::None, Desk::Inner},
        {"the widget of a sub-window, the field chosen meanwhile", Desk::Inner, Desk::Field, Desk::Field},
        // The next field of the window is where the user goes on typing.
        {"a button beside a field", Desk::Button, Desk::None, Desk::Field},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Desk d;
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d.window));
        QWidget* had = d.widget(c.had);
        had->setFocus();
        ASSERT_TRUE(had->hasFocus());
        had->setEnabled(false);
        EXPECT_FALSE(had->hasFocus());
        if (c.elsewhere != Desk::None)
            d.widget(c.elsewhere)->setFocus();
        had->setEnabled(true);
        EXPECT_TRUE(d.widget(c.expected)->hasFocus()) << "the keyboard is with "
                                                 << (QApplication::focusWidget()
                                                         ? QApplication::focusWidget()->metaObject()->className()
                                                         : "no widget");
    }
}
