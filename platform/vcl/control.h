// What the framework's own controls add to a QWidget: the platform's key handling, enter/exit with a refusable
// exit, tab order and the loading pass. A control derives from its Qt widget and from vcl::Control:
//
//     class TQORStdCheckBox : public QCheckBox, public vcl::Control { ... };
//
// Keys (see keyrouter.h for the whole order): the form-wide shortcuts and action lists come first; then Tab,
// Enter and Escape are dialog keys unless wantsKey() claims them; then keyDown() and, when the stroke types a
// character, keyPress(). A handler that sets its argument to 0 consumes the stroke: the Qt event then does not
// reach the widget's own Qt handling. keyPress() runs even when keyDown() cleared the key (the platform also
// delivers the character of a key whose key-down was taken). keyUp() comes with the release; auto-repeat
// releases are dropped, so a held key is a series of keyDown() calls, as on the platform.
//
// Enter and exit: when the form's active control changes, every control that the focus leaves gets exit()
// (innermost first) and every control it reaches gets enter() (outermost first); containers are notified too.
// Before anything moves, canExit() is asked of the controls being left; one refusal keeps the focus where it
// was and nobody gets enter(). Window activation (focus in/out in Qt) is not enter or exit.
#pragma once

#include "platform/vcl/keys.h"

#include <QWidget>

namespace vcl {

class Control
{
public:
    virtual ~Control() = default;

    // Whether the control handles this dialog key (Tab, Enter, Escape) itself.
    virtual bool wantsKey(const KeyStroke &stroke) const { return false; }
    virtual void keyDown(int &vk, ShiftState shift) {}
    virtual void keyPress(QChar &ch) {}
    virtual void keyUp(int &vk, ShiftState shift) {}

    virtual void enter() {}
    virtual void exit() {}
    // Asked before the focus leaves the control; false keeps it there.
    virtual bool canExit() { return true; }
    // The form is being destroyed while this control is its active control: the last chance to finish input.
    virtual void finalExit() {}
    // Runs once when the LoadingScope that created the control's screen ends (see loading.h).
    virtual void loaded() {}
};

// Tab order: the position of a control among its siblings (0 = first). Controls take the order in which they
// were created until setTabOrder() moves one; moving renumbers the siblings, as the platform does. The stacking
// order (raise(), as the focus frame does) changes nothing.
int tabOrder(const QWidget *widget);
void setTabOrder(QWidget *widget, int position);
// The key router calls this for every child added anywhere in the application: a widget's place in the order
// in which its parent's children were added (the tab order without explicit positions).
void noteChildAdded(QObject *child);
// A tab stop is a control that Tab may reach (Qt::TabFocus in its focus policy).
bool tabStop(const QWidget *widget);
void setTabStop(QWidget *widget, bool stop);

// Every control below `root` in tab order: each control, then (for containers) the controls inside it.
// Controls that take no focus themselves count as containers; separate windows are left out.
QList<QWidget *> tabOrderList(QWidget *root);
// Whether the control can take the focus now: it and every parent up to its window are visible and enabled.
bool canFocus(const QWidget *widget);
// The next (or previous) control after `from` in the tab-order list of `root` that can take the focus (and is a
// tab stop, with `tabStopsOnly`), wrapping around; nullptr when none qualifies. `from` null or not in the list
// starts at the end (next) or at the start (previous).
QWidget *findNextControl(QWidget *root, QWidget *from, bool forward, bool tabStopsOnly);

} // namespace vcl
