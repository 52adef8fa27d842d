// TCapiProtokoll: the base of a transfer protocol that runs on a B3 connection of a TCapi20Handler without
// owning it. Setting Handler hooks the handler's two B-protocol events; a derived protocol decides in
// DoSetBProtokoll and DoGetBProtokoll whether it takes the event (any result but -1), else the handler that
// was there before gets it, so several protocols chain on one handler.
//
// The hooks stay as long as the protocol: setting another handler, or none, leaves them at the old one, each
// passing on to what it stood in front of at its own handler. Destroying the protocol takes them out, in any
// order with its handlers and with other protocols hooked to them.
#pragma once

#include "transfer/isdn/capi20handler.h"

#include <QObject>
#include <QPointer>

#include <vector>

class TCapiProtokoll : public QObject
{
    Q_OBJECT
public:
    explicit TCapiProtokoll(QObject *Owner = nullptr);
    ~TCapiProtokoll() override;

    virtual void Loaded() {}

    TVersionStr version() const { return GetVersion(); }
    void setVersion(const TVersionStr &) {}
    TCapi20Handler *handler() const { return m_handler; }
    void setHandler(TCapi20Handler *Value) { SetHandler(Value); }

protected:
    virtual TVersionStr GetVersion() const;
    // Stores Value; a given handler gets the protocol's hooks in front of its two B-protocol events.
    virtual void SetHandler(TCapi20Handler *Value);
    // -1: not handled, the previous handler of the event gets it.
    virtual int DoSetBProtokoll(CapiBProtocolType &ProtokollParam);
    virtual int DoGetBProtokoll(const CapiParameterType &NCPI);

private:
    // The two hooks at one handler.
    struct Hooks
    {
        QPointer<TCapi20Handler> handler;
        CapiHook<void(TCapi20Handler *, CapiBProtocolType &)> set;
        CapiHook<void(TCapi20Handler *, const CapiParameterType &)> get;
    };

    QPointer<TCapi20Handler> m_handler;
    std::vector<Hooks> m_hooks;
};
