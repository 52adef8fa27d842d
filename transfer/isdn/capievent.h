// The events of the CAPI components, and hooks that put themselves in front of one.
//
// A CapiEvent holds at most one handler, as the framework's events do (vcl::Event), and calls a copy of it: a
// handler may assign its own event while it runs. A CapiHook puts a function in front of an event's handler;
// the function gets the handler that was there before (with whatever that one chains) and decides whether to
// pass the call on. The hook belongs to whoever installed it, and its destructor takes it out of the chain
// wherever it stands: the event never calls into a destroyed owner, and what was chained behind the hook is
// reached as before. Assigning a handler replaces the whole chain, as it replaces a plain handler.
//
// Events are raised and hooks installed and removed on the thread that owns the component.
#pragma once

#include "platform/vcl/event.h"

#include <functional>
#include <memory>
#include <utility>

template <typename Signature> class CapiEvent;
template <typename Signature> class CapiHook;

template <typename R, typename... Args> class CapiEvent<R(Args...)> final : public vcl::EventBase
{
public:
    using Handler = std::function<R(Args...)>;
    // A hook's function: the handler it stands in front of, and the event's arguments.
    using HookBody = std::function<R(const Handler &next, Args...)>;

    // `changed` runs after every assignment.
    explicit CapiEvent(QObject *component, std::function<void()> changed = {})
        : vcl::EventBase(component), m_changed(std::move(changed))
    {
    }
    CapiEvent &operator=(Handler handler)
    {
        m_chain->handler = std::move(handler);
        m_chain->top.reset();
        if (m_changed)
            m_changed();
        return *this;
    }
    bool assigned() const { return bool(m_chain->handler); }
    explicit operator bool() const { return assigned(); }
    void clear() override { *this = nullptr; }
    Handler handler() const { return m_chain->handler; }
    R operator()(Args... args) const
    {
        const Handler h = m_chain->handler;
        if (!h) {
            if constexpr (!std::is_void_v<R>)
                return R();
            else
                return;
        }
        return h(args...);
    }

    // Puts `body` in front of the current handler until the returned hook is destroyed or released.
    [[nodiscard]] CapiHook<R(Args...)> hook(HookBody body);

private:
    friend class CapiHook<R(Args...)>;
    // One hook in the chain; once released (no body) it passes every call on to `next`.
    struct Link
    {
        HookBody body;
        Handler next;
        std::shared_ptr<Link> nextLink; // when `next` is a hook's, that hook
    };
    struct Chain
    {
        Handler handler;
        std::shared_ptr<Link> top; // the hook whose function `handler` is, if any
    };

    std::shared_ptr<Chain> m_chain = std::make_shared<Chain>();
    std::function<void()> m_changed;
};

template <typename R, typename... Args> class CapiHook<R(Args...)>
{
    using Event = CapiEvent<R(Args...)>;

public:
    CapiHook() = default;
    CapiHook(const CapiHook &) = delete;
    CapiHook &operator=(const CapiHook &) = delete;
    CapiHook(CapiHook &&other) noexcept : m_chain(std::move(other.m_chain)), m_link(std::move(other.m_link)) {}
    CapiHook &operator=(CapiHook &&other) noexcept
    {
        if (this != &other) {
            release();
            m_chain = std::move(other.m_chain);
            m_link = std::move(other.m_link);
        }
        return *this;
    }
    ~CapiHook() { release(); }

    explicit operator bool() const { return bool(m_link); }

    // Takes the hook out of its event's chain; the handler it stood in front of takes its place.
    void release()
    {
        if (!m_link)
            return;
        m_link->body = nullptr;
        if (const std::shared_ptr<typename Event::Chain> chain = m_chain.lock()) {
            // Released hooks at the top of the chain leave it; further down they only pass calls on.
            while (chain->top && !chain->top->body) {
                chain->handler = chain->top->next;
                chain->top = chain->top->nextLink;
            }
        }
        m_link.reset();
        m_chain.reset();
    }

private:
    friend Event;
    CapiHook(const std::shared_ptr<typename Event::Chain> &chain, std::shared_ptr<typename Event::Link> link)
        : m_chain(chain), m_link(std::move(link))
    {
    }

    std::weak_ptr<typename Event::Chain> m_chain; // the hook may outlive its event
    std::shared_ptr<typename Event::Link> m_link;
};

template <typename R, typename... Args> CapiHook<R(Args...)> CapiEvent<R(Args...)>::hook(HookBody body)
{
    auto link = std::make_shared<Link>(Link{std::move(body), m_chain->handler, m_chain->top});
    // The chain's handler: the hook's function while it is there, else the handler it stood in front of. Each
    // call works on copies, so a function may release its hook while it runs.
    m_chain->handler = [link](Args... args) -> R {
        const HookBody hooked = link->body;
        const Handler next = link->next;
        if (hooked)
            return hooked(next, args...);
        if (next)
            return next(args...);
        if constexpr (!std::is_void_v<R>)
            return R();
    };
    m_chain->top = link;
    return CapiHook<R(Args...)>(m_chain, std::move(link));
}
