// The date and time fields and their key-segment variants.
#include "general/records/datumdatenfeld.h"

#include "general/foundation/format.h"
#include "general/foundation/texthelpers.h"
#include "general/records/datamenge.h"
#include "general/records/datenfeld_p.h"
#include "general/records/rangefilter_p.h"

#include <cmath>

namespace {

const QString DatumMuster = QStringLiteral("dd.mm.yyyy");

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0'));
}

// A time of day as text with the time separator: hours, optionally minutes and seconds. False for text
// that is no time.
bool tryReadTime(const QString &text, TDateTime &time)
{
    const QStringList parts = text.trimmed().split(formatSettings().TimeSeparator);
    if (parts.size() > 3)
        return false;
    int values[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        if (part.isEmpty() || part.size() > 2)
            return false;
        for (QChar c : part) {
            if (c < u'0' || c > u'9')
                return false;
        }
        values[i] = part.toInt();
    }
    return TryEncodeTime(values[0], values[1], values[2], 0, time);
}

// One side of the date filter from text: a full date goes to `setDate`; otherwise the date filter goes off,
// and a day goes to `setDay`, a month to `setMonth`. The texts the field writes use "." whatever the
// configured date separator, so "." is read as a separator too.
void setDateFilterText(TDatumDatenFeld &field, const QString &s, void (TDatumDatenFeld::*setDate)(TDateTime),
                       void (TDatumDatenFeld::*setDay)(std::uint16_t), void (TDatumDatenFeld::*setMonth)(std::uint16_t))
{
    int day = 0, month = 0, year = 0;
    DatumTeileLesen(QString(s).replace(u'.', formatSettings().DateSeparator), day, month, year);
    if (day != 0 && month != 0 && year != 0) {
        (field.*setDate)(EncodeDate(year, month, day));
        return;
    }
    field.FilterGesetzt = false;
    if (day != 0)
        (field.*setDay)(std::uint16_t(day));
    if (month != 0)
        (field.*setMonth)(std::uint16_t(month));
}

} // namespace

// ---- TDatumDatenFeld ------------------------------------------------------------------------------

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow" // the parameters carry the names of the properties they set
TDatumDatenFeld::TDatumDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                 const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                 bool Invers, TDateTime LeerWert, TDateTime DefaultWert, std::int32_t MinTage,
                                 std::int32_t MaxTage)
    : WertDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, QOR_Datum, SpeicherArt, LeerWert, DefaultWert,
                    LeerWert),
      MinTage(MinTage), MaxTage(MaxTage), Invers(Invers)
{
    const TDateTime today = Date();
    if (Wert - today < MinTage)
        Wert = today + MinTage;
    if (Wert - today > MaxTage)
        Wert = today + MaxTage;
}
#pragma GCC diagnostic pop

QString TDatumDatenFeld::GetStringWert()
{
    return Wert == LeerWert ? QString() : DatumToStrDMY(10, Wert);
}

void TDatumDatenFeld::SetStringWert(const QString &s)
{
    try {
        Wert = StrToDatumDMY(s);
    } catch (const EConvertError &) {
        Wert = LeerWert;
    }
}

QString TDatumDatenFeld::filterText(TDateTime date, std::uint16_t day, std::uint16_t month) const
{
    if (FilterGesetzt)
        return FormatDateTime(DatumMuster, date);
    return twoDigits(TagFilterGesetzt ? day : 0) + u'.' + twoDigits(MonatFilterGesetzt ? month : 0) +
           QStringLiteral(".0000");
}

QString TDatumDatenFeld::GetFilterStringMin()
{
    return FilterAktiv() ? filterText(FilterMin, TagFilterMin, MonatFilterMin) : QString();
}

QString TDatumDatenFeld::GetFilterStringMax()
{
    return FilterAktiv() ? filterText(FilterMax, TagFilterMax, MonatFilterMax) : QString();
}

QString TDatumDatenFeld::GetFilterString()
{
    const QString min = GetFilterStringMin();
    return min == GetFilterStringMax() ? min : QString();
}

void TDatumDatenFeld::SetFilterString(const QString &s)
{
    FilterClear();
    SetFilterStringMin(s);
    SetFilterStringMax(s);
}

