// The integer and 64-bit integer fields and their key-segment variants.
#include "general/records/integerdatenfeld.h"

#include "general/foundation/format.h"
#include "general/foundation/texthelpers.h"
#include "general/records/datamenge.h"
#include "general/records/datenfeld_p.h"

#include <algorithm>
#include <cstring>
#include <limits>

// The logic both families share, on their value members.
namespace {

template <typename Field, typename Int>
void startValue(Field &field, Int min, Int max)
{
    field.Wert = 0;
    field.LetzterWert = 0;
    if (min > field.Wert)
        field.Wert = min;
    if (max < field.Wert)
        field.Wert = max;
}

template <typename Field, typename Int>
void setFilterMin(Field &field, Int v)
{
    field.FilterMin = v;
    if (!field.FilterGesetzt || field.FilterMax < v)
        field.FilterMax = v;
    field.FilterGesetzt = true;
}

template <typename Field, typename Int>
void setFilterMax(Field &field, Int v)
{
    field.FilterMax = v;
    if (!field.FilterGesetzt || v < field.FilterMin)
        field.FilterMin = v;
    field.FilterGesetzt = true;
}

template <typename Field>
TFilterValidateResult filterValidate(const Field &field)
{
    if (field.Wert < field.FilterMin)
        return fvSmaller;
    if (field.Wert > field.FilterMax)
        return fvGreater;
    return field.FilterMin == field.FilterMax ? fvUniqueOk : fvOk;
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

// The key buffer of an integer key segment; returns the encoding status, or TDatenFeld::StatusOk after a fill.
// A fill leaves `filled` set.
template <typename Field, typename Encode>
std::uint8_t keyPut(Field &field, std::uint8_t mode, std::uint8_t *buffer, int length, Encode encode, bool &filled)
{
    filled = (mode == 1 || mode == 2) && !field.FilterGesetzt;
    if (filled) {
        std::memset(buffer, mode == 1 ? 0x00 : 0xFF, std::size_t(std::max(length, 0)));
        return TDatenFeld::StatusOk;
    }
    return encode(mode == 1 ? field.FilterMin : (mode == 2 ? field.FilterMax : field.KeyWert));
}

} // namespace

// ---- TIntegerDatenFeld ----------------------------------------------------------------------------

TIntegerDatenFeld::TIntegerDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                     const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                     std::int32_t LeerWert, std::int32_t DefaultWert, std::int8_t Stellen,
                                     std::int32_t Min, std::int32_t Max)
    : TDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, QOR_Integer, SpeicherArt)
    , LeerWert(LeerWert)
    , DefaultWert(DefaultWert)
    , Stellen(Stellen)
    , Min(Min)
    , Max(Max)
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
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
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

QString TIntegerDatenFeld::GetFilterStringMin() { return QString::number(FilterMin); }
QString TIntegerDatenFeld::GetFilterStringMax() { return QString::number(FilterMax); }

void TIntegerDatenFeld::SetFilterString(const QString &s)
{
    FilterClear();
    std::int32_t v = 0;
    if (toInt(s, v))
        SetFilterMin(v);
}

void TIntegerDatenFeld::SetFilterStringMin(const QString &s)
{
    std::int32_t v = 0;
    if (toInt(s, v))
        SetFilterMin(v);
    else
        FilterClear();
}

void TIntegerDatenFeld::SetFilterStringMax(const QString &s)
{
    std::int32_t v = 0;
    if (toInt(s, v))
        SetFilterMax(v);
    else
        FilterClear();
}

void TIntegerDatenFeld::SetFilterMin(std::int32_t v) { setFilterMin(*this, v); }
void TIntegerDatenFeld::SetFilterMax(std::int32_t v) { setFilterMax(*this, v); }

TFilterValidateResult TIntegerDatenFeld::FilterValidate()
{
    return filterValidate(*this);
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
    case dsaByte: return IntegerToByte(value, buffer, length);
    case dsaSmallint: return IntegerToSmallint(value, buffer, length);
    case dsaSmallComp4: return IntegerToSmallComp4(value, buffer, length);
    case dsaLongint: return IntegerToLongint(value, buffer, length);
    case dsaLongComp4: return IntegerToLongComp4(value, buffer, length);
    case dsaComp3: return IntegerToComp3(value, buffer, length, false);
    case dsaComp3Signed: return IntegerToComp3(value, buffer, length, true);
    default: programmerError(operation, 1005);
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
        case dsaByte: GetStatus = ByteToInteger(buffer, length, Wert); break;
        case dsaSmallint: GetStatus = SmallintToInteger(buffer, length, Wert); break;
        case dsaSmallComp4: GetStatus = SmallComp4ToInteger(buffer, length, Wert); break;
        case dsaLongint: GetStatus = LongintToInteger(buffer, length, Wert); break;
        case dsaLongComp4: GetStatus = LongComp4ToInteger(buffer, length, Wert); break;
        case dsaComp3: GetStatus = Comp3ToInteger(buffer, length, false, Wert); break;
        case dsaComp3Signed: GetStatus = Comp3ToInteger(buffer, length, true, Wert); break;
        default: programmerError("BinaryGet", 1005);
        }
    });
}

