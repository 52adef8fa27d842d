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

} // namespace vcl