void TDatumDatenFeld::SetFilterStringMin(const QString &s)
{
    guarded("SetFilterStringMin", [&] {
        setDateFilterText(*this, s, &TDatumDatenFeld::SetFilterMin, &TDatumDatenFeld::SetFilterDayMin,
                          &TDatumDatenFeld::SetFilterMonthMin);
    });
}

void TDatumDatenFeld::SetFilterStringMax(const QString &s)
{
    guarded("SetFilterStringMax", [&] {
        setDateFilterText(*this, s, &TDatumDatenFeld::SetFilterMax, &TDatumDatenFeld::SetFilterDayMax,
                          &TDatumDatenFeld::SetFilterMonthMax);
    });
}

void TDatumDatenFeld::SetFilterMin(TDateTime d)
{
    records::setFilterLower(FilterMin, FilterMax, FilterGesetzt, d);
}
void TDatumDatenFeld::SetFilterMax(TDateTime d)
{
    records::setFilterUpper(FilterMin, FilterMax, FilterGesetzt, d);
}

void TDatumDatenFeld::SetFilterDayMin(std::uint16_t day)
{
    records::setFilterLower(TagFilterMin, TagFilterMax, TagFilterGesetzt, day);
}

void TDatumDatenFeld::SetFilterDayMax(std::uint16_t day)
{
    records::setFilterUpper(TagFilterMin, TagFilterMax, TagFilterGesetzt, day);
}

void TDatumDatenFeld::SetFilterMonthMin(std::uint16_t month)
{
    records::setFilterLower(MonatFilterMin, MonatFilterMax, MonatFilterGesetzt, month);
}

void TDatumDatenFeld::SetFilterMonthMax(std::uint16_t month)
{
    records::setFilterUpper(MonatFilterMin, MonatFilterMax, MonatFilterGesetzt, month);
}

void TDatumDatenFeld::FilterClear()
{
    FilterMin = FilterMax = 0;
    FilterGesetzt = false;
    MonatFilterMin = MonatFilterMax = 0;
    MonatFilterGesetzt = false;
    TagFilterMin = TagFilterMax = 0;
    TagFilterGesetzt = false;
}

TFilterValidateResult TDatumDatenFeld::FilterValidate()
{
    TFilterValidateResult r = fvOk;
    if (FilterGesetzt)
        r = records::rangeValidate(Wert, FilterMin, FilterMax);
    if ((r == fvOk || r == fvUniqueOk) && (TagFilterGesetzt || MonatFilterGesetzt)) {
        int year = 0, month = 0, day = 0;
        DecodeDate(Wert, year, month, day);
        if (TagFilterGesetzt && (day < TagFilterMin || day > TagFilterMax))
            r = fvNotOk;
        if (MonatFilterGesetzt && (month < MonatFilterMin || month > MonatFilterMax))
            r = fvNotOk;
    }
    return r;
}

bool TDatumDatenFeld::Validate(std::uint8_t mode)
{
    bool weiter = false;
    const bool result = StandardValidate(mode, weiter);
    if (!weiter)
        return result;
    bool failed = false;
    const TDateTime today = Date();
    const TDateTime day = std::trunc(Wert); // the date without its time of day
    if (day < today + MinTage) {
        validationError(670, 60, {FormatDateTime(DatumMuster, today + MinTage)});
        failed = true;
    }
    if (day > today + MaxTage) {
        validationError(671, 61, {FormatDateTime(DatumMuster, today + MaxTage)});
        failed = true;
    }
    storeValidation(mode, failed);
    return !failed;
}

std::uint8_t TDatumDatenFeld::encode(TDateTime value, std::uint8_t *buffer, int length, const char *operation)
{
    switch (SpeicherArt) {
    case dsaArrchar:
        return DateToArrchar(value, LeerWert, Invers, buffer, length);
    case dsaLongint:
        return DateToLongint(value, LeerWert, Invers, buffer, length);
    case dsaLongComp4:
        return DateToLongComp4(value, LeerWert, Invers, buffer, length);
    case dsaComp3:
        return DateToComp3(value, LeerWert, Invers, buffer, length);
    default:
        programmerError(operation, 1005);
    }
}

