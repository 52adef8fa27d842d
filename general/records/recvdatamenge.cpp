// The receive record set (binding of fields to a record buffer) and the record-class registry.
#include "general/records/recvdatamenge.h"

#include "general/foundation/exception.h"
#include "general/foundation/format.h"

// ---- TRecvDataMenge -------------------------------------------------------------------------------

TRecvDataMenge::TRecvDataMenge(QObject *owner) : TDataMenge(owner) {}

TRecvDataMenge::~TRecvDataMenge()
{
    withContextNoRaise("TRecvDataMenge.Destroy", [&] { FeldPuffer.clear(); });
    withContextNoRaise("TRecvDataMenge.Destroy", [&] { Selection.clear(); });
    withContextNoRaise("TRecvDataMenge.Destroy", [&] { RecvKennungen.clear(); });
}

void TRecvDataMenge::DatenfelderGet(std::uint8_t mode)
{
    withContext("TRecvDataMenge.DatenfelderGet", [&] {
        if (!VorDatenFelderGet(mode))
            return;
        DoDatenFelderGet(mode);
        NachDatenFelderGet(mode);
    });
}

void TRecvDataMenge::DatenfelderPut(std::uint8_t mode)
{
    withContext("TRecvDataMenge.DatenfelderPut", [&] {
        if (!VorDatenFelderPut(mode))
            return;
        DoDatenFelderPut(mode);
        NachDatenFelderPut(mode);
    });
}

void TRecvDataMenge::DoDatenFelderGet(std::uint8_t mode)
{
    if (mode == 3) {
        for (TDatenFeld *field : Selection)
            DatenfeldGet(field);
        return;
    }
    const int count = std::min(Felder()->GetCount(), int(FeldPuffer.size()));
    for (int i = 0; i < count; ++i) {
        const TBufferDescriptor &d = FeldPuffer[std::size_t(i)];
        if (d.present)
            DoDatenFeldGet(Felder()->GetItem(i), mode, d.length, d.address);
    }
}

void TRecvDataMenge::DoDatenFelderPut(std::uint8_t mode)
{
    const int count = std::min(Felder()->GetCount(), int(FeldPuffer.size()));
    for (int i = 0; i < count; ++i) {
        const TBufferDescriptor &d = FeldPuffer[std::size_t(i)];
        if (d.present)
            DoDatenFeldPut(Felder()->GetItem(i), mode, d.length, d.address);
    }
}

void TRecvDataMenge::DatenfeldGet(TDatenFeld *field)
{
    const int index = Felder()->IndexOf(field);
    if (index < 0 || std::size_t(index) >= FeldPuffer.size())
        return;
    const TBufferDescriptor &d = FeldPuffer[std::size_t(index)];
    if (d.present)
        DoDatenFeldGet(field, 1, d.length, d.address);
}

void TRecvDataMenge::DoDatenFeldGet(TDatenFeld *field, std::uint8_t mode, int length, const std::uint8_t *address)
{
    if (mode == 0 && !field->FilterAktiv())
        return;
    if (mode == 2 && (KeyNr < 0 || KeyNr > 31 || !(field->KeyNummern & (TKeyNummern(1) << KeyNr))))
        return;
    field->BinaryGet(address, length);
    if (field->GetStatus != TDatenFeld::StatusOk)
        field->WertLeeren();
}

void TRecvDataMenge::DoDatenFeldPut(TDatenFeld *field, std::uint8_t mode, int length, std::uint8_t *address)
{
    if (mode == 1 && !field->WertGeaendert())
        return;
    field->BinaryPut(address, length);
}

QString TRecvDataMenge::GetRecvKennung()
{
    return withContext("TRecvDataMenge.GetRecvKennung", [&] {
        if (RecvKennungIndex < 0 || RecvKennungIndex >= RecvKennungen.size())
            throw Exception(QStringLiteral("List index out of bounds (%1)").arg(RecvKennungIndex));
        return RecvKennungen.at(RecvKennungIndex).left(4);
    });
}

void TRecvDataMenge::SetRecvKennungen(const QString &commaText)
{
    RecvKennungen = CommaTextItems(commaText);
}

// ---- registry -------------------------------------------------------------------------------------

bool TRecvClassTable::Register(const QString &kennungen, const TRecvClass &klasse)
{
    const QString key = klasse.Name.toUpper();
    if (m_entries.contains(key))
        return false;
    m_entries.insert(key, TRecvInformation{kennungen, klasse});
    return true;
}

void TRecvClassTable::Unregister(const QString &className)
{
    m_entries.remove(className.toUpper());
}

const TRecvInformation *TRecvClassTable::Find(const QString &className) const
{
    const auto it = m_entries.constFind(className.toUpper());
    return it == m_entries.cend() ? nullptr : &it.value();
}

TRecvDataMenge *TRecvClassTable::CreateInstance(const QString &className, QObject *owner) const
{
    const TRecvInformation *info = Find(className);
    return info && info->Klasse.Create ? info->Klasse.Create(owner) : nullptr;
}

TRecvClassTable &RecvClasses()
{
    static TRecvClassTable table;
    return table;
}

void RegisterRecvClass(const QString &kennungen, const TRecvClass &klasse)
{
    RecvClasses().Register(kennungen, klasse);
}

void UnregisterRecvClass(const TRecvClass &klasse)
{
    RecvClasses().Unregister(klasse.Name);
}

void RegisterBtrFileClass(const QString &kennungen, const TRecvClass &klasse)
{
    RegisterRecvClass(kennungen, klasse);
}
void UnregisterBtrFileClass(const TRecvClass &klasse)
{
    UnregisterRecvClass(klasse);
}
void RegisterRecvMsgClass(const QString &kennungen, const TRecvClass &klasse)
{
    RegisterRecvClass(kennungen, klasse);
}
void UnregisterRecvMsgClass(const TRecvClass &klasse)
{
    UnregisterRecvClass(klasse);
}
