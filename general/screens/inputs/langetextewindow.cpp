// The long-text hint window and the idle-callback table.
#include "general/screens/inputs/langetextewindow.h"

#include "general/screens/inputs/qormaskedit.h"
#include "general/screens/qorform.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include <array>

// --- idle callbacks

static std::array<TIdleCallback, 10> &idleSlots()
{
    // Ten slots, all null at first; a null entry marks an empty slot. The function-local static is
    // built on first use, so callbacks can be registered before any other code here runs.
    static std::array<TIdleCallback, 10> slots{};
    return slots;
}

void RegisterIdleCallback(TIdleCallback callback)
{
    for (TIdleCallback &slot : idleSlots()) {
        // Only an empty slot is taken. Registering nullptr fills nothing, and when all ten slots
        // are taken the callback is dropped without a signal.
        if (!slot) {
            slot = callback;
            return;
        }
    }
}

void UnregisterIdleCallback(TIdleCallback callback)
{
    for (TIdleCallback &slot : idleSlots()) {
        // Pointers are compared, and only the first match is cleared, so a callback registered
        // twice needs two calls to stop it running.
        if (slot == callback) {
            slot = nullptr;
            return;
        }
    }
}

void AppIdleHandler()
{
    for (std::size_t i = 0; i < idleSlots().size(); ++i) {
        // Each slot is read when its turn comes, so a callback that unregisters a later one keeps
        // it from running in this pass, and one registered into a later empty slot runs in this
        // same pass.
        const TIdleCallback callback = idleSlots()[i];
        if (!callback)
            continue;
        try {
            callback();
        } catch (...) {
            // the next callback still runs
        }
    }
}

// --- the window

static QPointer<TLangeTexteWindow> &currentWindow()
{
    // A QPointer, so it turns null by itself once the window is deleted, whoever deletes it; that
    // is what lets examine() tell that a new window is needed.
    static QPointer<TLangeTexteWindow> window;
    return window;
}

TLangeTexteWindow *TLangeTexteWindow::current()
{
    return currentWindow();
}

void FreeLangeTexteWindow()
{
    // Deleting null does nothing, so this may be called with no window shown.
    delete currentWindow().data();
}

TLangeTexteWindow::TLangeTexteWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    // Together with the ToolTip and no-focus flags, showing the hint never takes the activation or
    // the focus away from the form under it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("LangeTexteWindow"));
    // Leaving the application takes the window away at once.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
        // The connection's context is the window, so it ends when the window is deleted, and
        // deleting it here removes the current window, which is this one.
        if (state != Qt::ApplicationActive)
            FreeLangeTexteWindow();
    });
}

static bool isMaskEdit(const QWidget *widget)
{
    // True for any widget derived from the class; a null widget gives false.
    return dynamic_cast<const TCustomQORMaskEdit *>(widget);
}

static bool isMaskCombo(const QWidget *widget)
{
    return dynamic_cast<const TCustomQORMaskCombo *>(widget);
}

static QString rightTrimmed(const QString &text)
{
    qsizetype end = text.size();
    // Only trailing whitespace is cut and leading blanks stay: "  ab \t" gives "  ab".
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

static int labelFlags(const QLabel *label, const QString &text)
{
    // These are the flags the hint uses for a label. A word-wrapping label wraps, a label without
    // a line break lays out on one line, and a label with a line break keeps its lines unwrapped.
    int flags = Qt::TextExpandTabs;
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    else if (!text.contains(u'\n'))
        flags |= Qt::TextSingleLine;
    return flags;
}

QSize TLangeTexteWindow::sizeFor(const QString &text, int maxWidth) const
{
    // Height 0 leaves the height open, so the rectangle grows downward with as many wrapped lines
    // as the text needs at maxWidth.
    const QRect needed =
        fontMetrics().boundingRect(QRect(0, 0, maxWidth, 0), Qt::TextWordWrap | Qt::TextExpandTabs, text);
    // The extra pixels leave room for the one-pixel border and for the 2-pixel text offset that
    // paintEvent uses.
    return QSize(needed.width() + 6, needed.height() + 2);
}

void TLangeTexteWindow::showFor(QWidget *control, const QString &text, const QRect &bounds)
{
    // Control and text are kept so that paintEvent can pick the flags, and so that examine() can
    // skip showing the window again when nothing changed.
    m_control = control;
    m_text = text;
    setGeometry(bounds);
    show();
    update();
}

void TLangeTexteWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect area = rect().adjusted(2, 2, 0, 0);
    int flags = Qt::TextExpandTabs | Qt::TextWordWrap;
    // For a label the hint wraps the way the label does; for anything else it always wraps.
    if (auto *label = qobject_cast<const QLabel *>(m_control.data()))
        flags = labelFlags(label, m_text);
    painter.drawText(area, flags, m_text);
}

// --- the check