void TDatumDatenFeld::BinaryPut(std::uint8_t *buffer, int length)
{
    guarded("BinaryPut", [&] { PutStatus = encode(Wert, buffer, length, "BinaryPut"); });
}

void TDatumDatenFeld::BinaryGet(const std::uint8_t *buffer, int length)
{
    guarded("BinaryGet", [&] {
        switch (SpeicherArt) {
        case dsaArrchar:
            GetStatus = ArrcharToDate(buffer, length, LeerWert, Invers, Wert);
            break;
        case dsaLongint:
            GetStatus = LongintToDate(buffer, length, LeerWert, Invers, Wert);
            break;
        case dsaLongComp4:
            GetStatus = LongComp4ToDate(buffer, length, LeerWert, Invers, Wert);
            break;
        case dsaComp3:
            GetStatus = Comp3ToDate(buffer, length, LeerWert, Invers, Wert);
            break;
        default:
            programmerError("BinaryGet", 1005);
        }
    });
}

// ---- TDatumDatenKeyFeld ---------------------------------------------------------------------------

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow" // the parameters carry the names of the properties they set
TDatumDatenKeyFeld::TDatumDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                       const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                       bool Invers, TDateTime LeerWert, TDateTime DefaultWert, std::int32_t MinTage,
                                       std::int32_t MaxTage, TKeyNummern Keys, const std::vector<std::uint8_t> &Segs)
    : KeyDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, SpeicherArt, Invers, LeerWert, DefaultWert,
                   MinTage, MaxTage)
{
    SetKeySegs(Keys, Segs);
}
#pragma GCC diagnostic pop

void TDatumDatenKeyFeld::BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length)
{
    guarded("BinaryKeyPut", [&] {
        if (records::fillOpenKeyBound(mode, FilterGesetzt, buffer, length))
            return;
        (void)encode(records::keyBound(mode, FilterMin, FilterMax, KeyWert), buffer, length, "BinaryKeyPut");
    });
}

void TDatumDatenKeyFeld::KeyDatenAssign(const TDatumDatenKeyFeld &other)
{
    KeyWert = other.KeyWert;
    KeyGesetzt = other.KeyGesetzt;
    FilterMin = other.FilterMin;
    FilterMax = other.FilterMax;
    FilterGesetzt = other.FilterGesetzt;
    MonatFilterMin = other.MonatFilterMin;
    MonatFilterMax = other.MonatFilterMax;
    MonatFilterGesetzt = other.MonatFilterGesetzt;
    TagFilterMin = other.TagFilterMin;
    TagFilterMax = other.TagFilterMax;
    TagFilterGesetzt = other.TagFilterGesetzt;
}

// ---- TZeitDatenFeld -------------------------------------------------------------------------------

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow" // the parameters carry the names of the properties they set
TZeitDatenFeld::TZeitDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                               const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                               std::uint8_t ZeitArt, TDateTime LeerWert, TDateTime DefaultWert)
    : WertDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, QOR_Zeit, SpeicherArt, LeerWert, DefaultWert,
                    LeerWert),
      ZeitArt(ZeitArt)
{
}
#pragma GCC diagnostic pop

QString TZeitDatenFeld::GetStringWert()
{
    if (Wert == LeerWert || Wert == std::trunc(Wert))
        return QString(11, u' ');
    return TimeToStrHundredths(11, Wert);
}

void TZeitDatenFeld::SetStringWert(const QString &s)
{
    const int hours = StrToIntDef0(s.mid(0, 2));
    const int minutes = StrToIntDef0(s.mid(3, 2));
    const int seconds = s.size() >= 8 ? StrToIntDef0(s.mid(6, 2)) : 0;
    const int hundredths = s.size() > 10 ? StrToIntDef0(s.mid(9, 2)) : 0;
    TDateTime time = 0;
    if (hours < 0 || minutes < 0 || seconds < 0 || hundredths < 0 ||
        !TryEncodeTime(hours, minutes, seconds, hundredths * 10, time))
        time = 0;
    Wert = time;
}

QString TZeitDatenFeld::GetFilterString()
{
    return FilterMin == FilterMax ? GetFilterStringMin() : QString();
}

