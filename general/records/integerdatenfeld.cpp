// The integer and 64-bit integer fields and their key-segment variants.
#include "general/records/integerdatenfeld.h"

#include "general/foundation/texthelpers.h"
#include "general/records/datenfeld_p.h"
#include "general/records/rangefilter_p.h"

#include <utility>

namespace {

bool toInt(const QString &s, std::int32_t &v)
{
    int i = 0;
    if (!TryStrToInt(s, i))
        return false;
    v = i;
    return true;
}

bool toInt(const QString &s, std::int64_t &v)
{
    qint64 i = 0;
    if (!TryStrToInt64(s, i))
        return false;
    v = i;
    return true;
}

} // namespace

// ---- what sets the families apart ------------------------------------------------------------------

std::optional<std::uint8_t> IntegerTraits::encode(TDatenFeld &field, Value value, std::uint8_t *buffer, int length)
{
    switch (field.SpeicherArt) {
    case dsaArrchar:
    case dsaArrcharVorzeichenLinks:
    case dsaArrcharVorzeichenRechts:
    case dsaArrcharMitVorzeichenLinks:
    case dsaArrcharMitVorzeichenRechts:
        return field.IntegerToArrchar(value, buffer, length, storage::signTypeOf(field.SpeicherArt));
    case dsaByte:
        return field.IntegerToByte(value, buffer, length);
    case dsaSmallint:
        return field.IntegerToSmallint(value, buffer, length);
    case dsaSmallComp4:
        return field.IntegerToSmallComp4(value, buffer, length);
    case dsaLongint:
        return field.IntegerToLongint(value, buffer, length);
    case dsaLongComp4:
        return field.IntegerToLongComp4(value, buffer, length);
    case dsaComp3:
        return field.IntegerToComp3(value, buffer, length, false);
    case dsaComp3Signed:
        return field.IntegerToComp3(value, buffer, length, true);
    default:
        return std::nullopt;
    }
}

std::optional<std::uint8_t> IntegerTraits::decode(TDatenFeld &field, const std::uint8_t *buffer, int length,
                                                  Value &value)
{
    switch (field.SpeicherArt) {
    case dsaArrchar:
    case dsaArrcharVorzeichenLinks:
    case dsaArrcharVorzeichenRechts:
    case dsaArrcharMitVorzeichenLinks:
    case dsaArrcharMitVorzeichenRechts:
        return field.ArrcharToInteger(buffer, length, storage::signTypeOf(field.SpeicherArt), value);
    case dsaByte:
        return field.ByteToInteger(buffer, length, value);
    case dsaSmallint:
        return field.SmallintToInteger(buffer, length, value);
    case dsaSmallComp4:
        return field.SmallComp4ToInteger(buffer, length, value);
    case dsaLongint:
        return field.LongintToInteger(buffer, length, value);
    case dsaLongComp4:
        return field.LongComp4ToInteger(buffer, length, value);
    case dsaComp3:
        return field.Comp3ToInteger(buffer, length, false, value);
    case dsaComp3Signed:
        return field.Comp3ToInteger(buffer, length, true, value);
    default:
        return std::nullopt;
    }
}

std::optional<std::uint8_t> Int64Traits::encode(TDatenFeld &field, Value value, std::uint8_t *buffer, int length)
{
    switch (field.SpeicherArt) {
    case dsaArrchar:
    case dsaArrcharVorzeichenLinks:
    case dsaArrcharVorzeichenRechts:
    case dsaArrcharMitVorzeichenLinks:
    case dsaArrcharMitVorzeichenRechts:
        return field.Int64ToArrchar(value, buffer, length, storage::signTypeOf(field.SpeicherArt));
    case dsaInteger64:
        return field.Int64ToInteger64(value, buffer, length);
    case dsaInt64Comp4:
        return field.Int64ToInt64Comp4t(value, buffer, length);
    case dsaComp3:
        return field.Int64ToComp3(value, buffer, length, false);
    case dsaComp3Signed:
        return field.Int64ToComp3(value, buffer, length, true);
    default:
        return std::nullopt;
    }
}

std::optional<std::uint8_t> Int64Traits::decode(TDatenFeld &field, const std::uint8_t *buffer, int length, Value &value)
{
    switch (field.SpeicherArt) {
    case dsaArrchar:
    case dsaArrcharVorzeichenLinks:
    case dsaArrcharVorzeichenRechts:
    case dsaArrcharMitVorzeichenLinks:
    case dsaArrcharMitVorzeichenRechts:
        return field.ArrcharToInt64(buffer, length, storage::signTypeOf(field.SpeicherArt), value);
    case dsaInteger64:
        return field.Integer64ToInt64(buffer, length, value);
    case dsaInt64Comp4:
        return field.Int64Comp4ToInt64(buffer, length, value);
    case dsaComp3:
        return field.Comp3ToInt64(buffer, length, false, value);
    case dsaComp3Signed:
        return field.Comp3ToInt64(buffer, length, true, value);
    default:
        return std::nullopt;
    }
}

