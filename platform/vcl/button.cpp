// PushButton: Qt's click signal leads to Click(), which carries the platform's order (modal result first).
#include "platform/vcl/button.h"

#include "platform/vcl/form.h"

namespace vcl {

PushButton::PushButton(QWidget *parent) : QPushButton(parent)
{
    QPushButton::setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

void PushButton::setDefault(bool isDefault)
{
    m_default = isDefault;
    QPushButton::setDefault(isDefault); // look only: the router does the clicking
}

void PushButton::Click()
{
    if (m_modalResult != 0) {
        if (Form *form = formOf(this))
            form->setModalResult(m_modalResult);
    }
    if (OnClick.assigned())
        OnClick(this);
}

bool PushButton::wantsKey(const KeyStroke &stroke) const
{
    // Space presses the button through Qt's own handling; Enter and Escape stay dialog keys.
    return false;
}

void PushButton::keyDown(int &vk, ShiftState shift)
{
    if (shift & (Shift::Ctrl | Shift::Alt))
        return;
    bool forward = false;
    switch (vk) {
    case Vk::Left:
    case Vk::Up:
        break;
    case Vk::Right:
    case Vk::Down:
        forward = true;
        break;
    default:
        return;
    }
    vk = 0; // taken, also when no other control can have the focus
    Form *form = formOf(this);
    if (QWidget *target = findNextControl(parentWidget(), this, forward, false); form && target)
        form->setActiveControl(target);
}

} // namespace vcl
