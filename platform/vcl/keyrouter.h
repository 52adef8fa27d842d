// The one key router of the application: an event filter on the QApplication that gives the framework's forms
// the platform's keyboard order. For a key pressed in a widget whose window is a vcl::Form:
//   1. Qt's shortcut map is bypassed (ShortcutOverride is taken), so no QShortcut or menu shortcut steals a key
//      from the form; Alt+letter mnemonics are left to Qt.
//   2. The form-wide shortcut handler (the panel buttons' shortcuts, setFormShortCutHandler). It may click
//      a button and let the key go on, or consume it.
//   3. Form::isShortCut(): OnShortCut, the main menu, the form's action lists. Taken -> the key and its
//      character are gone (keypad plus reaches the form's action even while an edit has the focus).
//   4. Form::dialogKey(): Tab/Shift+Tab move along the tab order, Enter clicks the focused button or the Default
//      button, Escape the Cancel button -- unless the focused control wants the key (Control::wantsKey; a
//      multi-line text edit wants Enter).
//   5. The focused vcl::Control: keyDown(), and keyPress() when the stroke types a character. Clearing either
//      consumes the Qt event; otherwise it goes on to the widget's own Qt handling.
// A step that frees the widget the key was meant for consumes the key. Key releases go to keyUp();
// auto-repeat releases are dropped. Widgets that are not vcl::Controls get the event unchanged after steps 1-4.
//
// The router also numbers the children of every widget in the order they are added (the creation order of the
// tab order, see control.h) and tracks the focus: a focus change inside a form becomes
// Form::changeActiveControl() (enter/exit with refusable exit); a mouse press that would move the focus away from
// a control that refuses its exit is swallowed.
//
// Every window that the program shows takes the keyboard (a form, a message box, the folder dialog, a progress
// window), and one that it hides while it has the keyboard hands it back to the visible window that had it
// before: without a window manager nobody else gives a window the input focus, and the keys would go to
// whatever lies under the pointer. Windows that never take the focus (hint windows, drop-down lists), popups and
// tool tips are left alone. Installed by the first Form; nothing needs a QApplication just by being linked.
#pragma once

#include <functional>

class QWidget;

namespace vcl {

class Form;
struct KeyStroke;

void ensureKeyRouter();

// Step 2: asked for every key press meant for `target`, a widget of `form`; true consumes the key.
using FormShortCutHandler = std::function<bool(QWidget *target, Form *form, const KeyStroke &stroke)>;
// Installs the handler of step 2 (an empty one: the step is skipped).
void setFormShortCutHandler(FormShortCutHandler handler);

} // namespace vcl
