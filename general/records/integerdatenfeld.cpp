// The integer and 64-bit integer fields and their key-segment variants.
#include "general/records/integerdatenfeld.h"

#include "general/foundation/texthelpers.h"
#include "general/records/datenfeld_p.h"
#include "general/records/rangefilter_p.h"

#include <utility>

namespace {

// The text as an integer of the family's width (TryStrToInt and TryStrToInt64).
template <typename Value> bool toInt(const QString &s, Value &v)
{
    qint64 i = 0;
    if (!TryStrToInt64(s, i) || !std::in_range<Value>(i))
        return false;
    v = Value(i);
    return true;
}

template <typename Traits> const FixedWidthCode<typename Traits::Value> *fixedWidthCode(std::uint8_t code)
{
    for (const auto &fixed : Traits::Fixed) {
        if (fixed.code == code)
            return &fixed;
    }
    return nullptr;
}

} // namespace

// ---- the field -------------------------------------------------------------------------------------

// The parameters have the names of the declaration's only there: here they would hide the members.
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
    records::setFilterBoundText(*this, s, &GanzzahlDatenFeld::SetFilterMin, toInt<Value>);
}

template <typename Traits> void GanzzahlDatenFeld<Traits>::SetFilterStringMax(const QString &s)
{
    records::setFilterBoundText(*this, s, &GanzzahlDatenFeld::SetFilterMax, toInt<Value>);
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
    const std::uint8_t code = this->SpeicherArt;
    if (const int signType = storage::signTypeOf(code); signType >= 0)
        return (this->*Traits::ToArrchar)(value, buffer, length, signType);
    if (code == dsaComp3 || code == dsaComp3Signed)
        return (this->*Traits::ToComp3)(value, buffer, length, code == dsaComp3Signed);
    if (const auto *fixed = fixedWidthCode<Traits>(code))
        return (this->*fixed->encode)(value, buffer, length);
    this->programmerError(operation, 1005);
}

template <typename Traits> void GanzzahlDatenFeld<Traits>::BinaryPut(std::uint8_t *buffer, int length)
{
    this->guarded("BinaryPut", [&] { this->PutStatus = encode(this->Wert, buffer, length, "BinaryPut"); });
}

template <typename Traits> void GanzzahlDatenFeld<Traits>::BinaryGet(const std::uint8_t *buffer, int length)
{
    this->guarded("BinaryGet", [&] {
        const std::uint8_t code = this->SpeicherArt;
        Value &value = this->Wert;
        if (const int signType = storage::signTypeOf(code); signType >= 0)
            this->GetStatus = (this->*Traits::FromArrchar)(buffer, length, signType, value);
        else if (code == dsaComp3 || code == dsaComp3Signed)
            this->GetStatus = (this->*Traits::FromComp3)(buffer, length, code == dsaComp3Signed, value);
        else if (const auto *fixed = fixedWidthCode<Traits>(code))
            this->GetStatus = (this->*fixed->decode)(buffer, length, value);
        else
            this->programmerError("BinaryGet", 1005);
    });
}

// ---- the key variant -------------------------------------------------------------------------------

template <typename Traits>
GanzzahlDatenKeyFeld<Traits>::GanzzahlDatenKeyFeld(TDataMenge *owner, const QString &name, const QString &caption,
                                                   const QString &domain, bool required, bool changeable,
                                                   std::uint8_t storageCode, Value empty, Value byDefault,
                                                   typename Traits::StellenTyp digits, Value lowest, Value highest,
                                                   TKeyNummern keys, const std::vector<std::uint8_t> &segments)
    : KeyDatenFeld<GanzzahlDatenFeld<Traits>>(owner, name, caption, domain, required, changeable, storageCode, empty,
                                              byDefault, digits, lowest, highest)
{
    this->SetKeySegs(keys, segments);
}

template <typename Traits>
void GanzzahlDatenKeyFeld<Traits>::BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length)
{
    this->guarded("BinaryKeyPut", [&] {
        if (records::fillOpenKeyBound(mode, this->FilterGesetzt, buffer, length))
            return;
        const Value &value = records::keyBound(mode, this->FilterMin, this->FilterMax, this->KeyWert);
        [[maybe_unused]] const std::uint8_t status = this->encode(value, buffer, length, "BinaryKeyPut");
        if constexpr (Traits::KeyPutSetsPutStatus)
            this->PutStatus = status;
    });
}

template <typename Traits>
void GanzzahlDatenKeyFeld<Traits>::KeyDatenAssign(const GanzzahlDatenKeyFeld &other) requires Traits::HasKeyDatenAssign
{
    this->KeyWert = other.KeyWert;
    this->KeyGesetzt = other.KeyGesetzt;
    this->FilterGesetzt = other.FilterGesetzt;
    this->FilterMin = other.FilterMin;
    this->FilterMax = other.FilterMax;
}

template class GanzzahlDatenFeld<IntegerTraits>;
template class GanzzahlDatenFeld<Int64Traits>;
template class GanzzahlDatenKeyFeld<IntegerTraits>;
template class GanzzahlDatenKeyFeld<Int64Traits>;
