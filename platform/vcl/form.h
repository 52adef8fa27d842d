// The platform's form: a QDialog with the framework's modal loop, modal result, active control with
// enter/exit, shortcuts (action lists, main menu) and dialog keys.
//
// Modal loop: showModal() shows the form application-modal and runs its own loop until modalResult() is not 0
// (a button with a modal result, setModalResult(), or closing the window, which gives Id::Cancel). The form may
// hide and show again in between. The result is reset to 0 when the loop starts. Closing a form that is not
// modal just hides it. Tests install a modal driver that gets each form as it enters its loop.
//
// Tear-down: a form is freed with destroyForm(form) (or deleteLater()). Before any destructor runs,
// prepareDestruction() cuts the events of everything the form owns and runs beforeDestruction(), so no handler
// of a half-destroyed screen is called; from then on isDestroying() is true and the focus tracker ignores the
// form. A destructor of a descendant calls prepareDestruction() first in case the form was deleted directly.
#pragma once

#include "platform/vcl/event.h"
#include "platform/vcl/keys.h"

#include <QDialog>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <functional>

namespace vcl {

class ActionList;
class Control;
class PushButton;

// The platform's window borders and border icons. They decide the window flags (title-bar buttons, whether
// the user may resize) and are read by the rules that depend on them (stored geometry, caption button).
enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };
enum class BorderIcon { SystemMenu = 1, Minimize = 2, Maximize = 4, Help = 8 };
Q_DECLARE_FLAGS(BorderIcons, BorderIcon)
Q_DECLARE_OPERATORS_FOR_FLAGS(BorderIcons)

class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget *owner = nullptr);
    ~Form() override;

    // --- window (defaults: sizeable, system menu with minimize and maximize)
    BorderStyle borderStyle() const { return m_borderStyle; }
    virtual void setBorderStyle(BorderStyle style);
    BorderIcons borderIcons() const { return m_borderIcons; }
    void setBorderIcons(BorderIcons icons);

    // --- modality
    int showModal();
    // QDialog's exec() runs the same loop and returns the modal result.
    int exec() override { return showModal(); }
    bool inModalLoop() const { return m_inModalLoop; }
    int modalResult() const { return m_modalResult; }
    void setModalResult(int result);

    // --- active control and enter/exit
    QWidget *activeControl() const { return m_activeControl; }
    // Makes `control` the active control: the exit chain is asked canExit() and notified, then the enter
    // chain; the control gets the Qt focus. False when it cannot take the focus or an exit was refused.
    bool setActiveControl(QWidget *control);
    // The next (or previous) control after `from` in tab order that can take the focus and is a tab stop,
    // wrapping around; nullptr when none qualifies. `from` null or not in the list starts at the end (next)
    // or at the start (previous).
    QWidget *findNextControl(QWidget *from, bool forward) const;

    // --- keys
    // Offered every key stroke before the focused control: OnShortCut, then the main menu, then (enabled and
    // visible form only) the enabled actions of the registered action lists. True when the key was taken.
    virtual bool isShortCut(ShortCut shortcut);
    // Tab / Shift+Tab, Enter and Escape when the focused control does not want them. True when taken.
    virtual bool dialogKey(const KeyStroke &stroke);
    Event<bool(ShortCut shortcut)> OnShortCut{this};

    void addActionList(ActionList *list);
    void removeActionList(ActionList *list);
    QList<ActionList *> actionLists() const;

    QMenuBar *mainMenu() const { return m_mainMenu; }
    void setMainMenu(QMenuBar *menu) { m_mainMenu = menu; }
    // The menu a right click on the form (or on a control without its own menu) opens.
    QMenu *popupMenu() const { return m_popupMenu; }
    void setPopupMenu(QMenu *menu) { m_popupMenu = menu; }

    // --- tear-down
    bool isDestroying() const { return m_destroying; }
    void prepareDestruction();

    // Called by the key router's focus tracking; see control.h for the order of notifications.
    bool changeActiveControl(QWidget *control);

protected:
    virtual void beforeDestruction() {}
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void done(int result) override;

private:
    PushButton *findDialogButton(bool cancel) const;
    void applyWindowFlags();

    BorderStyle m_borderStyle = BorderStyle::Sizeable;
    BorderIcons m_borderIcons = BorderIcon::SystemMenu | BorderIcon::Minimize | BorderIcon::Maximize;
    QPointer<QWidget> m_activeControl;
    QList<QPointer<ActionList>> m_actionLists;
    QPointer<QMenuBar> m_mainMenu;
    QPointer<QMenu> m_popupMenu;
    int m_modalResult = 0;
    bool m_inModalLoop = false;
    bool m_destroying = false;
};

// The form a widget lives on (its window, when that is a Form), else nullptr.
Form *formOf(const QWidget *widget);
// Runs prepareDestruction() and deletes the form.
void destroyForm(Form *form);
// Frees a form the same way when it leaves a std::unique_ptr.
struct FormDeleter
{
    void operator()(Form *form) const { destroyForm(form); }
};
// Every form of the program, the most recently activated first; forms never activated follow in the order
// they were created.
QList<Form *> forms();

// Tests: called with each form right after it is shown by showModal(), before the loop waits. Pass an empty
// function to remove it.
void setModalDriver(std::function<void(Form *)> driver);

} // namespace vcl
