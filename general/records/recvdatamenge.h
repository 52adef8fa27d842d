// TRecvDataMenge: a record set bound to one fixed-width record buffer. Each field has a buffer descriptor
// (present, place, length); the record set moves values between the buffer and the fields in several modes,
// always through the fields' storage codes. It also carries the record's four-letter receive codes and its
// two-letter posting area. Btrieve files and received messages derive from it.
//
// Moving modes. Get (buffer -> fields): 0 the fields with an active filter, 1 all fields, 2 the segments of
// the current key, 3 the fields of the selection. Put (fields -> buffer): 0 all fields, 1 the fields whose
// value differs from the last value. A descriptor with present = 0 keeps its field out of the bulk moves
// (a variant part that the definition moves itself). A field whose bytes do not decode ends with its empty
// value; the decoding error stays in the error state.
//
// The record-class registry: every record definition enters its class (name and factory) with its receive
// codes at program start, explicitly and in a fixed order (no static initialisers); the first registration
// of a class name stays. Names compare without regard to case. Foreign-key links create parent and child
// instances through the classes' factories.
#pragma once

#include "general/records/datamenge.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

// The place of a field in the record buffer, or of a key segment in a key buffer.
struct TBufferDescriptor
{
    std::uint8_t present = 0;        // 0: the record model leaves it alone
    std::uint8_t *address = nullptr; // inside the buffer; the definition owns the memory
    std::int32_t length = 0;
};

class TRecvDataMenge : public TDataMenge
{
public:
    explicit TRecvDataMenge(QObject *owner = nullptr);
    ~TRecvDataMenge() override;

    QString ClassName() const override { return QStringLiteral("TRecvDataMenge"); }

    // Mode 3: DatenfeldGet for each field of the selection; other modes: DoDatenFeldGet for every field
    // whose descriptor is present, in list order.
    virtual void DoDatenFelderGet(std::uint8_t mode);
    // DoDatenFeldPut for every field whose descriptor is present, in list order.
    virtual void DoDatenFelderPut(std::uint8_t mode);
    // Hooks around the moves; a Vor... hook answering false skips the move.
    virtual bool VorDatenFelderPut(std::uint8_t mode) { return true; }
    virtual void NachDatenFelderPut(std::uint8_t mode) {}
    virtual bool VorDatenFelderGet(std::uint8_t mode) { return true; }
    virtual void NachDatenFelderGet(std::uint8_t mode) {}
    // The save stack of field values (current values only), implemented by every definition: SatzPush
    // saves the fields on top, SatzPop gives the top record back into the fields and drops it, SatzTop gives
    // it back and keeps it, SatzStackClear empties the stack.
    virtual void SatzPop() = 0;
    virtual void SatzPush() = 0;
    virtual void SatzTop() = 0;
    virtual void SatzStackClear() = 0;

    // The Vor hook, the move and the Nach hook.
    void DatenfelderGet(std::uint8_t mode);
    void DatenfelderPut(std::uint8_t mode);
    // Reads one field (mode 1) when its descriptor is present.
    void DatenfeldGet(TDatenFeld *field);
    // Decodes one field: in mode 0 only with an active filter, in mode 2 only as a segment of the current
    // key; a field that reports undecodable bytes gets its empty value.
    void DoDatenFeldGet(TDatenFeld *field, std::uint8_t mode, int length, const std::uint8_t *address);
    // Encodes one field; in mode 1 only when its value changed.
    void DoDatenFeldPut(TDatenFeld *field, std::uint8_t mode, int length, std::uint8_t *address);

    // The code at the current code index, at most 4 characters; an index outside the list raises.
    QString GetRecvKennung();
    // The receive codes from comma text ("LAND", "LAND,WAEH"; empty for none).
    void SetRecvKennungen(const QString &commaText);

    // Binding, filled by the definition.
    std::uint8_t *SatzPuffer = nullptr;        // record buffer, owned by the definition
    std::uint16_t SatzLaenge = 0;              // record length
    std::vector<TBufferDescriptor> FeldPuffer; // one per field, in field-list order
    std::vector<TDatenFeld *> Selection;       // the fields that get mode 3 decodes
    QStringList RecvKennungen;                 // receive codes
    std::int32_t RecvKennungIndex = 0;         // index of the code GetRecvKennung answers
    QString BuchungsBereich;                   // posting area: "BU", "DE" or empty
};

// A class reference: the class name and how to make an instance with an owner. A reference to a derived
// class converts to one of its base.
template <class Base> struct TClassRef
{
    QString Name;
    std::function<Base *(QObject *owner)> Create;

    TClassRef() = default;
    TClassRef(QString name, std::function<Base *(QObject *owner)> create)
        : Name(std::move(name)), Create(std::move(create))
    {
    }
    template <class Derived>
    requires(std::derived_from<Derived, Base> && !std::same_as<Derived, Base>)
        TClassRef(const TClassRef<Derived> &other)
        : Name(other.Name), Create(other.Create)
    {
    }
};

// The reference of class T, whose constructor takes the owner.
template <class T> TClassRef<T> classRef(const QString &name)
{
    return {name, [](QObject *owner) { return new T(owner); }};
}

using TRecvClass = TClassRef<TRecvDataMenge>;

// An entry of the record-class registry.
struct TRecvInformation
{
    QString Kennungen; // the receive code text given at registration
    TRecvClass Klasse;
};

// The program's table of record classes, keyed by class name without regard to case.
class TRecvClassTable
{
public:
    // Adds the class unless its name is present (the first registration stays). False when ignored.
    bool Register(const QString &kennungen, const TRecvClass &klasse);
    // Removes the entry of the class name when there is one.
    void Unregister(const QString &className);
    // The entry, nullptr when the name is not registered.
    const TRecvInformation *Find(const QString &className) const;
    // A new instance of the registered class (the owner, when given, frees it); nullptr when unknown.
    TRecvDataMenge *CreateInstance(const QString &className, QObject *owner = nullptr) const;
    int Count() const { return int(m_entries.size()); }
    void Clear() { m_entries.clear(); }

private:
    QHash<QString, TRecvInformation> m_entries; // upper-cased class name -> entry
};

// The one table (made on first use; it holds nothing until the definitions register).
TRecvClassTable &RecvClasses();

void RegisterRecvClass(const QString &kennungen, const TRecvClass &klasse);
void UnregisterRecvClass(const TRecvClass &klasse);
// File and message definitions register through these; they forward to the two above.
void RegisterBtrFileClass(const QString &kennungen, const TRecvClass &klasse);
void UnregisterBtrFileClass(const TRecvClass &klasse);
void RegisterRecvMsgClass(const QString &kennungen, const TRecvClass &klasse);
void UnregisterRecvMsgClass(const TRecvClass &klasse);