// ---- TIntegerDatenKeyFeld -------------------------------------------------------------------------

TIntegerDatenKeyFeld::TIntegerDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                           const QString &Domaene, bool Muss, bool Aenderbar,
                                           std::uint8_t SpeicherArt, std::int32_t LeerWert,
                                           std::int32_t DefaultWert, std::int8_t Stellen, std::int32_t Min,
                                           std::int32_t Max, TKeyNummern Keys, const std::vector<std::uint8_t> &Segs)
    : TIntegerDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, SpeicherArt, LeerWert, DefaultWert,
                        Stellen, Min, Max)
{
    SetKeySegs(Keys, Segs);
}

void TIntegerDatenKeyFeld::BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length)
{
    guarded("BinaryKeyPut", [&] {
        bool filled = false;
        (void)keyPut(*this, mode, buffer, length,
                     [&](std::int32_t v) { return encode(v, buffer, length, "BinaryKeyPut"); }, filled);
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
    : TDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, QOR_Integer, SpeicherArt)
    , LeerWert(LeerWert)
    , DefaultWert(DefaultWert)
    , Stellen(Stellen)
    , Min(Min)
    , Max(Max)
{
    startValue(*this, Min, Max);
}

std::int32_t TInt64DatenFeld::GetIntegerWert()
{
    return guarded("GetIntegerWert", [&] {
        if (Wert < std::numeric_limits<std::int32_t>::min() || Wert > std::numeric_limits<std::int32_t>::max())
            programmerError("GetIntegerWert", 657);
        return std::int32_t(Wert);
    });
}

QString TInt64DatenFeld::GetStringWert()
{
    return FloatToStrBlank(Stellen, 0, (long double)Wert);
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

QString TInt64DatenFeld::GetFilterStringMin() { return FilterGesetzt ? QString::number(FilterMin) : QString(); }
QString TInt64DatenFeld::GetFilterStringMax() { return FilterGesetzt ? QString::number(FilterMax) : QString(); }

void TInt64DatenFeld::SetFilterString(const QString &s)
{
    FilterClear();
    std::int64_t v = 0;
    if (toInt(s, v))
        SetFilterMin(v);
}

void TInt64DatenFeld::SetFilterStringMin(const QString &s)
{
    std::int64_t v = 0;
    if (toInt(s, v))
        SetFilterMin(v);
    else
        FilterClear();
}

void TInt64DatenFeld::SetFilterStringMax(const QString &s)
{
    std::int64_t v = 0;
    if (toInt(s, v))
        SetFilterMax(v);
    else
        FilterClear();
}

void TInt64DatenFeld::SetFilterMin(std::int64_t v) { setFilterMin(*this, v); }
void TInt64DatenFeld::SetFilterMax(std::int64_t v) { setFilterMax(*this, v); }

TFilterValidateResult TInt64DatenFeld::FilterValidate()
{
    return filterValidate(*this);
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
    case dsaInteger64: return Int64ToInteger64(value, buffer, length);
    case dsaInt64Comp4: return Int64ToInt64Comp4t(value, buffer, length);
    case dsaComp3: return Int64ToComp3(value, buffer, length, false);
    case dsaComp3Signed: return Int64ToComp3(value, buffer, length, true);
    default: programmerError(operation, 1005);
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
        case dsaInteger64: GetStatus = Integer64ToInt64(buffer, length, Wert); break;
        case dsaInt64Comp4: GetStatus = Int64Comp4ToInt64(buffer, length, Wert); break;
        case dsaComp3: GetStatus = Comp3ToInt64(buffer, length, false, Wert); break;
        case dsaComp3Signed: GetStatus = Comp3ToInt64(buffer, length, true, Wert); break;
        default: programmerError("BinaryGet", 1005);
        }
    });
}

// ---- TInt64DatenKeyFeld ---------------------------------------------------------------------------

TInt64DatenKeyFeld::TInt64DatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                       const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                       std::int64_t LeerWert, std::int64_t DefaultWert, std::int32_t Stellen,
                                       std::int64_t Min, std::int64_t Max, TKeyNummern Keys,
                                       const std::vector<std::uint8_t> &Segs)
    : TInt64DatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, SpeicherArt, LeerWert, DefaultWert,
                      Stellen, Min, Max)
{
    SetKeySegs(Keys, Segs);
}

void TInt64DatenKeyFeld::BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length)
{
    guarded("BinaryKeyPut", [&] {
        bool filled = false;
        const std::uint8_t status = keyPut(
            *this, mode, buffer, length, [&](std::int64_t v) { return encode(v, buffer, length, "BinaryKeyPut"); },
            filled);
        if (!filled)
            PutStatus = status;
    });
}

void TInt64DatenKeyFeld::SetKeyWert(std::int64_t v)
{
    KeyWert = v;
    KeyGesetzt = true;
}
