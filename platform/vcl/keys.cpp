// Translation of Qt key events into virtual keys, shift states and Windows characters.
#include "platform/vcl/keys.h"

#include <QKeyEvent>

namespace vcl {

int vkFromQtKey(int key, bool keypad)
{
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return Vk::Numpad0 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Plus:
            return Vk::Add;
        case Qt::Key_Minus:
            return Vk::Subtract;
        case Qt::Key_Asterisk:
            return Vk::Multiply;
        case Qt::Key_Slash:
            return Vk::Divide;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return Vk::Decimal;
        case Qt::Key_Clear:
            return Vk::Clear;
        default:
            break;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return Vk::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return Vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Vk::Tab;
    case Qt::Key_Clear:
        return Vk::Clear;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Vk::Return;
    case Qt::Key_Shift:
        return Vk::Shift;
    case Qt::Key_Control:
        return Vk::Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return Vk::Menu;
    case Qt::Key_Pause:
        return Vk::Pause;
    case Qt::Key_CapsLock:
        return Vk::Capital;
    case Qt::Key_Escape:
        return Vk::Escape;
    case Qt::Key_Space:
        return Vk::Space;
    case Qt::Key_PageUp:
        return Vk::Prior;
    case Qt::Key_PageDown:
        return Vk::Next;
    case Qt::Key_End:
        return Vk::End;
    case Qt::Key_Home:
        return Vk::Home;
    case Qt::Key_Left:
        return Vk::Left;
    case Qt::Key_Up:
        return Vk::Up;
    case Qt::Key_Right:
        return Vk::Right;
    case Qt::Key_Down:
        return Vk::Down;
    case Qt::Key_Print:
        return Vk::Print;
    case Qt::Key_Insert:
        return Vk::Insert;
    case Qt::Key_Delete:
        return Vk::Delete;
    case Qt::Key_Menu:
        return Vk::Apps;
    case Qt::Key_NumLock:
        return Vk::NumLock;
    case Qt::Key_ScrollLock:
        return Vk::Scroll;
    // Main-keyboard punctuation, German layout positions.
    case Qt::Key_Plus:
    case Qt::Key_Asterisk:
    case Qt::Key_AsciiTilde:
        return Vk::OemPlus;
    case Qt::Key_Comma:
    case Qt::Key_Semicolon:
        return Vk::OemComma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return Vk::OemMinus;
    case Qt::Key_Period:
    case Qt::Key_Colon:
        return Vk::OemPeriod;
    case Qt::Key_NumberSign:
    case Qt::Key_Apostrophe:
        return Vk::Oem2;
    case Qt::Key_Odiaeresis:
        return Vk::Oem3;
    case Qt::Key_ssharp:
    case Qt::Key_Question:
        return Vk::Oem4;
    case Qt::Key_AsciiCircum:
    case Qt::Key_degree:
        return Vk::Oem5;
    case Qt::Key_Udiaeresis:
        return Vk::Oem1;
    case Qt::Key_Adiaeresis:
        return Vk::Oem7;
    case Qt::Key_Less:
    case Qt::Key_Greater:
    case Qt::Key_Bar:
        return Vk::Oem102;
    default:
        return Vk::None;
    }
}

static ShiftState shiftFromModifiers(Qt::KeyboardModifiers modifiers)
{
    ShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift |= Shift::Shift;
    if (modifiers & Qt::ControlModifier)
        shift |= Shift::Ctrl;
    if (modifiers & Qt::AltModifier)
        shift |= Shift::Alt;
    return shift;
}

KeyStroke translate(const QKeyEvent &event)
{
    KeyStroke stroke;
    const int key = event.key();
    stroke.vk = vkFromQtKey(key, event.modifiers() & Qt::KeypadModifier);
    stroke.shift = shiftFromModifiers(event.modifiers());
    if (key == Qt::Key_Backtab)
        stroke.shift |= Shift::Shift;
    stroke.autoRepeat = event.isAutoRepeat();

    const bool ctrl = stroke.shift & Shift::Ctrl;
    const bool alt = stroke.shift & Shift::Alt;
    switch (stroke.vk) {
    case Vk::Return:
        stroke.ch = QChar(13);
        return stroke;
    case Vk::Escape:
        stroke.ch = QChar(27);
        return stroke;
    case Vk::Back:
        stroke.ch = QChar(8);
        return stroke;
    case Vk::Tab:
        stroke.ch = QChar(9);
        return stroke;
    default:
        break;
    }
    if (ctrl && !alt) {
        if (stroke.vk >= 'A' && stroke.vk <= 'Z')
            stroke.ch = QChar(stroke.vk - 'A' + 1);
        return stroke;
    }
    if (ctrl || alt) {
        // AltGr arrives as Ctrl+Alt on Windows and types its character ("@", "€").
        if (ctrl && alt && !event.text().isEmpty() && event.text().at(0).isPrint())
            stroke.ch = event.text().at(0);
        return stroke;
    }
    const QString text = event.text();
    if (!text.isEmpty() && text.at(0).isPrint())
        stroke.ch = text.at(0);
    return stroke;
}

ShortCut shortCutFromQt(QKeyCombination combination)
{
    const int vk = vkFromQtKey(int(combination.key()), combination.keyboardModifiers() & Qt::KeypadModifier);
    if (vk == Vk::None)
        return 0;
    return shortCut(vk, shiftFromModifiers(combination.keyboardModifiers()));
}

static QString keyName(int vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return QString(QChar(vk));
    if (vk >= Vk::F1 && vk <= Vk::fKey(24))
        return QStringLiteral("F%1").arg(vk - Vk::F1 + 1);
    if (vk >= Vk::Numpad0 && vk <= Vk::Numpad0 + 9)
        return QStringLiteral("Num %1").arg(vk - Vk::Numpad0);
    switch (vk) {
    case Vk::Back:
        return QStringLiteral("Rück");
    case Vk::Tab:
        return QStringLiteral("Tab");
    case Vk::Return:
        return QStringLiteral("Eingabe");
    case Vk::Escape:
        return QStringLiteral("Esc");
    case Vk::Space:
        return QStringLiteral("Leer");
    case Vk::Prior:
        return QStringLiteral("Bild auf");
    case Vk::Next:
        return QStringLiteral("Bild ab");
    case Vk::End:
        return QStringLiteral("Ende");
    case Vk::Home:
        return QStringLiteral("Pos1");
    case Vk::Left:
        return QStringLiteral("Links");
    case Vk::Up:
        return QStringLiteral("Nach oben");
    case Vk::Right:
        return QStringLiteral("Rechts");
    case Vk::Down:
        return QStringLiteral("Nach unten");
    case Vk::Insert:
        return QStringLiteral("Einfg");
    case Vk::Delete:
        return QStringLiteral("Entf");
    case Vk::Add:
        return QStringLiteral("Num +");
    case Vk::Subtract:
        return QStringLiteral("Num -");
    case Vk::Multiply:
        return QStringLiteral("Num *");
    case Vk::Divide:
        return QStringLiteral("Num /");
    case Vk::Decimal:
        return QStringLiteral("Num ,");
    default:
        return QString();
    }
}

QString shortCutToText(ShortCut shortcut)
{
    const QString name = keyName(shortcut & 0xFF);
    if (name.isEmpty())
        return QString();
    QString text;
    if (shortcut & scShift)
        text += QStringLiteral("Umsch+");
    if (shortcut & scCtrl)
        text += QStringLiteral("Strg+");
    if (shortcut & scAlt)
        text += QStringLiteral("Alt+");
    return text + name;
}

} // namespace vcl