QString TZeitDatenFeld::GetFilterStringMin()
{
    return FormatDateTime(QStringLiteral("hh:nn:ss"), FilterMin);
}
QString TZeitDatenFeld::GetFilterStringMax()
{
    return FormatDateTime(QStringLiteral("hh:nn:ss"), FilterMax);
}

void TZeitDatenFeld::SetFilterString(const QString &s)
{
    FilterClear();
    SetFilterStringMin(s);
}

void TZeitDatenFeld::SetFilterStringMin(const QString &s)
{
    records::setFilterBoundText(*this, s, &TZeitDatenFeld::SetFilterMin, tryReadTime);
}

void TZeitDatenFeld::SetFilterStringMax(const QString &s)
{
    records::setFilterBoundText(*this, s, &TZeitDatenFeld::SetFilterMax, tryReadTime);
}

void TZeitDatenFeld::SetFilterMin(TDateTime t)
{
    records::setFilterLower(FilterMin, FilterMax, FilterGesetzt, t);
}
void TZeitDatenFeld::SetFilterMax(TDateTime t)
{
    records::setFilterUpper(FilterMin, FilterMax, FilterGesetzt, t);
}

void TZeitDatenFeld::FilterClear()
{
    FilterMin = FilterMax = 0;
    FilterGesetzt = false;
}

TFilterValidateResult TZeitDatenFeld::FilterValidate()
{
    return records::rangeValidate(Wert, FilterMin, FilterMax);
}

bool TZeitDatenFeld::Validate(std::uint8_t mode)
{
    bool weiter = false;
    return StandardValidate(mode, weiter);
}

std::uint8_t TZeitDatenFeld::encode(TDateTime value, std::uint8_t *buffer, int length, const char *operation)
{
    switch (SpeicherArt) {
    case dsaArrchar:
        return TimeToArrchar(value, ZeitArt, buffer, length);
    case dsaLongint:
        return TimeToLongint(value, ZeitArt, buffer, length);
    case dsaLongComp4:
        return TimeToLongComp4(value, ZeitArt, buffer, length);
    case dsaComp3:
        return TimeToComp3(value, ZeitArt, buffer, length);
    default:
        programmerError(operation, 1005);
    }
}

void TZeitDatenFeld::BinaryPut(std::uint8_t *buffer, int length)
{
    guarded("BinaryPut", [&] { PutStatus = encode(Wert, buffer, length, "BinaryPut"); });
}

void TZeitDatenFeld::BinaryGet(const std::uint8_t *buffer, int length)
{
    guarded("BinaryGet", [&] {
        switch (SpeicherArt) {
        case dsaArrchar:
            GetStatus = ArrcharToTime(buffer, length, ZeitArt, Wert);
            break;
        case dsaLongint:
            GetStatus = LongintToTime(buffer, length, ZeitArt, Wert);
            break;
        case dsaLongComp4:
            GetStatus = LongComp4ToTime(buffer, length, ZeitArt, Wert);
            break;
        case dsaComp3:
            GetStatus = Comp3ToTime(buffer, length, ZeitArt, Wert);
            break;
        default:
            programmerError("BinaryGet", 1005);
        }
    });
}

// ---- TZeitDatenKeyFeld ----------------------------------------------------------------------------

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow" // the parameters carry the names of the properties they set
TZeitDatenKeyFeld::TZeitDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                     const QString &Domaene, bool Muss, bool Aenderbar, std::uint8_t SpeicherArt,
                                     std::uint8_t ZeitArt, TDateTime LeerWert, TDateTime DefaultWert, TKeyNummern Keys,
                                     const std::vector<std::uint8_t> &Segs)
    : KeyDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, SpeicherArt, ZeitArt, LeerWert, DefaultWert)
{
    SetKeySegs(Keys, Segs);
}
#pragma GCC diagnostic pop

void TZeitDatenKeyFeld::BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length)
{
    guarded("BinaryKeyPut", [&] {
        if (records::fillOpenKeyBound(mode, FilterGesetzt, buffer, length))
            return;
        (void)encode(records::keyBound(mode, FilterMin, FilterMax, KeyWert), buffer, length, "BinaryKeyPut");
    });
}
