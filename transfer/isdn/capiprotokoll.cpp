// TCapiProtokoll: the two hooks and their chaining.
#include "transfer/isdn/capiprotokoll.h"

TCapiProtokoll::TCapiProtokoll(QObject *Owner) : QObject(Owner) {}

TCapiProtokoll::~TCapiProtokoll()
{
    for (const QPointer<TCapi20Handler> &hooked : std::as_const(m_hooked))
        Q_ASSERT_X(!hooked || !hooked->isRegistered(), "TCapiProtokoll",
                   "freed while a registered handler still calls its hooks");
}

TVersionStr TCapiProtokoll::GetVersion() const
{
    return QStringLiteral("2.10");
}

void TCapiProtokoll::SetHandler(TCapi20Handler *Value)
{
    m_handler = Value;
    if (!Value)
        return;
    m_hooked.append(Value);
    m_previousSet = Value->OnSetBProtokollEvent.handler();
    Value->OnSetBProtokollEvent = [this](TCapi20Handler *Sender, CapiBProtocolType &ProtokollParam) {
        if (DoSetBProtokoll(ProtokollParam) == -1 && m_previousSet)
            m_previousSet(Sender, ProtokollParam);
    };
    m_previousGet = Value->OnGetBProtokollEvent.handler();
    Value->OnGetBProtokollEvent = [this](TCapi20Handler *Sender, const CapiParameterType &NCPI) {
        if (DoGetBProtokoll(NCPI) == -1 && m_previousGet)
            m_previousGet(Sender, NCPI);
    };
}

int TCapiProtokoll::DoSetBProtokoll(CapiBProtocolType &)
{
    return -1;
}

int TCapiProtokoll::DoGetBProtokoll(const CapiParameterType &)
{
    return -1;
}
