// Key strokes from Qt key events: virtual keys, shift states and the characters Windows would type.
#include "platform/vcl/keys.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace vcl;

TEST(VclKeys, TranslateFollowsWindowsNumbering)
{
    struct Row
    {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int vk;
        ShiftState shift;
        int ch;
    };
    const Row rows[] = {
        {"letter", Qt::Key_A, Qt::NoModifier, "a", 'A', {}, 'a'},
        {"capital", Qt::Key_A, Qt::ShiftModifier, "A", 'A', Shift::Shift, 'A'},
        {"ctrlLetterIsControlChar", Qt::Key_P, Qt::ControlModifier, "p", 'P', Shift::Ctrl, 16},
        {"ctrlDigitTypesNothing", Qt::Key_1, Qt::ControlModifier, "1", '1', Shift::Ctrl, 0},
        {"altLetterTypesNothing", Qt::Key_X, Qt::AltModifier, "x", 'X', Shift::Alt, 0},
        {"keypadPlus", Qt::Key_Plus, Qt::KeypadModifier, "+", Vk::Add, {}, '+'},
        {"keypadMinus", Qt::Key_Minus, Qt::KeypadModifier, "-", Vk::Subtract, {}, '-'},
        {"mainPlus", Qt::Key_Plus, Qt::NoModifier, "+", Vk::OemPlus, {}, '+'},
        {"keypadDigit", Qt::Key_7, Qt::KeypadModifier, "7", Vk::Numpad0 + 7, {}, '7'},
        {"enter", Qt::Key_Return, Qt::NoModifier, "\r", Vk::Return, {}, 13},
        {"keypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "\r", Vk::Return, {}, 13},
        {"escape", Qt::Key_Escape, Qt::NoModifier, "", Vk::Escape, {}, 27},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, "", Vk::Back, {}, 8},
        {"backtab", Qt::Key_Backtab, Qt::ShiftModifier, "", Vk::Tab, Shift::Shift, 9},
        {"f10", Qt::Key_F10, Qt::NoModifier, "", Vk::fKey(10), {}, 0},
        {"ctrlShiftInsert", Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier, "", Vk::Insert,
         Shift::Ctrl | Shift::Shift, 0},
        {"umlaut", Qt::Key_Adiaeresis, Qt::NoModifier, QStringLiteral("ä"), Vk::Oem7, {}, 0xE4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QKeyEvent event(QEvent::KeyPress, row.key, row.modifiers, row.text);
        const KeyStroke stroke = translate(event);
        EXPECT_EQ(stroke.vk, row.vk);
        EXPECT_EQ(stroke.shift, row.shift);
        EXPECT_EQ(stroke.ch.unicode(), row.ch);
    }
}

TEST(VclKeys, ShortCutsCarryModifierBits)
{
    EXPECT_EQ(shortCut(Vk::Add), 107);
    EXPECT_EQ(shortCut(Vk::Insert, Shift::Ctrl | Shift::Shift), 0x6000 | 45);
    EXPECT_EQ(shortCutFromQt(Qt::ControlModifier | Qt::Key_F5), scCtrl | Vk::fKey(5));
    EXPECT_EQ(shortCutFromQt(Qt::KeypadModifier | Qt::Key_Plus), Vk::Add);
    EXPECT_EQ(shortCutToText(shortCut(Vk::Insert, Shift::Ctrl | Shift::Shift)), QStringLiteral("Umsch+Strg+Einfg"));
    EXPECT_EQ(shortCutToText(shortCut('N', Shift::Ctrl)), QStringLiteral("Strg+N"));
    EXPECT_EQ(shortCutToText(0), QString());
}
