// The decimal-number field and its key-segment variant.
#include "general/records/floatdatenfeld.h"

#include "general/foundation/format.h"
#include "general/foundation/texthelpers.h"
#include "general/records/datamenge.h"
#include "general/records/datenfeld_p.h"
#include "general/records/rangefilter_p.h"

#include <cmath>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow" // the parameters carry the names of the properties they set
TFloatDatenFeld::TFloatDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                 const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                 long double LeerWert, long double DefaultWert, std::int32_t Stellen,
                                 std::int32_t Nachkomma, long double Min, long double Max)
    : WertDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, QOR_Float, SpeicherArt, LeerWert, DefaultWert,
                    0),
      Stellen(Stellen), Nachkomma(Nachkomma), Min(Min), Max(Max)
{
    if (Min > Wert)
        Wert = Min;
    if (Wert > Max)
        Wert = Max;
}
#pragma GCC diagnostic pop

QString TFloatDatenFeld::GetStringWert()
{
    return FloatToStrBlank(Stellen, Nachkomma, Wert);
}

void TFloatDatenFeld::SetStringWert(const QString &s)
{
    Wert = StrToFloatDef0(s);
}

QString TFloatDatenFeld::GetFilterString()
{
    const QString min = GetFilterStringMin();
    return min == GetFilterStringMax() ? min : QString();
}

QString TFloatDatenFeld::GetFilterStringMin()
{
    return FilterGesetzt ? FloatToStrF(FilterMin, ffFixed, 18, Nachkomma) : QString();
}

QString TFloatDatenFeld::GetFilterStringMax()
{
    return FilterGesetzt ? FloatToStrF(FilterMax, ffFixed, 18, Nachkomma) : QString();
}

void TFloatDatenFeld::SetFilterString(const QString &s)
{
    FilterClear();
    SetFilterStringMin(s);
}

void TFloatDatenFeld::SetFilterStringMin(const QString &s)
{
    records::setFilterBoundText(*this, s, &TFloatDatenFeld::SetFilterMin, TryStrToFloat);
}

void TFloatDatenFeld::SetFilterStringMax(const QString &s)
{
    records::setFilterBoundText(*this, s, &TFloatDatenFeld::SetFilterMax, TryStrToFloat);
}

void TFloatDatenFeld::SetFilterMin(long double x)
{
    records::setFilterLower(FilterMin, FilterMax, FilterGesetzt, x);
}
void TFloatDatenFeld::SetFilterMax(long double x)
{
    records::setFilterUpper(FilterMin, FilterMax, FilterGesetzt, x);
}

void TFloatDatenFeld::FilterClear()
{
    FilterMin = 0;
    FilterMax = 0;
    FilterGesetzt = false;
}

TFilterValidateResult TFloatDatenFeld::FilterValidate()
{
    return records::rangeValidate(Wert, FilterMin, FilterMax);
}

// Characters of the integer part of `value` (truncated), a minus sign counted.
static int integerPartLength(long double value)
{
    const long double t = std::trunc(value);
    if (std::fabs(t) >= 1e18L || !std::isfinite(t))
        return 20; // longer than any field
    return int(QString::number(qint64(t)).size());
}

bool TFloatDatenFeld::Validate(std::uint8_t mode)
{
    bool weiter = false;
    const bool result = StandardValidate(mode, weiter);
    if (!weiter)
        return result;
    bool failed = false;
    if (Wert < Min) {
        validationError(664, 56, {Min});
        failed = true;
    }
    if (!(Wert <= Max)) {
        validationError(665, 57, {Max});
        failed = true;
    }
    if (Wert != 0 && integerPartLength(Wert) > Stellen - Nachkomma - 1) {
        validationError(668, 58, {int(Stellen)});
        failed = true;
    }
    storeValidation(mode, failed);
    return !failed;
}