// ---- what they share -------------------------------------------------------------------------------

template <typename Traits>
GanzzahlDatenFeld<Traits>::GanzzahlDatenFeld(TDataMenge *owner, const QString &name, const QString &caption,
                                             const QString &domain, bool required, bool changeable,
                                             std::uint8_t storageCode, Value empty, Value byDefault,
                                             typename Traits::StellenTyp digits, Value lowest, Value highest)
    : WertDatenFeld<Value>(owner, name, caption, domain, required, changeable, QOR_Integer, storageCode, empty,
                           byDefault, 0),
      Stellen(digits), Min(lowest), Max(highest)
{
    if (Min > this->Wert)
        this->Wert = Min;
    if (Max < this->Wert)
        this->Wert = Max;
}

template <typename Traits> std::int32_t GanzzahlDatenFeld<Traits>::GetIntegerWert()
{
    return this->guarded("GetIntegerWert", [&] {
        if (!std::in_range<std::int32_t>(this->Wert))
            this->programmerError("GetIntegerWert", 657);
        return std::int32_t(this->Wert);
    });
}

template <typename Traits> QString GanzzahlDatenFeld<Traits>::GetStringWert()
{
    const QString text = QString::number(this->Wert);
    if constexpr (Traits::PadToStellen) {
        // The text that FloatToStrBlank gives with no decimals, but exact for every 64-bit value: the decimal
        // formatting would turn 19 digits into an exponent, which reads back as no number.
        if (text.size() < Stellen)
            return QString(Stellen - text.size(), u' ') + text;
    }
    return text;
}

template <typename Traits> void GanzzahlDatenFeld<Traits>::SetInt64Wert(std::int64_t v)
{
    this->guarded("SetInt64Wert", [&] {
        if (!std::in_range<Value>(v))
            this->programmerError("SetInt64Wert", 657);
        this->Wert = Value(v);
    });
}

template <typename Traits> void GanzzahlDatenFeld<Traits>::SetStringWert(const QString &s)
{
    if (!toInt(s, this->Wert))
        this->Wert = 0;
}

template <typename Traits> QString GanzzahlDatenFeld<Traits>::GetFilterString()
{
    return FilterGesetzt && FilterMin == FilterMax ? QString::number(FilterMin) : QString();
}

template <typename Traits> QString GanzzahlDatenFeld<Traits>::GetFilterStringMin()
{
    return Traits::BoundTextWhileInactive || FilterGesetzt ? QString::number(FilterMin) : QString();
}

template <typename Traits> QString GanzzahlDatenFeld<Traits>::GetFilterStringMax()
{
    return Traits::BoundTextWhileInactive || FilterGesetzt ? QString::number(FilterMax) : QString();
}

// The filter for exactly this integer; text that is no integer leaves it cleared.
template <typename Traits> void GanzzahlDatenFeld<Traits>::SetFilterString(const QString &s)
{
    FilterClear();
    Value v = 0;
    if (toInt(s, v))
        SetFilterMin(v);
}

template <typename Traits> void GanzzahlDatenFeld<Traits>::SetFilterStringMin(const QString &s)
{
    records::setFilterBoundText(*this, s, &GanzzahlDatenFeld::SetFilterMin, toInt);
}

template <typename Traits> void GanzzahlDatenFeld<Traits>::SetFilterStringMax(const QString &s)
{
    records::setFilterBoundText(*this, s, &GanzzahlDatenFeld::SetFilterMax, toInt);
}

template <typename Traits> void GanzzahlDatenFeld<Traits>::SetFilterMin(Value v)
{
    records::setFilterLower(FilterMin, FilterMax, FilterGesetzt, v);
}

template <typename Traits> void GanzzahlDatenFeld<Traits>::SetFilterMax(Value v)
{
    records::setFilterUpper(FilterMin, FilterMax, FilterGesetzt, v);
}

template <typename Traits> TFilterValidateResult GanzzahlDatenFeld<Traits>::FilterValidate()
{
    return records::rangeValidate(this->Wert, FilterMin, FilterMax);
}

