// The string field and its key-segment variant.
#include "general/records/stringdatenfeld.h"

#include "general/foundation/texthelpers.h"
#include "general/records/datamenge.h"
#include "general/records/datenfeld_p.h"
#include "general/records/rangefilter_p.h"

using records::compareBytes;
using records::padOrCut;
using records::trimRightControls;

// A display kind above 2 is refused before the field joins its record set.
static TQORFeldTyp checkedStringFeldTyp(TQORFeldTyp feldTyp)
{
    if (feldTyp > QOR_Ziffern)
        GlobalInfo->CheckRaise(QStringLiteral("TStringDatenFeld.Create"), 1012, QStringLiteral("DTACLASS"));
    return feldTyp;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow" // the parameters carry the names of the properties they set
TStringDatenFeld::TStringDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                   const QString &Domaene, bool Muss, bool Aenderbar, TQORFeldTyp FeldTyp,
                                   std::uint8_t StringFlags, const QString &LeerWert, const QString &DefaultWert,
                                   std::int32_t Laenge, std::int32_t MinLaenge)
    : WertDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, checkedStringFeldTyp(FeldTyp), dsaArrchar,
                    LeerWert, DefaultWert, LeerWert),
      StringFlags(StringFlags), Laenge(Laenge), MinLaenge(MinLaenge)
{
}
#pragma GCC diagnostic pop

QString TStringDatenFeld::GetStringWert()
{
    return Wert == LeerWert ? QString() : Wert;
}

void TStringDatenFeld::SetStringWert(const QString &s)
{
    Wert = s.isEmpty() ? LeerWert : s;
}

std::int32_t TStringDatenFeld::GetIntegerWert()
{
    return StrToInt(Wert);
}

void TStringDatenFeld::SetIntegerWert(std::int32_t v)
{
    Wert = QString::number(v);
}

void TStringDatenFeld::SetFilterString(const QString &s)
{
    Muster = padOrCut(s, Laenge, u' ');
    MusterGesetzt = !Muster.isEmpty();
}

void TStringDatenFeld::SetFilterStringMin(const QString &s)
{
    records::setFilterLower(FilterMin, FilterMax, FilterGesetzt, s, records::ByteOrder{});
}

void TStringDatenFeld::SetFilterStringMax(const QString &s)
{
    records::setFilterUpper(FilterMin, FilterMax, FilterGesetzt, s, records::ByteOrder{});
}

bool TStringDatenFeld::SetFilterMuster(const QString &s)
{
    Muster = s;
    MusterGesetzt = !s.isEmpty();
    return MusterGesetzt;
}

QString TStringDatenFeld::GetFilterTrimmed() const
{
    if (!MusterJoker)
        return Muster;
    const qsizetype star = Muster.indexOf(u'*');
    const qsizetype question = Muster.indexOf(u'?');
    qsizetype cut = Muster.size();
    if (star >= 0)
        cut = std::min(cut, star);
    if (question >= 0)
        cut = std::min(cut, question);
    return Muster.left(cut);
}

bool TStringDatenFeld::IstLeerWert()
{
    return trimRightControls(Wert) == trimRightControls(LeerWert);
}

bool TStringDatenFeld::WertGeaendert()
{
    return trimRightControls(Wert) != trimRightControls(LetzterWert);
}

TFilterValidateResult TStringDatenFeld::FilterValidate()
{
    const TFilterValidateResult range =
        FilterGesetzt ? records::rangeValidate(Wert, FilterMin, FilterMax, records::ByteOrder{}) : fvOk;

    TFilterValidateResult pattern = fvOk;
    if (MusterGesetzt) {
        const QString muster = MusterGross ? Muster.toUpper() : Muster;
        QString value = MusterJoker ? Wert : padOrCut(Wert, int(muster.size()), u' ');
        if (MusterGross)
            value = value.toUpper();
        const bool match = MusterJoker ? WildcardMatch(value, muster + u'*') : value == muster;
        pattern = match ? fvOk : fvNotOk;
    }
    if (!MusterGross) {
        const QString trimmed = GetFilterTrimmed();
        if (pattern == fvNotOk) {
            const QString value = padOrCut(Wert, int(trimmed.size()), u' ');
            if (value != trimmed)
                pattern = compareBytes(value, trimmed) < 0 ? fvSmaller : fvGreater;
        } else if (pattern == fvOk && trimmed.size() == Laenge) {
            pattern = fvUniqueOk;
        }
    }

    if (pattern == fvSmaller || pattern == fvGreater)
        return pattern;
    if (range == fvSmaller || range == fvGreater)
        return range;
    if (pattern == fvNotOk || range == fvNotOk)
        return fvNotOk;
    if (pattern == fvUniqueOk || range == fvUniqueOk)
        return fvUniqueOk;
    return fvOk;
}

