// TCapiProtokoll: the base of a transfer protocol that runs on a B3 connection of a TCapi20Handler without
// owning it. Setting Handler hooks the handler's two B-protocol events; a derived protocol decides in
// DoSetBProtokoll and DoGetBProtokoll whether it takes the event (any result but -1), else the handler that
// was hooked before gets it, so several protocols chain on one handler.
//
// The hooks are never given back: the handler keeps calling into the protocol. A protocol is therefore freed
// only after every handler it hooked has been released (the owner releases the handler first); a debug build
// checks it.
#pragma once

#include "transfer/isdn/capi20handler.h"

#include <QList>
#include <QObject>
#include <QPointer>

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
    // Stores Value; a given handler gets the protocol's hooks in place of its two B-protocol events.
    virtual void SetHandler(TCapi20Handler *Value);
    // -1: not handled, the previous handler of the event gets it.
    virtual int DoSetBProtokoll(CapiBProtocolType &ProtokollParam);
    virtual int DoGetBProtokoll(const CapiParameterType &NCPI);

private:
    using SetEvent = decltype(TCapi20Handler::OnSetBProtokollEvent)::Handler;
    using GetEvent = decltype(TCapi20Handler::OnGetBProtokollEvent)::Handler;

    SetEvent m_previousSet;
    GetEvent m_previousGet;
    QPointer<TCapi20Handler> m_handler;
    QList<QPointer<TCapi20Handler>> m_hooked; // every handler whose events point here
};