template <typename Traits> bool GanzzahlDatenFeld<Traits>::Validate(std::uint8_t mode)
{
    bool weiter = false;
    const bool result = this->StandardValidate(mode, weiter);
    if (!weiter)
        return result;
    bool failed = false;
    if (this->Wert < Min) {
        this->validationError(664, Traits::BelowMinSub, {QString::number(Min)});
        failed = true;
    }
    if (this->Wert > Max) {
        this->validationError(665, Traits::AboveMaxSub, {QString::number(Max)});
        failed = true;
    }
    this->storeValidation(mode, failed);
    return !failed;
}

template <typename Traits> void GanzzahlDatenFeld<Traits>::FilterClear()
{
    FilterMin = 0;
    FilterMax = 0;
    FilterGesetzt = false;
}

template <typename Traits>
std::uint8_t GanzzahlDatenFeld<Traits>::encode(Value value, std::uint8_t *buffer, int length, const char *operation)
{
    const std::optional<std::uint8_t> status = Traits::encode(*this, value, buffer, length);
    if (!status)
        this->programmerError(operation, 1005);
    return *status;
}

template <typename Traits> void GanzzahlDatenFeld<Traits>::BinaryPut(std::uint8_t *buffer, int length)
{
    this->guarded("BinaryPut", [&] { this->PutStatus = encode(this->Wert, buffer, length, "BinaryPut"); });
}

template <typename Traits> void GanzzahlDatenFeld<Traits>::BinaryGet(const std::uint8_t *buffer, int length)
{
    this->guarded("BinaryGet", [&] {
        const std::optional<std::uint8_t> status = Traits::decode(*this, buffer, length, this->Wert);
        if (!status)
            this->programmerError("BinaryGet", 1005);
        this->GetStatus = *status;
    });
}

template <typename Traits>
void GanzzahlDatenFeld<Traits>::keyPut(std::uint8_t mode, Value keyValue, std::uint8_t *buffer, int length)
{
    this->guarded("BinaryKeyPut", [&] {
        if (records::fillOpenKeyBound(mode, FilterGesetzt, buffer, length))
            return;
        [[maybe_unused]] const std::uint8_t status =
            encode(records::keyBound(mode, FilterMin, FilterMax, keyValue), buffer, length, "BinaryKeyPut");
        if constexpr (Traits::KeyPutSetsPutStatus)
            this->PutStatus = status;
    });
}

template class GanzzahlDatenFeld<IntegerTraits>;
template class GanzzahlDatenFeld<Int64Traits>;

// ---- the four classes ------------------------------------------------------------------------------

TIntegerDatenFeld::TIntegerDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                     const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                     std::int32_t LeerWert, std::int32_t DefaultWert, std::int8_t Stellen,
                                     std::int32_t Min, std::int32_t Max)
    : GanzzahlDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, SpeicherArt, LeerWert, DefaultWert,
                        Stellen, Min, Max)
{
}

TIntegerDatenKeyFeld::TIntegerDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                           const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                           std::int32_t LeerWert, std::int32_t DefaultWert, std::int8_t Stellen,
                                           std::int32_t Min, std::int32_t Max, TKeyNummern Keys,
                                           const std::vector<std::uint8_t> &Segs)
    : KeyDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, SpeicherArt, LeerWert, DefaultWert, Stellen,
                   Min, Max)
{
    SetKeySegs(Keys, Segs);
}

void TIntegerDatenKeyFeld::BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length)
{
    keyPut(mode, KeyWert, buffer, length);
}

void TIntegerDatenKeyFeld::KeyDatenAssign(const TIntegerDatenKeyFeld &other)
{
    KeyWert = other.KeyWert;
    KeyGesetzt = other.KeyGesetzt;
    FilterGesetzt = other.FilterGesetzt;
    FilterMin = other.FilterMin;
    FilterMax = other.FilterMax;
}

TInt64DatenFeld::TInt64DatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                 const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                 std::int64_t LeerWert, std::int64_t DefaultWert, std::int32_t Stellen,
                                 std::int64_t Min, std::int64_t Max)
    : GanzzahlDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, SpeicherArt, LeerWert, DefaultWert,
                        Stellen, Min, Max)
{
}

TInt64DatenKeyFeld::TInt64DatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                       const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                       std::int64_t LeerWert, std::int64_t DefaultWert, std::int32_t Stellen,
                                       std::int64_t Min, std::int64_t Max, TKeyNummern Keys,
                                       const std::vector<std::uint8_t> &Segs)
    : KeyDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, SpeicherArt, LeerWert, DefaultWert, Stellen,
                   Min, Max)
{
    SetKeySegs(Keys, Segs);
}

void TInt64DatenKeyFeld::BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length)
{
    keyPut(mode, KeyWert, buffer, length);
}
