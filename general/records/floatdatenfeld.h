// TFloatDatenFeld: a decimal number (prices, amounts, percentages) in extended precision, stored in the
// record buffer as a fixed-point number with Nachkomma implied decimals: digit text (codes 1..5), a scaled
// 16-, 32- or 64-bit integer (7..12) or packed decimal (13, 14). Code 6 and codes above 14 raise
// "DTACLASS" 1005. TFloatDatenKeyFeld is its key-segment variant. Display kind QOR_Float.
//
// Rounding: digit text and packed decimal round an exact half away from zero (0.125 -> 13 with two
// decimals), the scaled integers to the even neighbour (0.125 -> 12).
#pragma once

#include "general/records/wertdatenfeld.h"

#include <cstdint>
#include <vector>

class TFloatDatenFeld : public WertDatenFeld<long double>
{
public:
    // Wert and LetzterWert start at 0; Wert is raised to Min when Min is above 0 and lowered to Max when it
    // lies above Max.
    TFloatDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                    bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, long double LeerWert, long double DefaultWert,
                    std::int32_t Stellen, std::int32_t Nachkomma, long double Min, long double Max);
    QString ClassName() const override { return QStringLiteral("TFloatDatenFeld"); }

    long double GetFloatWert() override { return Wert; }
    void SetFloatWert(long double x) override { Wert = x; }
    // Nachkomma decimals, left-padded with blanks to Stellen characters.
    QString GetStringWert() override;
    // Trimmed text as a decimal number; 0 when it is none.
    void SetStringWert(const QString &s) override;
    // The lower-bound text when it equals the upper-bound text, else empty.
    QString GetFilterString() override;
    // The bound with Nachkomma decimals while the filter is active, else empty.
    QString GetFilterStringMin() override;
    QString GetFilterStringMax() override;
    void SetFilterString(const QString &s) override;
    // Text that is no number clears the filter.
    void SetFilterStringMin(const QString &s) override;
    void SetFilterStringMax(const QString &s) override;
    bool FilterAktiv() override { return FilterGesetzt; }
    TFilterValidateResult FilterValidate() override;
    // Range (664, 665) and, for a value other than 0, the digits before the decimal point (668: more than
    // Stellen - Nachkomma - 1 characters, a minus sign counted).
    bool Validate(std::uint8_t mode) override;
    void FilterClear() override;
    void BinaryPut(std::uint8_t *buffer, int length) override;
    void BinaryGet(const std::uint8_t *buffer, int length) override;

    void SetFilterMin(long double x);
    void SetFilterMax(long double x);

    std::int32_t Stellen;   // display width, decimal point included
    std::int32_t Nachkomma; // decimals
    long double Min;
    long double Max;
    long double FilterMin = 0;
    long double FilterMax = 0;
    bool FilterGesetzt = false;

protected:
    // Encodes `value` by the storage code; "DTACLASS" 1005 for a code the family does not accept.
    std::uint8_t encode(long double value, std::uint8_t *buffer, int length, const char *operation);
};

class TFloatDatenKeyFeld : public KeyDatenFeld<TFloatDatenFeld>
{
public:
    TFloatDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                       bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, long double LeerWert,
                       long double DefaultWert, std::int32_t Stellen, std::int32_t Nachkomma, long double Min,
                       long double Max, TKeyNummern Keys, const std::vector<std::uint8_t> &Segs);
    QString ClassName() const override { return QStringLiteral("TFloatDatenKeyFeld"); }

    // Mode 1: FilterMin, or n bytes 0x00 without filter; mode 2: FilterMax, or n bytes 0xFF; other modes
    // KeyWert; encoded exactly as BinaryPut encodes Wert. PutStatus is left alone.
    void BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length) override;
};
