// The platform's push button: a QPushButton with the dialog roles that the key router honours and a modal
// result that closes a modal form.
//  - Default: Enter on a form clicks its enabled, visible Default button unless the focused control wants Enter
//    or is a button itself (then that one is clicked).
//  - Cancel: Escape clicks the form's first enabled, visible Cancel button (tab order, depth first).
//  - ModalResult: a click first sets the form's modal result (a modal form then closes, others stay), then
//    OnClick runs.
//  - Arrow keys move the focus among the controls of the button's parent: Left and Up to the previous one in
//    tab order that can take the focus, Right and Down to the next, wrapping around (tab stops or not).
// Qt's own default-button mechanics (QDialog, autoDefault) are switched off; isDefault() is the framework's.
#pragma once

#include "platform/vcl/control.h"
#include "platform/vcl/event.h"

#include <QPushButton>

namespace vcl {

class PushButton : public QPushButton, public Control
{
    Q_OBJECT
public:
    explicit PushButton(QWidget *parent = nullptr);

    bool isDefault() const { return m_default; }
    virtual void setDefault(bool isDefault);
    bool isCancel() const { return m_cancel; }
    virtual void setCancel(bool isCancel) { m_cancel = isCancel; }
    int modalResult() const { return m_modalResult; }
    virtual void setModalResult(int result) { m_modalResult = result; }

    // What a click does: the form's modal result, then OnClick.
    virtual void Click();
    bool wantsKey(const KeyStroke &stroke) const override;
    void keyDown(int &vk, ShiftState shift) override;

    Event<void(QObject *sender)> OnClick{this};

private:
    bool m_default = false;
    bool m_cancel = false;
    int m_modalResult = 0;
};

} // namespace vcl
