// The integer and 64-bit integer fields and their key-segment variants.
#include "general/records/integerdatenfeld.h"

#include "general/foundation/format.h"
#include "general/foundation/texthelpers.h"
#include "general/records/datamenge.h"
#include "general/records/datenfeld_p.h"
#include "general/records/rangefilter_p.h"

#include <utility>

// The logic both families share, on their value and filter members.
namespace {

template <typename Field, typename Int> void startValue(Field &field, Int min, Int max)
{
    field.Wert = 0;
    field.LetzterWert = 0;
    if (min > field.Wert)
        field.Wert = min;
    if (max < field.Wert)
        field.Wert = max;
}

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

// SetFilterString: the filter for exactly this integer; text that is no integer leaves it cleared.
template <typename Field> void setFilterText(Field &field, const QString &s)
{
    field.FilterClear();
    decltype(field.Wert) v = 0;
    if (toInt(s, v))
        field.SetFilterMin(v);
}

} // namespace

// ---- TIntegerDatenFeld ----------------------------------------------------------------------------

TIntegerDatenFeld::TIntegerDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                     const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                     std::int32_t LeerWert, std::int32_t DefaultWert, std::int8_t Stellen,
                                     std::int32_t Min, std::int32_t Max)
    : TDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, QOR_Integer, SpeicherArt), LeerWert(LeerWert),
      DefaultWert(DefaultWert), Stellen(Stellen), Min(Min), Max(Max)
{
    startValue(*this, Min, Max);
}

QString TIntegerDatenFeld::GetStringWert()
{
    return QString::number(Wert);
}

void TIntegerDatenFeld::SetInt64Wert(std::int64_t v)
{
    guarded("SetInt64Wert", [&] {
        if (!std::in_range<std::int32_t>(v))
            programmerError("SetInt64Wert", 657);
        Wert = std::int32_t(v);
    });
}

void TIntegerDatenFeld::SetStringWert(const QString &s)
{
    if (!toInt(s, Wert))
        Wert = 0;
}

QString TIntegerDatenFeld::GetFilterString()
{
    return FilterGesetzt && FilterMin == FilterMax ? QString::number(FilterMin) : QString();
}

QString TIntegerDatenFeld::GetFilterStringMin()
{
    return QString::number(FilterMin);
}
QString TIntegerDatenFeld::GetFilterStringMax()
{
    return QString::number(FilterMax);
}

void TIntegerDatenFeld::SetFilterString(const QString &s)
{
    setFilterText(*this, s);
}

void TIntegerDatenFeld::SetFilterStringMin(const QString &s)
{
    records::setFilterBoundText(*this, s, &TIntegerDatenFeld::SetFilterMin, toInt);
}

void TIntegerDatenFeld::SetFilterStringMax(const QString &s)
{
    records::setFilterBoundText(*this, s, &TIntegerDatenFeld::SetFilterMax, toInt);
}

void TIntegerDatenFeld::SetFilterMin(std::int32_t v)
{
    records::setFilterLower(FilterMin, FilterMax, FilterGesetzt, v);
}

void TIntegerDatenFeld::SetFilterMax(std::int32_t v)
{
    records::setFilterUpper(FilterMin, FilterMax, FilterGesetzt, v);
}

TFilterValidateResult TIntegerDatenFeld::FilterValidate()
{
    return records::rangeValidate(Wert, FilterMin, FilterMax);
}

bool TIntegerDatenFeld::Validate(std::uint8_t mode)
{
    bool weiter = false;
    const bool result = StandardValidate(mode, weiter);
    if (!weiter)
        return result;
    bool failed = false;
    if (Wert < Min) {
        validationError(664, 50, {QString::number(Min)});
        failed = true;
    }
    if (Wert > Max) {
        validationError(665, 51, {QString::number(Max)});
        failed = true;
    }
    storeValidation(mode, failed);
    return !failed;
}

void TIntegerDatenFeld::FilterClear()
{
    FilterMin = 0;
    FilterMax = 0;
    FilterGesetzt = false;
}

std::uint8_t TIntegerDatenFeld::encode(std::int32_t value, std::uint8_t *buffer, int length, const char *operation)
{
    switch (SpeicherArt) {
    case dsaArrchar:
    case dsaArrcharVorzeichenLinks:
    case dsaArrcharVorzeichenRechts:
    case dsaArrcharMitVorzeichenLinks:
    case dsaArrcharMitVorzeichenRechts:
        return IntegerToArrchar(value, buffer, length, storage::signTypeOf(SpeicherArt));
    case dsaByte:
        return IntegerToByte(value, buffer, length);
    case dsaSmallint:
        return IntegerToSmallint(value, buffer, length);
    case dsaSmallComp4:
        return IntegerToSmallComp4(value, buffer, length);
    case dsaLongint:
        return IntegerToLongint(value, buffer, length);
    case dsaLongComp4:
        return IntegerToLongComp4(value, buffer, length);
    case dsaComp3:
        return IntegerToComp3(value, buffer, length, false);
    case dsaComp3Signed:
        return IntegerToComp3(value, buffer, length, true);
    default:
        programmerError(operation, 1005);
    }
}

