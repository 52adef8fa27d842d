// Key codes as the framework numbers them: Windows virtual-key numbers, shift states and shortcuts, derived
// from Qt key events. Nothing here relies on native key codes or on QKeyEvent::text() for control keys, so
// synthetic (test) events and real ones give the same strokes.
#pragma once

#include <QChar>
#include <QFlags>
#include <QKeyCombination>
#include <QString>

#include <cstdint>

class QKeyEvent;

namespace vcl {

// Windows virtual-key numbers. Letters and digits are their upper-case ASCII codes ('A' = 65, '0' = 48).
namespace Vk {
constexpr int None = 0;
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Clear = 12; // keypad 5 without Num Lock
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18; // Alt
constexpr int Pause = 19;
constexpr int Capital = 20; // Caps Lock
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Prior = 33; // Page Up
constexpr int Next = 34;  // Page Down
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Print = 44;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Apps = 93;    // context-menu key
constexpr int Numpad0 = 96; // .. Numpad9 = 105
constexpr int Multiply = 106;
constexpr int Add = 107; // keypad plus
constexpr int Separator = 108;
constexpr int Subtract = 109; // keypad minus
constexpr int Decimal = 110;
constexpr int Divide = 111;
constexpr int F1 = 112; // .. F24 = 135
constexpr int NumLock = 144;
constexpr int Scroll = 145;
constexpr int Oem1 = 186; // ';' on US layouts ("ü" on German ones)
constexpr int OemPlus = 187;
constexpr int OemComma = 188;
constexpr int OemMinus = 189;
constexpr int OemPeriod = 190;
constexpr int Oem2 = 191;
constexpr int Oem3 = 192;
constexpr int Oem4 = 219;
constexpr int Oem5 = 220;
constexpr int Oem6 = 221;
constexpr int Oem7 = 222;
constexpr int Oem102 = 226; // '<' key of European keyboards
constexpr int fKey(int n)
{
    return F1 + n - 1;
}
} // namespace Vk

// The shift state that key and mouse handlers receive.
enum class Shift : std::uint8_t { Shift = 1, Alt = 2, Ctrl = 4, Left = 8, Right = 16, Middle = 32, Double = 64 };
Q_DECLARE_FLAGS(ShiftState, Shift)
Q_DECLARE_OPERATORS_FOR_FLAGS(ShiftState)

// A shortcut as actions and menus store it: the virtual key in the low byte plus modifier bits.
using ShortCut = std::uint16_t;
constexpr ShortCut scShift = 0x2000;
constexpr ShortCut scCtrl = 0x4000;
constexpr ShortCut scAlt = 0x8000;
constexpr ShortCut shortCut(int vk, ShiftState shift = {})
{
    return ShortCut((vk & 0xFF) | (shift & Shift::Shift ? scShift : 0) | (shift & Shift::Ctrl ? scCtrl : 0) |
                    (shift & Shift::Alt ? scAlt : 0));
}
// "Strg+Umsch+Einfg"-style text of a shortcut, as menus show it; empty for 0.
QString shortCutToText(ShortCut shortcut);

// One key stroke: virtual key, shift state and the character the stroke types (0 when it types none).
// The character follows the Windows rules: Ctrl+letter gives 1..26, Enter 13, Escape 27, Backspace 8, Tab 9,
// Ctrl or Alt with anything else types nothing; otherwise the typed text's first character.
struct KeyStroke
{
    int vk = Vk::None;
    ShiftState shift;
    QChar ch;
    bool autoRepeat = false;

    ShortCut shortCut() const { return vcl::shortCut(vk, shift); }
    bool isChar() const { return !ch.isNull(); }
};

KeyStroke translate(const QKeyEvent &event);
// The virtual key of a Qt key; `keypad` selects the keypad variants (digits, + - * / and the decimal point).
int vkFromQtKey(int qtKey, bool keypad);
// The shortcut of a Qt key combination (menu shortcuts), 0 when it has no virtual key.
ShortCut shortCutFromQt(QKeyCombination combination);

} // namespace vcl
