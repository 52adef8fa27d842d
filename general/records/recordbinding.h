// RecordBufferBinding: a record set whose typed fields are bound to one fixed-width record buffer. Each
// field has a descriptor (present, place and length in the buffer); values move between the buffer and the
// fields through the fields' storage codes. It also carries the record's receive codes and posting area
// and declares the save stack of field values. Btrieve files and received messages derive from it.
//
// Get modes: 0 fields with an active filter, 1 all, 2 segments of the current key, 3 the selection.
// Put modes: 0 all, 1 fields whose value changed since the last read. A descriptor with present 0 keeps its
// field out of the bulk moves (a variant part that the definition moves itself).
//
// This is the common base that the receive record set (TRecvDataMenge) will provide; it uses that base's
// operation names so that its users need no change when it is replaced by it.
#pragma once

#include "general/records/datamenge.h"

#include <QStringList>

#include <cstdint>
#include <vector>

// Place of a field in the record buffer or of a key segment in the key buffer.
struct TBufferDescriptor
{
    std::uint8_t present = 0; // 0: the record model leaves it alone (a variant part)
    std::uint8_t *address = nullptr;
    std::int32_t length = 0;
};

class RecordBufferBinding : public TDataMenge
{
public:
    using TDataMenge::TDataMenge;

    // The save stack of field values: push copies every field value on top, pop copies the top back and
    // drops it, top copies it back and keeps it, clear empties the stack.
    virtual void SatzPush() = 0;
    virtual void SatzPop() = 0;
    virtual void SatzTop() = 0;
    virtual void SatzStackClear() = 0;

    // The Vor hooks may skip a move by answering false; the Nach hooks run after it.
    void DatenfelderGet(std::uint8_t mode);
    void DatenfelderPut(std::uint8_t mode);
    // One field in get mode 1, when its descriptor is present.
    void DatenfeldGet(TDatenFeld *field);
    virtual void DoDatenFelderGet(std::uint8_t mode);
    virtual void DoDatenFelderPut(std::uint8_t mode);
    virtual bool VorDatenFelderGet(std::uint8_t) { return true; }
    virtual void NachDatenFelderGet(std::uint8_t) {}
    virtual bool VorDatenFelderPut(std::uint8_t) { return true; }
    virtual void NachDatenFelderPut(std::uint8_t) {}
    // A field whose bytes cannot be decoded gets its empty value.
    void DoDatenFeldGet(TDatenFeld *field, std::uint8_t mode, int length, const std::uint8_t *address);
    void DoDatenFeldPut(TDatenFeld *field, std::uint8_t mode, int length, std::uint8_t *address);
    // The receive code at the current code index (at most 4 characters); without one it fails like any
    // index outside a list.
    QString GetRecvKennung();
    // Receive codes as comma text ("LAND"; empty for none).
    void SetRecvKennungen(const QString &commaText);

    std::uint8_t *SatzPuffer = nullptr;        // record buffer, owned by the definition
    std::uint16_t SatzLaenge = 0;              // record length
    std::vector<TBufferDescriptor> FeldPuffer; // one per field, in field-list order
    std::vector<TDatenFeld *> Selection;       // fields decoded by get mode 3
    QStringList RecvKennungen;                 // receive codes ("LAND")
    int RecvKennungIndex = 0;
    QString BuchungsBereich; // posting area: "BU", "DE" or empty
};