bool TStringDatenFeld::Validate(std::uint8_t mode)
{
    bool weiter = false;
    const bool result = StandardValidate(mode, weiter);
    if (!weiter)
        return result;
    const qsizetype length = (StringFlags & sfRoh) ? Wert.size() : trimRightControls(Wert).size();
    bool failed = false;
    if (length < MinLaenge) {
        validationError(666, 54, {MinLaenge});
        failed = true;
    }
    if (length > Laenge) {
        validationError(667, 55, {Laenge});
        failed = true;
    }
    storeValidation(mode, failed);
    return !failed;
}

void TStringDatenFeld::FilterClear()
{
    FilterGesetzt = false;
    FilterMin.clear();
    FilterMax.clear();
    MusterGesetzt = false;
    Muster.clear();
    MusterGross = false;
    MusterJoker = false;
}

void TStringDatenFeld::BinaryPut(std::uint8_t *buffer, int length)
{
    guarded("BinaryPut", [&] { PutStatus = StringToArrchar(Wert, buffer, StringFlags, length); });
}

void TStringDatenFeld::BinaryGet(const std::uint8_t *buffer, int length)
{
    guarded("BinaryGet", [&] { GetStatus = ArrcharToString(buffer, length, StringFlags, Wert); });
}

// ---- TStringDatenKeyFeld --------------------------------------------------------------------------

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow" // the parameters carry the names of the properties they set
TStringDatenKeyFeld::TStringDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                         const QString &Domaene, bool Muss, bool Aenderbar, TQORFeldTyp FeldTyp,
                                         std::uint8_t StringFlags, const QString &LeerWert, const QString &DefaultWert,
                                         std::int32_t Laenge, std::int32_t MinLaenge, TKeyNummern Keys,
                                         const std::vector<std::uint8_t> &Segs)
    : KeyDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, FeldTyp, StringFlags, LeerWert, DefaultWert,
                   Laenge, MinLaenge)
{
    SetKeySegs(Keys, Segs);
}
#pragma GCC diagnostic pop

void TStringDatenKeyFeld::BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length)
{
    guarded("BinaryKeyPut", [&] {
        QString text;
        if (mode == 1 || mode == 2) {
            const bool digits = StringFlags & sfZiffern;
            const QChar lowFill = digits ? QChar(u'0') : QChar(u'\0');
            const QChar fill = mode == 1 ? lowFill : (digits ? QChar(u'9') : QChar(0xFF));
            const QString pattern = MusterGesetzt ? padOrCut(GetFilterTrimmed(), length, fill) : QString();
            const QString range =
                FilterGesetzt ? padOrCut(mode == 1 ? FilterMin : FilterMax, length, lowFill) : QString();
            if (MusterGesetzt && FilterGesetzt) {
                const bool patternFirst = compareBytes(pattern, range) < 0;
                text = (mode == 1) == patternFirst ? pattern : range;
            } else {
                text = MusterGesetzt ? pattern : range;
            }
        } else {
            text = KeyWert;
        }
        PutStatus = StringToArrchar(text, buffer, StringFlags, length);
    });
}

void TStringDatenKeyFeld::KeyDatenAssign(const TStringDatenKeyFeld &other)
{
    guarded("KeyDatenAssign", [&] {
        KeyWert = other.KeyWert;
        KeyGesetzt = other.KeyGesetzt;
        FilterGesetzt = other.FilterGesetzt;
        FilterMin = other.FilterMin;
        FilterMax = other.FilterMax;
        MusterGesetzt = other.MusterGesetzt;
        Muster = other.Muster;
        MusterGross = other.MusterGross;
        MusterJoker = other.MusterJoker;
    });
}
