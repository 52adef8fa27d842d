// Actions with shortcuts and the lists that hold them. A list whose owner is a vcl::Form is registered with
// that form; the key router offers every key stroke to the form's lists before the focused control sees it
// (Form::isShortCut), so a list's shortcut wins even over an edit that would type the key.
#pragma once

#include "platform/vcl/event.h"
#include "platform/vcl/keys.h"

#include <QList>
#include <QObject>
#include <QString>

namespace vcl {

class Action : public QObject
{
    Q_OBJECT
public:
    explicit Action(QObject *owner = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    ShortCut shortCut() const { return m_shortCut; }
    void setShortCut(ShortCut shortcut) { m_shortCut = shortcut; }

    // Runs OnExecute; true when it was assigned (the action "executed").
    virtual bool execute();

    Event<void(Action *sender)> OnExecute{this};

private:
    QString m_caption;
    bool m_enabled = true;
    bool m_visible = true;
    ShortCut m_shortCut = 0;
};

class ActionList : public QObject
{
    Q_OBJECT
public:
    // With a vcl::Form as owner the list is registered with the form.
    explicit ActionList(QObject *owner = nullptr);
    ~ActionList() override;

    // The actions in the order they were added (the list owns them).
    const QList<Action *> &actions() const { return m_actions; }
    Action *addAction(ShortCut shortcut, const QString &caption = QString());
    // Executes, in list order, each enabled action with this shortcut until one reports that it executed.
    bool executeShortCut(ShortCut shortcut);

private:
    QList<Action *> m_actions;
};

} // namespace vcl
