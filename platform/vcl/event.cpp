// The registry that lets an owner find the events of its components.
#include "platform/vcl/event.h"

#include <QHash>
#include <QList>

namespace vcl {

// component -> its events; events register in their constructor and leave in their destructor, which runs
// before the component is gone, so no entry outlives its event.
static QMultiHash<const QObject *, EventBase *> &registry()
{
    static QMultiHash<const QObject *, EventBase *> events;
    return events;
}

EventBase::EventBase(QObject *component) : m_component(component)
{
    registry().insert(component, this);
}

EventBase::~EventBase()
{
    registry().remove(m_component, this);
}

void clearEvents(QObject *component)
{
    const QList<EventBase *> events = registry().values(component);
    for (EventBase *event : events)
        event->clear();
}

void clearOwnedEvents(QObject *owner)
{
    for (QObject *child : owner->children()) {
        clearOwnedEvents(child);
        clearEvents(child);
    }
}

} // namespace vcl
