// Form: modal loop, active control, shortcuts and dialog keys.
#include "platform/vcl/form.h"

#include "platform/vcl/actions.h"
#include "platform/vcl/button.h"
#include "platform/vcl/control.h"
#include "platform/vcl/keyrouter.h"
#include "platform/vcl/system.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace vcl {

static std::function<void(Form *)> &modalDriver()
{
    static std::function<void(Form *)> driver;
    return driver;
}

void setModalDriver(std::function<void(Form *)> driver)
{
    modalDriver() = std::move(driver);
}

// The program's forms in activation order (see forms()).
static QList<Form *> &formList()
{
    static QList<Form *> list;
    return list;
}

QList<Form *> forms()
{
    return formList();
}

Form::Form(QWidget *owner) : QDialog(owner)
{
    formList().append(this);
    ensureKeyRouter();
    setSizeGripEnabled(false);
    applyWindowFlags();
}

void Form::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    applyWindowFlags();
}

void Form::setBorderIcons(BorderIcons icons)
{
    m_borderIcons = icons;
    applyWindowFlags();
}

void Form::applyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    switch (m_borderStyle) {
    case BorderStyle::None:
        flags = Qt::Dialog | Qt::FramelessWindowHint;
        break;
    case BorderStyle::ToolWindow:
    case BorderStyle::SizeToolWin:
        flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        break;
    default:
        flags |= Qt::WindowTitleHint;
        break;
    }
    const bool dialog = m_borderStyle == BorderStyle::Dialog;
    if (m_borderIcons & BorderIcon::SystemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (!dialog && (m_borderIcons & BorderIcon::Minimize))
            flags |= Qt::WindowMinimizeButtonHint;
        if (!dialog && (m_borderIcons & BorderIcon::Maximize))
            flags |= Qt::WindowMaximizeButtonHint;
        if (m_borderIcons & BorderIcon::Help)
            flags |= Qt::WindowContextHelpButtonHint;
    }
    const bool visible = isVisible();
    setWindowFlags(flags);
    if (visible)
        show();
}

Form::~Form()
{
    prepareDestruction();
    formList().removeOne(this);
}

void Form::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && formList().first() != this) {
        formList().removeOne(this);
        formList().prepend(this);
    }
}

void Form::prepareDestruction()
{
    if (m_destroying)
        return;
    m_destroying = true;
    clearOwnedEvents(this);
    beforeDestruction();
}

Form *formOf(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    return qobject_cast<Form *>(widget->window());
}

void destroyForm(Form *form)
{
    if (!form)
        return;
    form->prepareDestruction();
    delete form;
}

// --- modality

int Form::showModal()
{
    QPointer<Form> self(this);
    if (isVisible())
        hide(); // modality changes only while hidden
    m_modalResult = 0;
    m_inModalLoop = true;
    const Qt::WindowModality previous = windowModality();
    setWindowModality(Qt::ApplicationModal);
    show(); // takes the keyboard (the key router)
    if (modalDriver())
        modalDriver()(this);
    QEventLoop loop;
    while (self && m_modalResult == 0)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    if (!self)
        return Id::Cancel;
    m_inModalLoop = false;
    hide();
    setWindowModality(previous);
    return m_modalResult;
}

void Form::setModalResult(int result)
{
    m_modalResult = result;
    if (m_inModalLoop && result != 0) {
        // Wakes the loop so it sees the result even when it was set from outside an event.
        QMetaObject::invokeMethod(
            this, [] {}, Qt::QueuedConnection);
    }
}

void Form::closeEvent(QCloseEvent *event)
{
    if (m_inModalLoop && m_modalResult == 0)
        setModalResult(Id::Cancel);
    QDialog::closeEvent(event);
}

void Form::done(int result)
{
    // QDialog::accept/reject end here; the framework's modal result takes their place.
    if (m_inModalLoop)
        setModalResult(result == QDialog::Accepted ? Id::Ok : Id::Cancel);
    else
        hide();
}

// --- active control

bool Form::setActiveControl(QWidget *control)
{
    if (!control || formOf(control) != this || !canFocus(control))
        return false;
    if (!changeActiveControl(control))
        return false;
    control->setFocus(Qt::OtherFocusReason);
    return true;
}

