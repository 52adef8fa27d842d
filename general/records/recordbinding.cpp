// Moving field values between the record buffer and the fields.
#include "general/records/recordbinding.h"

#include "general/records/datenfeld.h"

void RecordBufferBinding::DatenfelderGet(std::uint8_t mode)
{
    withContext("TRecvDataMenge.DatenfelderGet", [&] {
        if (!VorDatenFelderGet(mode))
            return;
        DoDatenFelderGet(mode);
        NachDatenFelderGet(mode);
    });
}

void RecordBufferBinding::DatenfelderPut(std::uint8_t mode)
{
    withContext("TRecvDataMenge.DatenfelderPut", [&] {
        if (!VorDatenFelderPut(mode))
            return;
        DoDatenFelderPut(mode);
        NachDatenFelderPut(mode);
    });
}

void RecordBufferBinding::DoDatenFelderGet(std::uint8_t mode)
{
    if (mode == 3) {
        for (TDatenFeld *field : Selection)
            DatenfeldGet(field);
        return;
    }
    for (int i = 0; i < Felder()->GetCount() && std::size_t(i) < FeldPuffer.size(); ++i) {
        const TBufferDescriptor &d = FeldPuffer[std::size_t(i)];
        if (d.present)
            DoDatenFeldGet(Felder()->GetItem(i), mode, d.length, d.address);
    }
}

void RecordBufferBinding::DoDatenFelderPut(std::uint8_t mode)
{
    for (int i = 0; i < Felder()->GetCount() && std::size_t(i) < FeldPuffer.size(); ++i) {
        const TBufferDescriptor &d = FeldPuffer[std::size_t(i)];
        if (d.present)
            DoDatenFeldPut(Felder()->GetItem(i), mode, d.length, d.address);
    }
}

void RecordBufferBinding::DatenfeldGet(TDatenFeld *field)
{
    const int index = Felder()->IndexOf(field);
    if (index < 0 || std::size_t(index) >= FeldPuffer.size())
        return;
    const TBufferDescriptor &d = FeldPuffer[std::size_t(index)];
    if (d.present)
        DoDatenFeldGet(field, 1, d.length, d.address);
}

void RecordBufferBinding::DoDatenFeldGet(TDatenFeld *field, std::uint8_t mode, int length, const std::uint8_t *address)
{
    if (mode == 0 && !field->FilterAktiv())
        return;
    if (mode == 2 && (KeyNr < 0 || KeyNr > 31 || field->GetKeySeg(KeyNr) < 0))
        return;
    field->BinaryGet(address, length);
    if (field->GetStatus != TDatenFeld::StatusOk)
        field->WertLeeren();
}

void RecordBufferBinding::DoDatenFeldPut(TDatenFeld *field, std::uint8_t mode, int length, std::uint8_t *address)
{
    if (mode == 1 && !field->WertGeaendert())
        return;
    field->BinaryPut(address, length);
}

QString RecordBufferBinding::GetRecvKennung()
{
    return withContext("TRecvDataMenge.GetRecvKennung", [&] {
        if (RecvKennungIndex < 0 || RecvKennungIndex >= RecvKennungen.size())
            throw Exception(QStringLiteral("List index out of bounds (%1)").arg(RecvKennungIndex));
        return RecvKennungen.at(RecvKennungIndex).left(4);
    });
}

void RecordBufferBinding::SetRecvKennungen(const QString &commaText)
{
    RecvKennungen = commaText.isEmpty() ? QStringList() : commaText.split(u',');
}
