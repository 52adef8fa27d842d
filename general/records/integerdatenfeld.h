// The integer families of the record model: TIntegerDatenFeld (signed 32-bit) and TInt64DatenFeld
// (signed 64-bit), each with its key-segment variant. Both show as QOR_Integer, the 64-bit family too.
// One template (GanzzahlDatenFeld) holds what they share; their deliberate differences stand in their
// traits (IntegerTraits, Int64Traits): the value and digit-count types, the storage codes, the sub-statuses
// of the range errors, the text of the value and of an inactive filter, and whether the key buffer's status
// goes to PutStatus. Storage codes: the 32-bit family accepts 1..10, 13 and 14; the 64-bit family 1..5 and
// 11..14; any other code raises "DTACLASS" 1005 in BinaryPut, BinaryGet and BinaryKeyPut.
//
// A new field starts with 0, raised to Min when Min is above it and lowered to Max when Max is below it;
// LetzterWert starts at 0. The filter starts inactive, the key value unset.
#pragma once

#include "general/records/wertdatenfeld.h"

#include <cstdint>
#include <optional>
#include <vector>

struct IntegerTraits
{
    using Value = std::int32_t;
    using StellenTyp = std::int8_t;
    // Sub-statuses of the range errors 664 (below Min) and 665 (above Max).
    static constexpr int BelowMinSub = 50;
    static constexpr int AboveMaxSub = 51;
    // GetStringWert: the decimal text as short as the number.
    static constexpr bool PadToStellen = false;
    // GetFilterStringMin and GetFilterStringMax answer the bound also while the filter is inactive.
    static constexpr bool BoundTextWhileInactive = true;
    // BinaryKeyPut leaves PutStatus alone.
    static constexpr bool KeyPutSetsPutStatus = false;
    // The storage codes 1..10, 13 and 14 through the field's conversion routines; nullopt for any other code.
    static std::optional<std::uint8_t> encode(TDatenFeld &field, Value value, std::uint8_t *buffer, int length);
    static std::optional<std::uint8_t> decode(TDatenFeld &field, const std::uint8_t *buffer, int length, Value &value);
};

struct Int64Traits
{
    using Value = std::int64_t;
    using StellenTyp = std::int32_t;
    static constexpr int BelowMinSub = 52;
    static constexpr int AboveMaxSub = 53;
    // GetStringWert: left-padded with blanks to Stellen characters.
    static constexpr bool PadToStellen = true;
    // GetFilterStringMin and GetFilterStringMax answer empty text while the filter is inactive.
    static constexpr bool BoundTextWhileInactive = false;
    // BinaryKeyPut stores its status in PutStatus.
    static constexpr bool KeyPutSetsPutStatus = true;
    // The storage codes 1..5 and 11..14.
    static std::optional<std::uint8_t> encode(TDatenFeld &field, Value value, std::uint8_t *buffer, int length);
    static std::optional<std::uint8_t> decode(TDatenFeld &field, const std::uint8_t *buffer, int length, Value &value);
};

template <typename Traits> class GanzzahlDatenFeld : public WertDatenFeld<typename Traits::Value>
{
public:
    using Value = typename Traits::Value;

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
    GanzzahlDatenFeld(TDataMenge *owner, const QString &name, const QString &caption, const QString &domain,
                      bool required, bool changeable, std::uint8_t storageCode, Value empty, Value byDefault,
                      typename Traits::StellenTyp digits, Value lowest, Value highest);
    // Encodes `value` by the storage code; "DTACLASS" 1005 for a code the family does not accept.
    std::uint8_t encode(Value value, std::uint8_t *buffer, int length, const char *operation);
    // BinaryKeyPut of the key variant: mode 1 FilterMin, or n bytes 0x00 without filter; mode 2 FilterMax,
    // or n bytes 0xFF; other modes `keyValue`; encoded exactly as BinaryPut encodes Wert.
    void keyPut(std::uint8_t mode, Value keyValue, std::uint8_t *buffer, int length);
};

extern template class GanzzahlDatenFeld<IntegerTraits>;
extern template class GanzzahlDatenFeld<Int64Traits>;

class TIntegerDatenFeld : public GanzzahlDatenFeld<IntegerTraits>
{
public:
    TIntegerDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                      bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, std::int32_t LeerWert,
                      std::int32_t DefaultWert, std::int8_t Stellen, std::int32_t Min, std::int32_t Max);
    QString ClassName() const override { return QStringLiteral("TIntegerDatenFeld"); }
};

class TIntegerDatenKeyFeld : public KeyDatenFeld<TIntegerDatenFeld>
{
public:
    TIntegerDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                         bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, std::int32_t LeerWert,
                         std::int32_t DefaultWert, std::int8_t Stellen, std::int32_t Min, std::int32_t Max,
                         TKeyNummern Keys, const std::vector<std::uint8_t> &Segs);
    QString ClassName() const override { return QStringLiteral("TIntegerDatenKeyFeld"); }

    // PutStatus is left alone.
    void BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length) override;
    // Copies key value, key-set flag and filter from another key field of this class.
    void KeyDatenAssign(const TIntegerDatenKeyFeld &other);
};

class TInt64DatenFeld : public GanzzahlDatenFeld<Int64Traits>
{
public:
    TInt64DatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                    bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, std::int64_t LeerWert,
                    std::int64_t DefaultWert, std::int32_t Stellen, std::int64_t Min, std::int64_t Max);
    QString ClassName() const override { return QStringLiteral("TInt64DatenFeld"); }
};

class TInt64DatenKeyFeld : public KeyDatenFeld<TInt64DatenFeld>
{
public:
    TInt64DatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                       bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, std::int64_t LeerWert,
                       std::int64_t DefaultWert, std::int32_t Stellen, std::int64_t Min, std::int64_t Max,
                       TKeyNummern Keys, const std::vector<std::uint8_t> &Segs);
    QString ClassName() const override { return QStringLiteral("TInt64DatenKeyFeld"); }

    // The status goes to PutStatus.
    void BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length) override;
};
