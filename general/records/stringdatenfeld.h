// TStringDatenFeld: a text column of fixed width with length checks, a range filter and a pattern filter;
// TStringDatenKeyFeld is its key-segment variant. The display kind is QOR_Uppercase, QOR_Character or
// QOR_Ziffern; the storage code is always 1 and the text is written by the string flags (below), one
// Windows-1252 byte per character. Texts compare byte by byte (by their Windows-1252 bytes).
#pragma once

#include "general/records/wertdatenfeld.h"

#include <cstdint>
#include <vector>

class TStringDatenFeld : public WertDatenFeld<QString>
{
public:
    // A display kind above 2 raises "DTACLASS" 1012 before the field joins its record set. Wert and
    // LetzterWert start as LeerWert.
    TStringDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                     bool Muss, bool Aenderbar, TQORFeldTyp FeldTyp, std::uint8_t StringFlags, const QString &LeerWert,
                     const QString &DefaultWert, std::int32_t Laenge, std::int32_t MinLaenge);
    QString ClassName() const override { return QStringLiteral("TStringDatenFeld"); }

    // Wert, or empty text when Wert equals LeerWert.
    QString GetStringWert() override;
    // An empty text sets LeerWert.
    void SetStringWert(const QString &s) override;
    // The standard conversion; text that is no integer raises EConvertError to the caller.
    std::int32_t GetIntegerWert() override;
    void SetIntegerWert(std::int32_t v) override;
    // The pattern.
    QString GetFilterString() override { return Muster; }
    QString GetFilterStringMin() override { return FilterMin; }
    QString GetFilterStringMax() override { return FilterMax; }
    // The pattern becomes s padded with blanks or cut to Laenge: the filter for exactly this text.
    void SetFilterString(const QString &s) override;
    void SetFilterStringMin(const QString &s) override;
    void SetFilterStringMax(const QString &s) override;
    bool FilterAktiv() override { return FilterGesetzt || MusterGesetzt; }
    // Compared without trailing blanks and control characters.
    bool IstLeerWert() override;
    bool WertGeaendert() override;
    TFilterValidateResult FilterValidate() override;
    bool Validate(std::uint8_t mode) override;
    void FilterClear() override;
    void BinaryPut(std::uint8_t *buffer, int length) override;
    void BinaryGet(const std::uint8_t *buffer, int length) override;

    // The pattern becomes s as it is; returns whether the pattern filter is now active (s not empty).
    bool SetFilterMuster(const QString &s);
    // The pattern, cut before its first "*" or "?" when MusterJoker is set.
    QString GetFilterTrimmed() const;

    std::uint8_t StringFlags;
    std::int32_t Laenge;        // width in the record buffer and longest valid value
    std::int32_t MinLaenge;     // shortest valid value
    bool FilterGesetzt = false; // range filter
    QString FilterMin;
    QString FilterMax;
    bool MusterGesetzt = false; // pattern filter
    QString Muster;
    bool MusterGross = false; // compare in upper case
    bool MusterJoker = false; // "*" and "?" are wildcards
};

class TStringDatenKeyFeld : public KeyDatenFeld<TStringDatenFeld>
{
public:
    TStringDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                        bool Muss, bool Aenderbar, TQORFeldTyp FeldTyp, std::uint8_t StringFlags,
                        const QString &LeerWert, const QString &DefaultWert, std::int32_t Laenge,
                        std::int32_t MinLaenge, TKeyNummern Keys, const std::vector<std::uint8_t> &Segs);
    QString ClassName() const override { return QStringLiteral("TStringDatenKeyFeld"); }

    // Mode 1 and 2: the lower or upper end of the filters, padded with "0"/"9" (sfZiffern) or #0/#255;
    // other modes the key value. Written as BinaryPut writes, status in PutStatus.
    void BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length) override;

    // Copies key value, key-set flag, both filters and both pattern switches; the value stays.
    void KeyDatenAssign(const TStringDatenKeyFeld &other);
};
