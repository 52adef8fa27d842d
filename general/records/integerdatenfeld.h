// The integer families of the record model: TIntegerDatenFeld (signed 32-bit) and TInt64DatenFeld
// (signed 64-bit), each with its key-segment variant. Both show as QOR_Integer, the 64-bit family too.
// One template (GanzzahlDatenFeld, GanzzahlDatenKeyFeld) is both; their deliberate differences stand in
// their traits (IntegerTraits, Int64Traits): the value and digit-count types, the storage codes, the
// sub-statuses of the range errors, the text of the value and of an inactive filter, whether the key
// buffer's status goes to PutStatus and whether the key variant copies key data. Storage codes: the
// 32-bit family accepts 1..10, 13 and 14; the 64-bit family 1..5 and 11..14; any other code raises
// "DTACLASS" 1005 in BinaryPut, BinaryGet and BinaryKeyPut.
//
// A new field starts with 0, raised to Min when Min is above it and lowered to Max when Max is below it;
// LetzterWert starts at 0. The filter starts inactive, the key value unset.
#pragma once

#include "general/records/wertdatenfeld.h"

#include <cstdint>
#include <vector>

// A fixed-width integer code of a family, with the field's routines that write and read it.
template <typename Value> struct FixedWidthCode
{
    std::uint8_t code;
    std::uint8_t (TDatenFeld::*encode)(Value value, std::uint8_t *buffer, int n);
    std::uint8_t (TDatenFeld::*decode)(const std::uint8_t *buffer, int n, Value &value);
};

struct IntegerTraits
{
    using Value = std::int32_t;
    using StellenTyp = std::int8_t;
    static constexpr const char *Name = "TIntegerDatenFeld";
    static constexpr const char *KeyName = "TIntegerDatenKeyFeld";
    // Digit text (codes 1..5) and packed decimal (13, 14).
    static constexpr auto ToArrchar = &TDatenFeld::IntegerToArrchar;
    static constexpr auto FromArrchar = &TDatenFeld::ArrcharToInteger;
    static constexpr auto ToComp3 = &TDatenFeld::IntegerToComp3;
    static constexpr auto FromComp3 = &TDatenFeld::Comp3ToInteger;
    // The fixed-width codes: a byte, 16 and 32 bits.
    static constexpr FixedWidthCode<Value> Fixed[] = {
        {dsaByte, &TDatenFeld::IntegerToByte, &TDatenFeld::ByteToInteger},
        {dsaSmallint, &TDatenFeld::IntegerToSmallint, &TDatenFeld::SmallintToInteger},
        {dsaSmallComp4, &TDatenFeld::IntegerToSmallComp4, &TDatenFeld::SmallComp4ToInteger},
        {dsaLongint, &TDatenFeld::IntegerToLongint, &TDatenFeld::LongintToInteger},
        {dsaLongComp4, &TDatenFeld::IntegerToLongComp4, &TDatenFeld::LongComp4ToInteger},
    };
    // Sub-statuses of the range errors 664 (below Min) and 665 (above Max).
    static constexpr int BelowMinSub = 50;
    static constexpr int AboveMaxSub = 51;
    // GetStringWert: the decimal text as short as the number.
    static constexpr bool PadToStellen = false;
    // GetFilterStringMin and GetFilterStringMax answer the bound also while the filter is inactive.
    static constexpr bool BoundTextWhileInactive = true;
    // BinaryKeyPut leaves PutStatus alone.
    static constexpr bool KeyPutSetsPutStatus = false;
    // The key variant has KeyDatenAssign.
    static constexpr bool HasKeyDatenAssign = true;
};

struct Int64Traits
{
    using Value = std::int64_t;
    using StellenTyp = std::int32_t;
    static constexpr const char *Name = "TInt64DatenFeld";
    static constexpr const char *KeyName = "TInt64DatenKeyFeld";
    static constexpr auto ToArrchar = &TDatenFeld::Int64ToArrchar;
    static constexpr auto FromArrchar = &TDatenFeld::ArrcharToInt64;
    static constexpr auto ToComp3 = &TDatenFeld::Int64ToComp3;
    static constexpr auto FromComp3 = &TDatenFeld::Comp3ToInt64;
    // The fixed-width codes: 64 bits.
    static constexpr FixedWidthCode<Value> Fixed[] = {
        {dsaInteger64, &TDatenFeld::Int64ToInteger64, &TDatenFeld::Integer64ToInt64},
        {dsaInt64Comp4, &TDatenFeld::Int64ToInt64Comp4t, &TDatenFeld::Int64Comp4ToInt64},
    };
    static constexpr int BelowMinSub = 52;
    static constexpr int AboveMaxSub = 53;
    // GetStringWert: left-padded with blanks to Stellen characters.
    static constexpr bool PadToStellen = true;
    // GetFilterStringMin and GetFilterStringMax answer empty text while the filter is inactive.
    static constexpr bool BoundTextWhileInactive = false;
    // BinaryKeyPut stores its status in PutStatus.
    static constexpr bool KeyPutSetsPutStatus = true;
    static constexpr bool HasKeyDatenAssign = false;
};

