// The integer-pair field and its key-segment variant.
#include "general/records/intpairdatenfeld.h"

#include "general/foundation/format.h"
#include "general/records/datamenge.h"
#include "general/records/datenfeld_p.h"
#include "general/records/rangefilter_p.h"

#include <utility>

namespace {

// Storage code and digits are checked before the field joins its record set.
std::uint8_t checkedPairCode(std::uint8_t code, std::int32_t stellen, const QString &feldBez)
{
    int number = 0;
    if (code != dsaArrchar && code != dsaInteger64 && code != dsaInt64Comp4 && code != dsaIntPair &&
        code != dsaIntPairComp4)
        number = 1005;
    else if (stellen < 0 || stellen > 9)
        number = 1003; // the factor 10^Stellen would not fit 32 bits
    if (number != 0) {
        GlobalInfo->CheckRaiseParams(QStringLiteral("TIntPairDatenFeld.Create"), {feldBez}, nullptr, nullptr, number,
                                     QStringLiteral("DTACLASS"));
        throw EQORException(GlobalInfo); // not reached: CheckRaiseParams raises with a message pending
    }
    return code;
}

std::int32_t powerOfTen(std::int32_t stellen)
{
    std::int32_t f = 1;
    for (std::int32_t i = 0; i < stellen; ++i)
        f *= 10;
    return f;
}

// Orders pairs by their 64-bit values.
auto byValue(TIntPairDatenFeld &field)
{
    return [&field](const TIntPair &a, const TIntPair &b) { return field.IntPairToInt64(a) < field.IntPairToInt64(b); };
}

} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow" // the parameters carry the names of the properties they set
TIntPairDatenFeld::TIntPairDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                     const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                     std::int32_t Stellen)
    : WertDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, QOR_Integer,
                    checkedPairCode(SpeicherArt, Stellen, FeldBez), TIntPair{}, TIntPair{}, TIntPair{}),
      Faktor(powerOfTen(Stellen))
{
}
#pragma GCC diagnostic pop

std::int64_t TIntPairDatenFeld::IntPairToInt64(const TIntPair &pair)
{
    std::int64_t product = 0;
    std::int64_t sum = 0;
    if (__builtin_mul_overflow(std::int64_t(pair.lead), std::int64_t(Faktor), &product) ||
        __builtin_add_overflow(product, std::int64_t(pair.trail), &sum))
        programmerError("IntPairToInt64", 1003);
    return sum;
}

std::uint8_t TIntPairDatenFeld::split(std::int64_t v, TIntPair &pair)
{
    const std::int64_t lead = v / Faktor;
    const std::int64_t trail = v % Faktor;
    if (!std::in_range<std::int32_t>(lead) || !std::in_range<std::int32_t>(trail)) {
        pair = {};
        return dataError(657, 60);
    }
    pair = {std::int32_t(lead), std::int32_t(trail)};
    return StatusOk;
}

TIntPair TIntPairDatenFeld::Int64ToIntPair(std::int64_t v)
{
    TIntPair pair;
    (void)split(v, pair);
    return pair;
}

QString TIntPairDatenFeld::GetStringWert()
{
    return QString::number(IntPairToInt64(Wert));
}

void TIntPairDatenFeld::SetStringWert(const QString &s)
{
    SetInt64Wert(StrToInt64(s));
}

QString TIntPairDatenFeld::GetFilterStringMin()
{
    return QString::number(IntPairToInt64(FilterMin));
}
QString TIntPairDatenFeld::GetFilterStringMax()
{
    return QString::number(IntPairToInt64(FilterMax));
}

void TIntPairDatenFeld::SetFilterString(const QString &s)
{
    FilterClear();
    SetFilterStringMin(s);
}

void TIntPairDatenFeld::SetFilterStringMin(const QString &s)
{
    SetFilterMin(Int64ToIntPair(StrToInt64(s)));
}

void TIntPairDatenFeld::SetFilterStringMax(const QString &s)
{
    SetFilterMax(Int64ToIntPair(StrToInt64(s)));
}