// Whether the control's text fits into it.
static bool textFits(QWidget *control)
{
    // Only line edits that are mask edits or mask combos get this width test. Any other widget
    // that is not a label is treated as fitting.
    if (auto *edit = qobject_cast<QLineEdit *>(control); edit && (isMaskEdit(control) || isMaskCombo(control))) {
        if (edit->echoMode() != QLineEdit::Normal)
            return true; // a password never shows
        // Trailing blanks are ignored, so text that overflows only by spaces counts as fitting.
        const int need = QFontMetrics(edit->font()).horizontalAdvance(rightTrimmed(edit->text()));
        // The client area lies inside the sunken edge of 2 pixels; the combo's button takes a scroll bar's width.
        const int client = edit->width() - 4;
        // For example, a width of 100 gives client 96. A combo with a scroll-bar extent of 16 then
        // has 96 − 16 − 5 = 75 pixels, and a plain mask edit has 94.
        const int available = isMaskCombo(control)
                                  ? client - QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 5
                                  : client - 2;
        return available >= need;
    }
    auto *label = qobject_cast<QLabel *>(control);
    if (!label)
        return true;
    const QString text = label->text();
    const QRect needed =
        QFontMetrics(label->font()).boundingRect(QRect(0, 0, label->width(), 100000), labelFlags(label, text), text);
    return needed.width() - 1 <= label->width();
}

static QString shownText(QWidget *control)
{
    // Only labels and line edits give text; for any other widget the hint would be empty.
    if (auto *label = qobject_cast<QLabel *>(control))
        return rightTrimmed(label->text());
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return rightTrimmed(edit->text());
    return QString();
}

static QWidget *focusedMaskField()
{
    QWidget *focus = QApplication::focusWidget();
    // Only a mask edit or mask combo counts as the focused field to fall back on.
    return focus && (isMaskEdit(focus) || isMaskCombo(focus)) ? focus : nullptr;
}

static void examine(QWidget *control, bool focusedMode)
{
    if (textFits(control)) {
        QWidget *focused = focusedMaskField();
        // When the control under the pointer fits, the focused field is examined once in focused
        // mode. Focused mode blocks a second fallback, so the recursion is at most one level deep.
        if (!focusedMode && focused) {
            examine(focused, true);
            return;
        }
        FreeLangeTexteWindow();
        return;
    }
    const QString text = shownText(control);
    TLangeTexteWindow *window = currentWindow();
    if (!window) {
        // The window is created lazily on the first overflow and then reused until it is freed.
        window = new TLangeTexteWindow;
        currentWindow() = window;
    }
    QPalette palette = window->palette();
    // The hint takes the control's own background and text colours and, below, its font.
    palette.setColor(QPalette::Window, control->palette().color(control->backgroundRole()));
    palette.setColor(QPalette::WindowText, control->palette().color(control->foregroundRole()));
    window->setPalette(palette);
    window->setFont(control->font());
    // Above the control: the window's lower edge 2 pixels above its top, left edges aligned.
    const QSize size = window->sizeFor(text, 2 * control->width());
    const QPoint topLeft = control->mapToGlobal(QPoint(0, 0));
    // Example: a control at global (100, 300) with a hint 18 high gives a window whose top is at
    // 300 − 2 − 18 = 280.
    const QRect bounds(QPoint(topLeft.x(), topLeft.y() - 2 - size.height()), size);
    // The check runs at every idle moment. Leaving an unchanged hint alone avoids a geometry
    // change and repaint each time.
    if (window->isVisible() && window->geometry() == bounds && window->control() == control && window->text() == text)
        return;
    window->showFor(control, text, bounds);
}

// The base form of the window under `widget`, going up through its parents.
static TQORForm *baseFormOf(QWidget *widget)
{
    // Walks up from the widget itself. A null start gives null.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *form = qobject_cast<TQORForm *>(w))
            return form;
    }
    return nullptr;
}

void LangeTexteCheck()
{
    QWidget *active = QApplication::activeWindow();
    // With the application inactive, no active window or the active window minimized, no hint is
    // shown.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive || !active ||
        (active->windowState() & Qt::WindowMinimized)) {
        FreeLangeTexteWindow();
        return;
    }
    const QPoint pointer = QCursor::pos();
    QWidget *under = QApplication::widgetAt(pointer);
    // A pointer resting on the hint itself counts as resting on nothing, so the focused field
    // decides.
    if (under && under == currentWindow())
        under = nullptr;
    TQORForm *form = baseFormOf(under);
    if (!form || !under) {
        if (QWidget *focused = focusedMaskField())
            examine(focused, true);
        else
            FreeLangeTexteWindow();
        return;
    }
    // From the control under the pointer down to the innermost visible control there, stopping at an input
    // field (its inner parts do not count).
    QWidget *current = under;
    // The loop goes on up to the form, so the outermost mask field above the pointer wins. A
    // pointer over a combo's inner edit therefore picks the combo.
    for (QWidget *w = under; w && w != form; w = w->parentWidget()) {
        if (isMaskEdit(w) || isMaskCombo(w))
            current = w;
    }
    while (current && !isMaskEdit(current) && !isMaskCombo(current) && !qobject_cast<QLabel *>(current)) {
        QWidget *inner = nullptr;
        const QList<QWidget *> children = current->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        // Later children are tried first. Hidden children, separate windows and children not under
        // the pointer are skipped, and when none is found the descent ends with null.
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            QWidget *child = *it;
            if (!child->isWindow() && child->isVisible() && child->rect().contains(child->mapFromGlobal(pointer))) {
                inner = child;
                break;
            }
        }
        current = inner;
    }
    if (current) {
        examine(current, false);
        return;
    }
    // Nothing under the pointer to check: the focused field decides, or the hint goes.
    if (QWidget *focused = focusedMaskField())
        examine(focused, true);
    else
        FreeLangeTexteWindow();
}
