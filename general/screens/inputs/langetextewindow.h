// The long-text hint window: while a base form is active, an idle-time check looks at the input field or
// label under the mouse pointer (or else at the focused input field); when its text does not fit into it,
// the whole text is shown in a small hint window just above it, word-wrapped to twice the control's width.
// The window goes as soon as the text fits, the pointer moves to something else, the form is deactivated or
// minimized, or the application loses the focus. At most one such window exists at a time.
//
// The check is one of up to ten idle callbacks that the base form's idle handler calls; the base form
// registers it while it is active.
#pragma once

#include <QPointer>
#include <QWidget>

// --- idle callbacks

using TIdleCallback = void (*)();
// Puts the callback into the first empty slot of ten; ignored when all are used. The same callback may be
// registered more than once.
void RegisterIdleCallback(TIdleCallback callback);
// Empties the first slot that holds the callback.
void UnregisterIdleCallback(TIdleCallback callback);
// The application's idle handler: every filled slot in slot order; a callback's exception is swallowed.
void AppIdleHandler();

// --- the long-text check

// The idle callback of the base form (see the file comment).
void LangeTexteCheck();
// Frees the window (form deactivated or minimized, application deactivated).
void FreeLangeTexteWindow();

class TLangeTexteWindow : public QWidget
{
    Q_OBJECT
public:
    TLangeTexteWindow();

    // The window of the moment, null when none.
    static TLangeTexteWindow *current();

    QWidget *control() const { return m_control; }
    QString text() const { return m_text; }
    // Binds the window to `control` and shows `text` at `bounds` (screen coordinates).
    void showFor(QWidget *control, const QString &text, const QRect &bounds);
    // The size the window needs for `text` word-wrapped at `maxWidth`.
    QSize sizeFor(const QString &text, int maxWidth) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_control;
    QString m_text;
};