void TIntPairDatenFeld::SetFilterMin(const TIntPair &pair)
{
    records::setFilterLower(FilterMin, FilterMax, FilterGesetzt, pair, byValue(*this));
}

void TIntPairDatenFeld::SetFilterMax(const TIntPair &pair)
{
    records::setFilterUpper(FilterMin, FilterMax, FilterGesetzt, pair, byValue(*this));
}

void TIntPairDatenFeld::FilterClear()
{
    FilterMin = FilterMax = TIntPair{};
    FilterGesetzt = false;
}

TFilterValidateResult TIntPairDatenFeld::FilterValidate()
{
    return records::rangeValidate(IntPairToInt64(Wert), IntPairToInt64(FilterMin), IntPairToInt64(FilterMax));
}

bool TIntPairDatenFeld::Validate(std::uint8_t mode)
{
    bool weiter = false;
    return StandardValidate(mode, weiter);
}

std::uint8_t TIntPairDatenFeld::encode(const TIntPair &pair, std::uint8_t *buffer, int length, const char *operation)
{
    switch (SpeicherArt) {
    case dsaArrchar:
        return Int64ToArrchar(IntPairToInt64(pair), buffer, length, storage::SignNone);
    case dsaInteger64:
        return Int64ToInteger64(IntPairToInt64(pair), buffer, length);
    case dsaInt64Comp4:
        return Int64ToInt64Comp4t(IntPairToInt64(pair), buffer, length);
    case dsaIntPair:
        return IntPairToIntegerPair(pair.lead, pair.trail, buffer, length);
    case dsaIntPairComp4:
        return IntPairToIntPairComp4(pair.lead, pair.trail, buffer, length);
    default:
        programmerError(operation, 1005);
    }
}

void TIntPairDatenFeld::BinaryPut(std::uint8_t *buffer, int length)
{
    guarded("BinaryPut", [&] { PutStatus = encode(Wert, buffer, length, "BinaryPut"); });
}

void TIntPairDatenFeld::BinaryGet(const std::uint8_t *buffer, int length)
{
    guarded("BinaryGet", [&] {
        std::int64_t v = 0;
        switch (SpeicherArt) {
        case dsaArrchar:
            GetStatus = ArrcharToInt64(buffer, length, storage::SignNone, v);
            break;
        case dsaInteger64:
            GetStatus = Integer64ToInt64(buffer, length, v);
            break;
        case dsaInt64Comp4:
            GetStatus = Int64Comp4ToInt64(buffer, length, v);
            break;
        case dsaIntPair:
            GetStatus = IntegerPairToIntPair(buffer, length, Wert.lead, Wert.trail);
            return;
        case dsaIntPairComp4:
            GetStatus = IntPairComp4ToIntPair(buffer, length, Wert.lead, Wert.trail);
            return;
        default:
            programmerError("BinaryGet", 1005);
        }
        if (split(v, Wert) != StatusOk)
            GetStatus = StatusDataError;
    });
}

// ---- TIntPairDatenKeyFeld -------------------------------------------------------------------------

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow" // the parameters carry the names of the properties they set
TIntPairDatenKeyFeld::TIntPairDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                           const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                           std::int32_t Stellen, TKeyNummern Keys,
                                           const std::vector<std::uint8_t> &Segs)
    : KeyDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, SpeicherArt, Stellen)
{
    SetKeySegs(Keys, Segs);
}
#pragma GCC diagnostic pop

void TIntPairDatenKeyFeld::KeyWertClear()
{
    KeyGesetzt = false;
    KeyWert = TIntPair{};
}

void TIntPairDatenKeyFeld::BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length)
{
    guarded("BinaryKeyPut", [&] {
        if (records::fillOpenKeyBound(mode, FilterGesetzt, buffer, length))
            return;
        PutStatus = encode(records::keyBound(mode, FilterMin, FilterMax, KeyWert), buffer, length, "BinaryKeyPut");
    });
}
