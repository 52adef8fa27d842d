// TIntPairDatenFeld: a number of two 32-bit parts, a leading part and a trailing part of Stellen decimal
// digits, whose 64-bit value is leading * 10^Stellen + trailing. Stored either as that 64-bit value (code
// 1 as unsigned digit text, 11 and 12 as 64-bit integers) or as the two parts side by side (15 and 16: a
// 16-bit then a 32-bit integer, 6 bytes). Any other code raises "DTACLASS" 1005, already in the
// constructor. TIntPairDatenKeyFeld is its key-segment variant. Display kind QOR_Integer.
//
// A 64-bit value whose parts do not fit 32 bits records 657 (status 11000, sub-status 60); the pair then
// becomes (0, 0).
//
// LeerWert and DefaultWert stay (0, 0): no constructor sets them, so Clear and WertLeeren give (0, 0) and
// the empty value is the pair (0, 0).
#pragma once

#include "general/records/wertdatenfeld.h"

#include <cstdint>
#include <vector>

struct TIntPair
{
    std::int32_t lead = 0;  // leading part
    std::int32_t trail = 0; // trailing part, Stellen digits
    bool operator==(const TIntPair &) const = default;
};

class TIntPairDatenFeld : public WertDatenFeld<TIntPair>
{
public:
    // Stellen 0 to 9 (the factor 10^Stellen fits 32 bits); another value raises "DTACLASS" 1003.
    TIntPairDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                      bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, std::int32_t Stellen);
    QString ClassName() const override { return QStringLiteral("TIntPairDatenFeld"); }

    std::int64_t GetInt64Wert() override { return IntPairToInt64(Wert); }
    void SetInt64Wert(std::int64_t v) override { Wert = Int64ToIntPair(v); }
    // Decimal text of the 64-bit value.
    QString GetStringWert() override;
    // The text as a 64-bit integer; text that is no integer raises EConvertError.
    void SetStringWert(const QString &s) override;
    // The lower-bound text.
    QString GetFilterString() override { return GetFilterStringMin(); }
    // Decimal text of the bound's 64-bit value, also while the filter is off.
    QString GetFilterStringMin() override;
    QString GetFilterStringMax() override;
    void SetFilterString(const QString &s) override;
    // The text as a 64-bit integer (else EConvertError), split into a pair.
    void SetFilterStringMin(const QString &s) override;
    void SetFilterStringMax(const QString &s) override;
    bool FilterAktiv() override { return FilterGesetzt; }
    TFilterValidateResult FilterValidate() override;
    bool Validate(std::uint8_t mode) override;
    void FilterClear() override;
    void BinaryPut(std::uint8_t *buffer, int length) override;
    void BinaryGet(const std::uint8_t *buffer, int length) override;

    // leading * Faktor + trailing; an overflow raises "DTACLASS" 1003.
    std::int64_t IntPairToInt64(const TIntPair &pair);
    // v div Faktor and v mod Faktor (truncating, the remainder with the sign of v); a part outside 32 bits
    // records 657 and gives (0, 0).
    TIntPair Int64ToIntPair(std::int64_t v);
    // Compared by their 64-bit values.
    void SetFilterMin(const TIntPair &pair);
    void SetFilterMax(const TIntPair &pair);

    bool FilterGesetzt = false;
    TIntPair FilterMin;
    TIntPair FilterMax;
    std::int32_t Faktor; // 10^Stellen

protected:
    // Int64ToIntPair with its status.
    std::uint8_t split(std::int64_t v, TIntPair &pair);
    std::uint8_t encode(const TIntPair &pair, std::uint8_t *buffer, int length, const char *operation);
};

class TIntPairDatenKeyFeld : public KeyDatenFeld<TIntPairDatenFeld>
{
public:
    TIntPairDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                         bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, std::int32_t Stellen, TKeyNummern Keys,
                         const std::vector<std::uint8_t> &Segs);
    QString ClassName() const override { return QStringLiteral("TIntPairDatenKeyFeld"); }

    // Also the key value becomes (0, 0).
    void KeyWertClear() override;
    // Mode 1: FilterMin, or n bytes 0x00 without filter; mode 2: FilterMax, or n bytes 0xFF; other modes
    // KeyWert; encoded as BinaryPut encodes Wert, the status to PutStatus.
    void BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length) override;
};
