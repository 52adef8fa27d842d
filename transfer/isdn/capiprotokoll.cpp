// TCapiProtokoll: the two hooks and their chaining.
#include "transfer/isdn/capiprotokoll.h"

TCapiProtokoll::TCapiProtokoll(QObject *Owner) : QObject(Owner) {}

// The hooks go with m_hooks: the handlers call no more into the protocol.
TCapiProtokoll::~TCapiProtokoll() = default;

TVersionStr TCapiProtokoll::GetVersion() const
{
    return QStringLiteral("2.10");
}

// m_handler always follows Value, null included. Hooks, however, are only ever added: a handler
// already in m_hooks is not hooked twice, and earlier handlers keep theirs.
void TCapiProtokoll::SetHandler(TCapi20Handler *Value)
{
    m_handler = Value;
    if (!Value)
        return;
    for (const Hooks &hooks : m_hooks) {
        if (hooks.handler == Value)
            return; // hooked there already
    }
    Hooks hooks{Value, {}, {}};
    hooks.set = Value->OnSetBProtokollEvent.hook(
        [this](const auto &previous, TCapi20Handler *Sender, CapiBProtocolType &ProtokollParam) {
            // -1 from the Do method means not taken. The handler that stood there before then gets
            // the call, if there was one.
            if (DoSetBProtokoll(ProtokollParam) == -1 && previous)
                previous(Sender, ProtokollParam);
        });
    hooks.get = Value->OnGetBProtokollEvent.hook(
        [this](const auto &previous, TCapi20Handler *Sender, const CapiParameterType &NCPI) {
            if (DoGetBProtokoll(NCPI) == -1 && previous)
                previous(Sender, NCPI);
        });
    // Moved in, since the hooks cannot be copied.
    m_hooks.push_back(std::move(hooks));
}

int TCapiProtokoll::DoSetBProtokoll(CapiBProtocolType &)
{
    return -1;
}

int TCapiProtokoll::DoGetBProtokoll(const CapiParameterType &)
{
    return -1;
}