std::uint8_t TFloatDatenFeld::encode(long double value, std::uint8_t *buffer, int length, const char *operation)
{
    switch (SpeicherArt) {
    case dsaArrchar:
    case dsaArrcharVorzeichenLinks:
    case dsaArrcharVorzeichenRechts:
    case dsaArrcharMitVorzeichenLinks:
    case dsaArrcharMitVorzeichenRechts:
        return FloatToArrchar(value, Nachkomma, buffer, length, storage::signTypeOf(SpeicherArt));
    case dsaSmallint:
        return FloatToSmallint(value, Nachkomma, buffer, length);
    case dsaSmallComp4:
        return FloatToSmallComp4(value, Nachkomma, buffer, length);
    case dsaLongint:
        return FloatToLongint(value, Nachkomma, buffer, length);
    case dsaLongComp4:
        return FloatToLongComp4(value, Nachkomma, buffer, length);
    case dsaInteger64:
        return FloatToInt64(value, Nachkomma, buffer, length);
    case dsaInt64Comp4:
        return FloatToInt64Comp4(value, Nachkomma, buffer, length);
    case dsaComp3:
        return FloatToComp3(value, Nachkomma, buffer, length, false);
    case dsaComp3Signed:
        return FloatToComp3(value, Nachkomma, buffer, length, true);
    default:
        programmerError(operation, 1005);
    }
}

void TFloatDatenFeld::BinaryPut(std::uint8_t *buffer, int length)
{
    guarded("BinaryPut", [&] { PutStatus = encode(Wert, buffer, length, "BinaryPut"); });
}

void TFloatDatenFeld::BinaryGet(const std::uint8_t *buffer, int length)
{
    guarded("BinaryGet", [&] {
        switch (SpeicherArt) {
        case dsaArrchar:
        case dsaArrcharVorzeichenLinks:
        case dsaArrcharVorzeichenRechts:
        case dsaArrcharMitVorzeichenLinks:
        case dsaArrcharMitVorzeichenRechts:
            GetStatus = ArrcharToFloat(buffer, length, storage::signTypeOf(SpeicherArt), Nachkomma, Wert);
            break;
        case dsaSmallint:
            GetStatus = SmallintToFloat(buffer, length, Nachkomma, Wert);
            break;
        case dsaSmallComp4:
            GetStatus = SmallComp4ToFloat(buffer, length, Nachkomma, Wert);
            break;
        case dsaLongint:
            GetStatus = LongintToFloat(buffer, length, Nachkomma, Wert);
            break;
        case dsaLongComp4:
            GetStatus = LongComp4ToFloat(buffer, length, Nachkomma, Wert);
            break;
        case dsaInteger64:
            GetStatus = Int64ToFloat(buffer, length, Nachkomma, Wert);
            break;
        case dsaInt64Comp4:
            GetStatus = Int64Comp4ToFloat(buffer, length, Nachkomma, Wert);
            break;
        case dsaComp3:
            GetStatus = Comp3ToFloat(buffer, length, false, Nachkomma, Wert);
            break;
        case dsaComp3Signed:
            GetStatus = Comp3ToFloat(buffer, length, true, Nachkomma, Wert);
            break;
        default:
            programmerError("BinaryGet", 1005);
        }
    });
}

// ---- TFloatDatenKeyFeld ---------------------------------------------------------------------------

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow" // the parameters carry the names of the properties they set
TFloatDatenKeyFeld::TFloatDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                       const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                       long double LeerWert, long double DefaultWert, std::int32_t Stellen,
                                       std::int32_t Nachkomma, long double Min, long double Max, TKeyNummern Keys,
                                       const std::vector<std::uint8_t> &Segs)
    : KeyDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, SpeicherArt, LeerWert, DefaultWert, Stellen,
                   Nachkomma, Min, Max)
{
    SetKeySegs(Keys, Segs);
}
#pragma GCC diagnostic pop

void TFloatDatenKeyFeld::BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length)
{
    guarded("BinaryKeyPut", [&] {
        if (records::fillOpenKeyBound(mode, FilterGesetzt, buffer, length))
            return;
        (void)encode(records::keyBound(mode, FilterMin, FilterMax, KeyWert), buffer, length, "BinaryKeyPut");
    });
}
