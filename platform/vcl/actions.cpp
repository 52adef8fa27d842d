// Actions and action lists.
#include "platform/vcl/actions.h"

#include "platform/vcl/form.h"

namespace vcl {

Action::Action(QObject *owner) : QObject(owner) {}

bool Action::execute()
{
    if (!OnExecute.assigned())
        return false;
    OnExecute(this);
    return true;
}

ActionList::ActionList(QObject *owner) : QObject(owner)
{
    if (auto *form = qobject_cast<Form *>(owner))
        form->addActionList(this);
}

ActionList::~ActionList()
{
    if (auto *form = qobject_cast<Form *>(parent()))
        form->removeActionList(this);
}

Action *ActionList::addAction(ShortCut shortcut, const QString &caption)
{
    auto *action = new Action(this);
    action->setShortCut(shortcut);
    action->setCaption(caption);
    m_actions.append(action);
    return action;
}

bool ActionList::executeShortCut(ShortCut shortcut)
{
    const QList<Action *> actions = m_actions;
    for (Action *action : actions) {
        if (action->shortCut() == shortcut && action->isEnabled() && action->execute())
            return true;
    }
    return false;
}

} // namespace vcl
