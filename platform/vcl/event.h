// Single-handler event properties (OnClick, OnChange ...) as the framework's components publish them.
//
// An Event holds at most one handler. It can be tested for "assigned", cleared, and it knows the component it
// belongs to, so that clearOwnedEvents(owner) can cut every event of everything an owner holds before the
// owner is torn down (handlers that point into a half-destroyed form are never called).
//
//     class TQORStdScrollBox : public QScrollArea {
//     public:
//         vcl::Event<void(QObject *sender)> OnVScroll{this};
//     };
//     box->OnVScroll = [&](QObject *) { ... };
//     if (box->OnVScroll) box->OnVScroll(box);
#pragma once

#include <QObject>

#include <functional>
#include <utility>

namespace vcl {

class EventBase
{
public:
    EventBase(const EventBase &) = delete;
    EventBase &operator=(const EventBase &) = delete;
    virtual void clear() = 0;
    QObject *component() const { return m_component; }

protected:
    explicit EventBase(QObject *component);
    ~EventBase();

private:
    QObject *m_component;
};

template <typename Signature> class Event;

template <typename R, typename... Args> class Event<R(Args...)> final : public EventBase
{
public:
    using Handler = std::function<R(Args...)>;

    explicit Event(QObject *component) : EventBase(component) {}

    Event &operator=(Handler handler)
    {
        m_handler = std::move(handler);
        return *this;
    }
    bool assigned() const { return bool(m_handler); }
    explicit operator bool() const { return assigned(); }
    void clear() override { m_handler = nullptr; }
    const Handler &handler() const { return m_handler; }

    // Calls the handler; callers check assigned() first when an empty event must change what they do.
    R operator()(Args... args) const
    {
        if (!m_handler) {
            if constexpr (!std::is_void_v<R>)
                return R();
            else
                return;
        }
        return m_handler(std::forward<Args>(args)...);
    }

private:
    Handler m_handler;
};

// Clears every event of every component below `owner` (its QObject children, depth first: a component's own
// children before the component itself). The events of `owner` itself stay.
void clearOwnedEvents(QObject *owner);
// Clears the events of one component only.
void clearEvents(QObject *component);

} // namespace vcl