void TIntegerDatenFeld::BinaryPut(std::uint8_t *buffer, int length)
{
    guarded("BinaryPut", [&] { PutStatus = encode(Wert, buffer, length, "BinaryPut"); });
}

void TIntegerDatenFeld::BinaryGet(const std::uint8_t *buffer, int length)
{
    guarded("BinaryGet", [&] {
        switch (SpeicherArt) {
        case dsaArrchar:
        case dsaArrcharVorzeichenLinks:
        case dsaArrcharVorzeichenRechts:
        case dsaArrcharMitVorzeichenLinks:
        case dsaArrcharMitVorzeichenRechts:
            GetStatus = ArrcharToInteger(buffer, length, storage::signTypeOf(SpeicherArt), Wert);
            break;
        case dsaByte:
            GetStatus = ByteToInteger(buffer, length, Wert);
            break;
        case dsaSmallint:
            GetStatus = SmallintToInteger(buffer, length, Wert);
            break;
        case dsaSmallComp4:
            GetStatus = SmallComp4ToInteger(buffer, length, Wert);
            break;
        case dsaLongint:
            GetStatus = LongintToInteger(buffer, length, Wert);
            break;
        case dsaLongComp4:
            GetStatus = LongComp4ToInteger(buffer, length, Wert);
            break;
        case dsaComp3:
            GetStatus = Comp3ToInteger(buffer, length, false, Wert);
            break;
        case dsaComp3Signed:
            GetStatus = Comp3ToInteger(buffer, length, true, Wert);
            break;
        default:
            programmerError("BinaryGet", 1005);
        }
    });
}

// ---- TIntegerDatenKeyFeld -------------------------------------------------------------------------

TIntegerDatenKeyFeld::TIntegerDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                           const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                           std::int32_t LeerWert, std::int32_t DefaultWert, std::int8_t Stellen,
                                           std::int32_t Min, std::int32_t Max, TKeyNummern Keys,
                                           const std::vector<std::uint8_t> &Segs)
    : TIntegerDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, SpeicherArt, LeerWert, DefaultWert,
                        Stellen, Min, Max)
{
    SetKeySegs(Keys, Segs);
}

void TIntegerDatenKeyFeld::BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length)
{
    guarded("BinaryKeyPut", [&] {
        if (records::fillOpenKeyBound(mode, FilterGesetzt, buffer, length))
            return;
        (void)encode(records::keyBound(mode, FilterMin, FilterMax, KeyWert), buffer, length, "BinaryKeyPut");
    });
}

void TIntegerDatenKeyFeld::SetKeyWert(std::int32_t v)
{
    KeyWert = v;
    KeyGesetzt = true;
}

void TIntegerDatenKeyFeld::KeyDatenAssign(const TIntegerDatenKeyFeld &other)
{
    KeyWert = other.KeyWert;
    KeyGesetzt = other.KeyGesetzt;
    FilterGesetzt = other.FilterGesetzt;
    FilterMin = other.FilterMin;
    FilterMax = other.FilterMax;
}

// ---- TInt64DatenFeld ------------------------------------------------------------------------------

TInt64DatenFeld::TInt64DatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                 const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                 std::int64_t LeerWert, std::int64_t DefaultWert, std::int32_t Stellen,
                                 std::int64_t Min, std::int64_t Max)
    : TDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, QOR_Integer, SpeicherArt), LeerWert(LeerWert),
      DefaultWert(DefaultWert), Stellen(Stellen), Min(Min), Max(Max)
{
    startValue(*this, Min, Max);
}

std::int32_t TInt64DatenFeld::GetIntegerWert()
{
    return guarded("GetIntegerWert", [&] {
        if (!std::in_range<std::int32_t>(Wert))
            programmerError("GetIntegerWert", 657);
        return std::int32_t(Wert);
    });
}

QString TInt64DatenFeld::GetStringWert()
{
    // The text that FloatToStrBlank gives with no decimals, but exact for every 64-bit value: the decimal
    // formatting would turn 19 digits into an exponent, which reads back as no number.
    const QString text = QString::number(Wert);
    return text.size() < Stellen ? QString(Stellen - text.size(), u' ') + text : text;
}

void TInt64DatenFeld::SetStringWert(const QString &s)
{
    if (!toInt(s, Wert))
        Wert = 0;
}

QString TInt64DatenFeld::GetFilterString()
{
    const QString min = GetFilterStringMin();
    return FilterGesetzt && min == GetFilterStringMax() ? min : QString();
}

QString TInt64DatenFeld::GetFilterStringMin()
{
    return FilterGesetzt ? QString::number(FilterMin) : QString();
}
QString TInt64DatenFeld::GetFilterStringMax()
{
    return FilterGesetzt ? QString::number(FilterMax) : QString();
}

