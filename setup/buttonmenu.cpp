// The stand-in button menu of the medium choice page.
#include "setup/buttonmenu.h"

#include "general/screens/stdbutton.h"

#include <QScrollBar>

// Buttons are children of the content widget and are placed by layoutButtons, not by a layout,
// which subtracts this exact scroll bar width.
ButtonMenu::ButtonMenu(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("ButtonMenu"));
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setFixedWidth(ScrollBarSize);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ButtonMenuContent"));
    setWidget(content);
}

void ButtonMenu::EndUpdate()
{
    // Nested pairs rebuild once, when the outermost pair ends; an unmatched EndUpdate leaves the
    // counter at 0 and rebuilds nothing.
    if (m_updates > 0 && --m_updates == 0)
        rebuild();
}

void ButtonMenu::ClearButtons()
{
    m_items.clear();
    // Outside an update each change rebuilds at once; inside one, items are only recorded.
    if (m_updates == 0)
        rebuild();
}

void ButtonMenu::AddButton(const QString &name, const QString &leftCaption, bool enabled)
{
    m_items.append({name, leftCaption, enabled});
    if (m_updates == 0)
        rebuild();
}

TQORStdButton *ButtonMenu::Button(int index) const
{
    // While an update is pending, m_buttons still holds the old buttons, so none is handed out; an
    // index out of range also yields nullptr.
    return m_updates == 0 ? m_buttons.value(index) : nullptr;
}

void ButtonMenu::focusFirst()
{
    for (const QPointer<TQORStdButton> &button : std::as_const(m_buttons)) {
        if (button && button->isEnabled()) {
            button->setFocus();
            ensureWidgetVisible(button);
            return;
        }
    }
}

void ButtonMenu::rebuild()
{
    // Buttons already deleted elsewhere are null through QPointer, and deleting null does nothing.
    for (const QPointer<TQORStdButton> &button : std::as_const(m_buttons))
        delete button;
    m_buttons.clear();
    for (int i = 0; i < m_items.size(); ++i) {
        auto *button = new TQORStdButton(widget());
        button->setObjectName(m_items[i].name);
        button->setCaption(m_items[i].caption);
        button->setEnabled(m_items[i].enabled);
        button->setStyleSheet(QStringLiteral("text-align: left; padding-left: %1px;").arg(LeftMargin));
        const QString name = m_items[i].name;
        // The index and a copy of the name are fixed when the button is built.
        button->OnClick = [this, i, name](QObject *) { OnClick(this, i, name); };
        button->show();
        m_buttons.append(button);
    }
    layoutButtons();
}

void ButtonMenu::layoutButtons()
{
    const int rows = int(m_buttons.size());
    // Three rows of 25 with a space of 5 need 75 + 10 = 85 pixels.
    const int needed = rows * ButtonHeight + qMax(0, rows - 1) * ButtonSpace;
    // Width 200 with 300 needed in a viewport 100 high gives 185, leaving room for the scroll bar.
    const int w = width() - (needed > height() ? ScrollBarSize : 0);
    widget()->resize(w, needed);
    int top = 0;
    for (const QPointer<TQORStdButton> &button : std::as_const(m_buttons)) {
        if (!button)
            continue;
        button->setGeometry(0, top, w, ButtonHeight);
        top += ButtonHeight + ButtonSpace;
    }
}

void ButtonMenu::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // The buttons are laid out after the base class has taken the new size.
    layoutButtons();
}