bool Form::changeActiveControl(QWidget *control)
{
    QWidget *previous = m_activeControl;
    if (previous == control)
        return true;
    // The chains end below the innermost common container.
    QList<QWidget *> exitChain;
    for (QWidget *w = previous; w && w != this; w = w->parentWidget()) {
        if (w == control || w->isAncestorOf(control))
            break;
        exitChain.append(w);
    }
    QList<QWidget *> enterChain;
    for (QWidget *w = control; w && w != this; w = w->parentWidget()) {
        if (w == previous || (previous && w->isAncestorOf(previous)))
            break;
        enterChain.prepend(w);
    }
    for (QWidget *w : exitChain) {
        if (auto *c = dynamic_cast<Control *>(w); c && !c->canExit()) {
            if (previous && QApplication::focusWidget() != previous && previous->isVisible())
                previous->setFocus(Qt::OtherFocusReason); // tracker sees the active control: no notification
            return false;
        }
    }
    m_activeControl = control;
    QPointer<QWidget> guard(control);
    for (QWidget *w : exitChain) {
        if (auto *c = dynamic_cast<Control *>(w))
            c->exit();
    }
    for (QWidget *w : enterChain) {
        if (!guard || m_activeControl != control)
            break; // an exit handler moved the focus elsewhere
        if (auto *c = dynamic_cast<Control *>(w))
            c->enter();
    }
    return true;
}

QWidget *Form::findNextControl(QWidget *from, bool forward) const
{
    return vcl::findNextControl(const_cast<Form *>(this), from, forward, true);
}

bool Form::focusNextPrevChild(bool next)
{
    QWidget *target = findNextControl(m_activeControl, next);
    return target && setActiveControl(target);
}

// --- keys

void Form::addActionList(ActionList *list)
{
    if (!m_actionLists.contains(list))
        m_actionLists.append(list);
}

void Form::removeActionList(ActionList *list)
{
    m_actionLists.removeAll(list);
}

QList<ActionList *> Form::actionLists() const
{
    QList<ActionList *> lists;
    for (const QPointer<ActionList> &list : m_actionLists) {
        if (list)
            lists.append(list);
    }
    return lists;
}

static bool triggerMenuShortCut(const QList<QAction *> &actions, ShortCut shortcut)
{
    for (QAction *action : actions) {
        if (!action->isEnabled() || !action->isVisible())
            continue;
        if (action->menu() && triggerMenuShortCut(action->menu()->actions(), shortcut))
            return true;
        const QKeySequence sequence = action->shortcut();
        if (!sequence.isEmpty() && shortCutFromQt(sequence[0]) == shortcut) {
            action->trigger();
            return true;
        }
    }
    return false;
}

bool Form::isShortCut(ShortCut shortcut)
{
    if (OnShortCut.assigned() && OnShortCut(shortcut))
        return true;
    if (m_mainMenu && triggerMenuShortCut(m_mainMenu->actions(), shortcut))
        return true;
    if (!isEnabled() || !isVisible())
        return false;
    for (ActionList *list : actionLists()) {
        if (list->executeShortCut(shortcut))
            return true;
    }
    return false;
}

PushButton *Form::findDialogButton(bool cancel) const
{
    for (QWidget *widget : tabOrderList(const_cast<Form *>(this))) {
        auto *button = qobject_cast<PushButton *>(widget);
        if (!button || !canFocus(button))
            continue;
        if (cancel ? button->isCancel() : button->isDefault())
            return button;
    }
    return nullptr;
}

bool Form::dialogKey(const KeyStroke &stroke)
{
    const bool plain = !(stroke.shift & (Shift::Ctrl | Shift::Alt));
    if (stroke.vk == Vk::Tab && plain) {
        QWidget *target = findNextControl(m_activeControl, !(stroke.shift & Shift::Shift));
        if (target)
            setActiveControl(target);
        return true;
    }
    if (stroke.shift)
        return false;
    if (stroke.vk == Vk::Return) {
        PushButton *button = qobject_cast<PushButton *>(QApplication::focusWidget());
        if (!button || formOf(button) != this)
            button = findDialogButton(false);
        if (!button)
            return false;
        button->click();
        return true;
    }
    if (stroke.vk == Vk::Escape) {
        PushButton *button = findDialogButton(true);
        if (!button)
            return false;
        button->click();
        return true;
    }
    return false;
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // QDialog would close on Escape and press its own default button on Enter; the router decides those.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_popupMenu) {
        QDialog::contextMenuEvent(event);
        return;
    }
    m_popupMenu->popup(event->globalPos());
    event->accept();
}

} // namespace vcl