template <typename Traits> class GanzzahlDatenFeld : public WertDatenFeld<typename Traits::Value>
{
public:
    using Value = typename Traits::Value;

    GanzzahlDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                      bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, Value LeerWert, Value DefaultWert,
                      typename Traits::StellenTyp Stellen, Value Min, Value Max);
    QString ClassName() const override { return QString::fromLatin1(Traits::Name); }

    std::int64_t GetInt64Wert() override { return this->Wert; }
    // Outside the 32-bit range: "DTACLASS" 657 (caption).
    std::int32_t GetIntegerWert() override;
    QString GetStringWert() override;
    // Outside the family's range: "DTACLASS" 657 (caption), the value unchanged.
    void SetInt64Wert(std::int64_t v) override;
    void SetIntegerWert(std::int32_t v) override { this->Wert = v; }
    // Text that is no integer gives 0.
    void SetStringWert(const QString &s) override;
    // The bound's text when the filter is active and admits one value, else empty.
    QString GetFilterString() override;
    QString GetFilterStringMin() override;
    QString GetFilterStringMax() override;
    void SetFilterString(const QString &s) override;
    // Text that is no integer clears the filter.
    void SetFilterStringMin(const QString &s) override;
    void SetFilterStringMax(const QString &s) override;
    bool FilterAktiv() override { return FilterGesetzt; }
    // Does not look at FilterGesetzt: callers ask only fields whose filter is active.
    TFilterValidateResult FilterValidate() override;
    bool Validate(std::uint8_t mode) override;
    void FilterClear() override;
    void BinaryPut(std::uint8_t *buffer, int length) override;
    void BinaryGet(const std::uint8_t *buffer, int length) override;

    // FilterMin becomes v; FilterMax follows when the filter was inactive or lies below v. Filter active.
    void SetFilterMin(Value v);
    // FilterMax becomes v; FilterMin follows when the filter was inactive or lies above v. Filter active.
    void SetFilterMax(Value v);

    typename Traits::StellenTyp Stellen; // digits, for display and input
    Value Min;
    Value Max;
    Value FilterMin = 0;
    Value FilterMax = 0;
    bool FilterGesetzt = false;

protected:
    // Encodes `value` by the storage code; "DTACLASS" 1005 for a code the family does not accept.
    std::uint8_t encode(Value value, std::uint8_t *buffer, int length, const char *operation);
};

template <typename Traits> class GanzzahlDatenKeyFeld : public KeyDatenFeld<GanzzahlDatenFeld<Traits>>
{
public:
    using Value = typename Traits::Value;

    GanzzahlDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                         bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, Value LeerWert, Value DefaultWert,
                         typename Traits::StellenTyp Stellen, Value Min, Value Max, TKeyNummern Keys,
                         const std::vector<std::uint8_t> &Segs);
    QString ClassName() const override { return QString::fromLatin1(Traits::KeyName); }

    // Mode 1: FilterMin, or n bytes 0x00 without filter; mode 2: FilterMax, or n bytes 0xFF; other modes
    // KeyWert; encoded exactly as BinaryPut encodes Wert.
    void BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length) override;
    // Copies key value, key-set flag and filter from another key field of this class.
    void KeyDatenAssign(const GanzzahlDatenKeyFeld &other) requires Traits::HasKeyDatenAssign;
};

extern template class GanzzahlDatenFeld<IntegerTraits>;
extern template class GanzzahlDatenFeld<Int64Traits>;
extern template class GanzzahlDatenKeyFeld<IntegerTraits>;
extern template class GanzzahlDatenKeyFeld<Int64Traits>;

using TIntegerDatenFeld = GanzzahlDatenFeld<IntegerTraits>;
using TIntegerDatenKeyFeld = GanzzahlDatenKeyFeld<IntegerTraits>;
using TInt64DatenFeld = GanzzahlDatenFeld<Int64Traits>;
using TInt64DatenKeyFeld = GanzzahlDatenKeyFeld<Int64Traits>;