void TInt64DatenFeld::SetFilterString(const QString &s)
{
    setFilterText(*this, s);
}

void TInt64DatenFeld::SetFilterStringMin(const QString &s)
{
    records::setFilterBoundText(*this, s, &TInt64DatenFeld::SetFilterMin, toInt);
}

void TInt64DatenFeld::SetFilterStringMax(const QString &s)
{
    records::setFilterBoundText(*this, s, &TInt64DatenFeld::SetFilterMax, toInt);
}

void TInt64DatenFeld::SetFilterMin(std::int64_t v)
{
    records::setFilterLower(FilterMin, FilterMax, FilterGesetzt, v);
}

void TInt64DatenFeld::SetFilterMax(std::int64_t v)
{
    records::setFilterUpper(FilterMin, FilterMax, FilterGesetzt, v);
}

TFilterValidateResult TInt64DatenFeld::FilterValidate()
{
    return records::rangeValidate(Wert, FilterMin, FilterMax);
}

bool TInt64DatenFeld::Validate(std::uint8_t mode)
{
    bool weiter = false;
    const bool result = StandardValidate(mode, weiter);
    if (!weiter)
        return result;
    bool failed = false;
    if (Wert < Min) {
        validationError(664, 52, {QString::number(Min)});
        failed = true;
    }
    if (Wert > Max) {
        validationError(665, 53, {QString::number(Max)});
        failed = true;
    }
    storeValidation(mode, failed);
    return !failed;
}

void TInt64DatenFeld::FilterClear()
{
    FilterMin = 0;
    FilterMax = 0;
    FilterGesetzt = false;
}

std::uint8_t TInt64DatenFeld::encode(std::int64_t value, std::uint8_t *buffer, int length, const char *operation)
{
    switch (SpeicherArt) {
    case dsaArrchar:
    case dsaArrcharVorzeichenLinks:
    case dsaArrcharVorzeichenRechts:
    case dsaArrcharMitVorzeichenLinks:
    case dsaArrcharMitVorzeichenRechts:
        return Int64ToArrchar(value, buffer, length, storage::signTypeOf(SpeicherArt));
    case dsaInteger64:
        return Int64ToInteger64(value, buffer, length);
    case dsaInt64Comp4:
        return Int64ToInt64Comp4t(value, buffer, length);
    case dsaComp3:
        return Int64ToComp3(value, buffer, length, false);
    case dsaComp3Signed:
        return Int64ToComp3(value, buffer, length, true);
    default:
        programmerError(operation, 1005);
    }
}

void TInt64DatenFeld::BinaryPut(std::uint8_t *buffer, int length)
{
    guarded("BinaryPut", [&] { PutStatus = encode(Wert, buffer, length, "BinaryPut"); });
}

void TInt64DatenFeld::BinaryGet(const std::uint8_t *buffer, int length)
{
    guarded("BinaryGet", [&] {
        switch (SpeicherArt) {
        case dsaArrchar:
        case dsaArrcharVorzeichenLinks:
        case dsaArrcharVorzeichenRechts:
        case dsaArrcharMitVorzeichenLinks:
        case dsaArrcharMitVorzeichenRechts:
            GetStatus = ArrcharToInt64(buffer, length, storage::signTypeOf(SpeicherArt), Wert);
            break;
        case dsaInteger64:
            GetStatus = Integer64ToInt64(buffer, length, Wert);
            break;
        case dsaInt64Comp4:
            GetStatus = Int64Comp4ToInt64(buffer, length, Wert);
            break;
        case dsaComp3:
            GetStatus = Comp3ToInt64(buffer, length, false, Wert);
            break;
        case dsaComp3Signed:
            GetStatus = Comp3ToInt64(buffer, length, true, Wert);
            break;
        default:
            programmerError("BinaryGet", 1005);
        }
    });
}

// ---- TInt64DatenKeyFeld ---------------------------------------------------------------------------

TInt64DatenKeyFeld::TInt64DatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                       const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                       std::int64_t LeerWert, std::int64_t DefaultWert, std::int32_t Stellen,
                                       std::int64_t Min, std::int64_t Max, TKeyNummern Keys,
                                       const std::vector<std::uint8_t> &Segs)
    : TInt64DatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, SpeicherArt, LeerWert, DefaultWert, Stellen,
                      Min, Max)
{
    SetKeySegs(Keys, Segs);
}

void TInt64DatenKeyFeld::BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length)
{
    guarded("BinaryKeyPut", [&] {
        if (records::fillOpenKeyBound(mode, FilterGesetzt, buffer, length))
            return;
        PutStatus = encode(records::keyBound(mode, FilterMin, FilterMax, KeyWert), buffer, length, "BinaryKeyPut");
    });
}

void TInt64DatenKeyFeld::SetKeyWert(std::int64_t v)
{
    KeyWert = v;
    KeyGesetzt = true;
}
