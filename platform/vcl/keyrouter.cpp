// The application-wide key router and focus tracker.
#include "platform/vcl/keyrouter.h"

#include "platform/vcl/control.h"
#include "platform/vcl/form.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWindow>

#include <utility>

namespace vcl {

namespace {

FormShortCutHandler &formShortCutHandler()
{
    static FormShortCutHandler handler;
    return handler;
}

class KeyRouter : public QObject
{
public:
    KeyRouter() { connect(qApp, &QApplication::focusChanged, this, &KeyRouter::focusChanged); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusChanged(QWidget *old, QWidget *now);
    bool keyPress(QWidget *widget, Form *form, QKeyEvent *event);
    bool keyRelease(QWidget *widget, QKeyEvent *event);
    bool mousePress(QWidget *widget, Form *form);
    void windowEvent(QWidget *window, QEvent *event);
    void giveKeyboard(QWidget *window);
    void noteKeyboard(QWidget *window);

    // The windows that had the keyboard or were given it, the latest first.
    QList<QPointer<QWidget>> m_keyboardOrder;
};

// The router sees an event once per widget it propagates through; only its first target counts.
static bool isKeyTarget(const QWidget *widget)
{
    const QWidget *focus = QApplication::focusWidget();
    if (focus)
        return widget == focus;
    return widget->isWindow();
}

static bool wantsKey(QWidget *widget, const KeyStroke &stroke)
{
    if (auto *control = dynamic_cast<Control *>(widget))
        return control->wantsKey(stroke);
    if (stroke.vk == Vk::Return && (qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTextEdit *>(widget)))
        return !widget->property("readOnly").toBool();
    return false;
}

// Whether a window takes the keyboard: every window but those that say they never take it (hint windows,
// drop-down lists), popups, which grab the keyboard themselves, and tool tips.
static bool takesKeyboard(const QWidget *window)
{
    if (window->testAttribute(Qt::WA_ShowWithoutActivating) || (window->windowFlags() & Qt::WindowDoesNotAcceptFocus))
        return false;
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

static bool isMnemonic(const QKeyEvent *event)
{
    return (event->modifiers() & Qt::AltModifier) && !(event->modifiers() & Qt::ControlModifier);
}

bool KeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ChildAdded) {
        noteChildAdded(static_cast<QChildEvent *>(event)->child());
        return false;
    }
    if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::WindowActivate) {
        if (auto *window = qobject_cast<QWidget *>(watched); window && window->isWindow())
            windowEvent(window, event);
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride &&
        type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    Form *form = formOf(widget);
    if (!form || form->isDestroying())
        return false;

    switch (type) {
    case QEvent::ShortcutOverride: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isMnemonic(key))
            key->accept(); // the key comes to us as a key press instead of firing a Qt shortcut
        return false;
    }
    case QEvent::KeyPress:
        return isKeyTarget(widget) && keyPress(widget, form, static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        return isKeyTarget(widget) && keyRelease(widget, static_cast<QKeyEvent *>(event));
    default:
        return mousePress(widget, form);
    }
}

bool KeyRouter::keyPress(QWidget *widget, Form *form, QKeyEvent *event)
{
    const KeyStroke stroke = translate(*event);
    if (stroke.vk == Vk::None)
        return false;
    QPointer<QWidget> guard(widget);
    // A copy: the handler may be replaced while it runs (the last panel button freed by its click).
    if (const FormShortCutHandler handler = formShortCutHandler(); handler && handler(widget, form, stroke))
        return true;
    if (!guard)
        return true;
    if (form->isShortCut(stroke.shortCut()))
        return true;
    if (!guard)
        return true;
    if (!wantsKey(widget, stroke) && form->dialogKey(stroke))
        return true;
    auto *control = dynamic_cast<Control *>(widget);
    if (!control || !guard)
        return !guard;
    int vk = stroke.vk;
    control->keyDown(vk, stroke.shift);
    bool consumed = vk == 0;
    if (stroke.isChar() && guard) {
        QChar ch = stroke.ch;
        control->keyPress(ch);
        consumed = consumed || ch.isNull();
    }
    return consumed || !guard;
}

bool KeyRouter::keyRelease(QWidget *widget, QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return true;
    auto *control = dynamic_cast<Control *>(widget);
    if (!control)
        return false;
    const KeyStroke stroke = translate(*event);
    int vk = stroke.vk;
    control->keyUp(vk, stroke.shift);
    return vk == 0;
}

bool KeyRouter::mousePress(QWidget *widget, Form *form)
{
    QWidget *target = widget->focusProxy() ? widget->focusProxy() : widget;
    if (!(target->focusPolicy() & Qt::ClickFocus) || !target->isEnabled())
        return false;
    QWidget *active = form->activeControl();
    if (!active || active == target || target->isAncestorOf(active))
        return false;
    // The press would move the focus; a control that refuses its exit keeps it and the click is lost.
    for (QWidget *w = active; w && w != form; w = w->parentWidget()) {
        if (w->isAncestorOf(target))
            break;
        if (auto *control = dynamic_cast<Control *>(w); control && !control->canExit())
            return true;
    }
    return false;
}

void KeyRouter::windowEvent(QWidget *window, QEvent *event)
{
    if (!takesKeyboard(window))
        return;
    if (event->type() == QEvent::WindowActivate) {
        noteKeyboard(window);
        return;
    }
    // Only what the program does: a window that the window manager minimises or restores is its business.
    if (event->spontaneous())
        return;
    if (event->type() == QEvent::Show) {
        giveKeyboard(window);
        return;
    }
    // A window that goes while it has the keyboard hands it back to the one that had it before, as a window
    // manager would (the page below a closed message or folder dialog).
    if (m_keyboardOrder.isEmpty() || m_keyboardOrder.first() != window)
        return;
    for (const QPointer<QWidget> &previous : std::as_const(m_keyboardOrder)) {
        if (previous && previous != window && previous->isVisible()) {
            giveKeyboard(previous);
            return;
        }
    }
}

void KeyRouter::giveKeyboard(QWidget *window)
{
    noteKeyboard(window);
    // Asked for before the window is mapped, the input focus comes as soon as it is.
    if (QWindow *handle = window->windowHandle())
        handle->requestActivate();
}

void KeyRouter::noteKeyboard(QWidget *window)
{
    m_keyboardOrder.removeIf([window](const QPointer<QWidget> &entry) { return !entry || entry == window; });
    m_keyboardOrder.prepend(window);
}

void KeyRouter::focusChanged(QWidget *old, QWidget *now)
{
    if (!now)
        return; // the window lost the focus: no exit
    Form *form = formOf(now);
    if (!form || form->isDestroying() || form->activeControl() == now)
        return;
    form->changeActiveControl(now);
}

} // namespace

void setFormShortCutHandler(FormShortCutHandler handler)
{
    formShortCutHandler() = std::move(handler);
}

void ensureKeyRouter()
{
    static QPointer<KeyRouter> router;
    if (router || !qApp)
        return;
    router = new KeyRouter;
    router->setParent(qApp);
    qApp->installEventFilter(router);
}

} // namespace vcl
