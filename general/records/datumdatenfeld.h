// The date and time fields: TDatumDatenFeld holds a calendar date, TZeitDatenFeld a time of day, both as
// TDateTime; TDatumDatenKeyFeld and TZeitDatenKeyFeld are their key-segment variants. In the record buffer
// both are decimal numbers (yyyymmdd, inverted as 100000000 - yyyymmdd; the four time forms of ZeitArt:
// 0 hhmmsscc, 1 100000000 - hhmmsscc, 2 hhmmss, 3 1000000 - hhmmss) in storage code 1, 9, 10 or 13; any
// other code raises "DTACLASS" 1005.
//
// The date field validates against a window of days around today (MinTage..MaxTage; today comes from the
// replaceable clock of datetime.h) and filters by a date range, a day-of-month range and a month range.
// The time field filters by a time range. Dates and times as text use the system's date and time
// separators. Neither family implements GetDateTimeWert or SetDateTimeWert: callers use Wert or the texts.
#pragma once

#include "general/records/wertdatenfeld.h"

#include <cstdint>
#include <vector>

class TDatumDatenFeld : public WertDatenFeld<TDateTime>
{
public:
    // Wert and LetzterWert start as LeerWert; then Wert is moved into the window of days around today.
    TDatumDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                    bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, bool Invers, TDateTime LeerWert,
                    TDateTime DefaultWert, std::int32_t MinTage, std::int32_t MaxTage);
    QString ClassName() const override { return QStringLiteral("TDatumDatenFeld"); }

    // Empty for the empty date, else day, month and four-digit year with the date separator.
    QString GetStringWert() override;
    // Day, month and year text; text that is no date sets LeerWert.
    void SetStringWert(const QString &s) override;
    // The lower-bound text when it equals the upper-bound text, else empty.
    QString GetFilterString() override;
    // Empty without filter; the date filter's bound as "dd.mm.yyyy"; else "dd.mm.0000" of the day and month
    // bounds (0 for a filter that is off).
    QString GetFilterStringMin() override;
    QString GetFilterStringMax() override;
    void SetFilterString(const QString &s) override;
    // A full date sets the date bound; otherwise the date filter goes off, and a day alone or a month alone
    // (or both) set the day and month bounds.
    void SetFilterStringMin(const QString &s) override;
    void SetFilterStringMax(const QString &s) override;
    bool FilterAktiv() override { return FilterGesetzt || MonatFilterGesetzt || TagFilterGesetzt; }
    TFilterValidateResult FilterValidate() override;
    // A date before today + MinTage records 670, after today + MaxTage 671 (with that date as text).
    bool Validate(std::uint8_t mode) override;
    void FilterClear() override;
    void BinaryPut(std::uint8_t *buffer, int length) override;
    void BinaryGet(const std::uint8_t *buffer, int length) override;

    void SetFilterMin(TDateTime d);
    void SetFilterMax(TDateTime d);
    void SetFilterDayMin(std::uint16_t day);
    void SetFilterDayMax(std::uint16_t day);
    void SetFilterMonthMin(std::uint16_t month);
    void SetFilterMonthMax(std::uint16_t month);

    std::int32_t MinTage; // earliest valid date, in days relative to today
    std::int32_t MaxTage; // latest valid date, in days relative to today
    bool Invers;          // stored as 100000000 - yyyymmdd
    TDateTime FilterMin = 0;
    TDateTime FilterMax = 0;
    bool FilterGesetzt = false;
    std::uint16_t MonatFilterMin = 0;
    std::uint16_t MonatFilterMax = 0;
    bool MonatFilterGesetzt = false;
    std::uint16_t TagFilterMin = 0;
    std::uint16_t TagFilterMax = 0;
    bool TagFilterGesetzt = false;

protected:
    std::uint8_t encode(TDateTime value, std::uint8_t *buffer, int length, const char *operation);

private:
    // The filter text of one side: the date bound, or the day and month bounds.
    QString filterText(TDateTime date, std::uint16_t day, std::uint16_t month) const;
};

class TDatumDatenKeyFeld : public KeyDatenFeld<TDatumDatenFeld>
{
public:
    TDatumDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                       bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, bool Invers, TDateTime LeerWert,
                       TDateTime DefaultWert, std::int32_t MinTage, std::int32_t MaxTage, TKeyNummern Keys,
                       const std::vector<std::uint8_t> &Segs);
    QString ClassName() const override { return QStringLiteral("TDatumDatenKeyFeld"); }

    // Mode 1: FilterMin, or n bytes 0x00 without a date filter; mode 2: FilterMax, or n bytes 0xFF; other
    // modes KeyWert; encoded as BinaryPut encodes Wert. Day and month filters take no part. PutStatus stays.
    void BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length) override;

    // Copies the key value and flag and all three filters.
    void KeyDatenAssign(const TDatumDatenKeyFeld &other);
};

class TZeitDatenFeld : public WertDatenFeld<TDateTime>
{
public:
    // Wert and LetzterWert start as LeerWert.
    TZeitDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                   bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, std::uint8_t ZeitArt, TDateTime LeerWert,
                   TDateTime DefaultWert);
    QString ClassName() const override { return QStringLiteral("TZeitDatenFeld"); }

    // 11 blanks for the empty value or a value without time of day; else hours, minutes, seconds and
    // hundredths, two digits each, joined by the time separator.
    QString GetStringWert() override;
    // Hours from characters 1-2, minutes from 4-5, seconds from 7-8 (at least 8 characters), hundredths
    // from 10-11 (more than 10); a part that is no number counts 0; a negative part or an impossible time
    // gives 0.
    void SetStringWert(const QString &s) override;
    // The lower-bound text when the bounds are equal, else empty.
    QString GetFilterString() override;
    // The bound as "hh:nn:ss", also while the filter is off.
    QString GetFilterStringMin() override;
    QString GetFilterStringMax() override;
    void SetFilterString(const QString &s) override;
    // Text that is no time clears the filter.
    void SetFilterStringMin(const QString &s) override;
    void SetFilterStringMax(const QString &s) override;
    bool FilterAktiv() override { return FilterGesetzt; }
    TFilterValidateResult FilterValidate() override;
    bool Validate(std::uint8_t mode) override;
    void FilterClear() override;
    void BinaryPut(std::uint8_t *buffer, int length) override;
    void BinaryGet(const std::uint8_t *buffer, int length) override;

    void SetFilterMin(TDateTime t);
    void SetFilterMax(TDateTime t);

    TDateTime FilterMin = 0;
    TDateTime FilterMax = 0;
    bool FilterGesetzt = false;
    std::uint8_t ZeitArt; // time form 0..3

protected:
    std::uint8_t encode(TDateTime value, std::uint8_t *buffer, int length, const char *operation);
};

class TZeitDatenKeyFeld : public KeyDatenFeld<TZeitDatenFeld>
{
public:
    TZeitDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                      bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, std::uint8_t ZeitArt, TDateTime LeerWert,
                      TDateTime DefaultWert, TKeyNummern Keys, const std::vector<std::uint8_t> &Segs);
    QString ClassName() const override { return QStringLiteral("TZeitDatenKeyFeld"); }

    // As the date key: FilterMin/0x00, FilterMax/0xFF or KeyWert, in the field's time form. PutStatus stays.
    void BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length) override;
};
