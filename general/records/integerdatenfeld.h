// The integer families of the record model: TIntegerDatenFeld (signed 32-bit) and TInt64DatenFeld
// (signed 64-bit), each with its key-segment variant. Both show as QOR_Integer, the 64-bit family too.
// Storage codes: the 32-bit family accepts 1..10, 13 and 14; the 64-bit family 1..5 and 11..14; any
// other code raises "DTACLASS" 1005 in BinaryPut, BinaryGet and BinaryKeyPut.
//
// A new field starts with 0, raised to Min when Min is above it and lowered to Max when Max is below it;
// LetzterWert starts at 0. The filter starts inactive, the key value unset.
#pragma once

#include "general/records/datenfeld.h"

#include <cstdint>
#include <vector>

class TIntegerDatenFeld : public TDatenFeld
{
public:
    TIntegerDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                      bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, std::int32_t LeerWert,
                      std::int32_t DefaultWert, std::int8_t Stellen, std::int32_t Min, std::int32_t Max);
    QString ClassName() const override { return QStringLiteral("TIntegerDatenFeld"); }

    std::int64_t GetInt64Wert() override { return Wert; }
    std::int32_t GetIntegerWert() override { return Wert; }
    // The decimal text, as short as the number.
    QString GetStringWert() override;
    // Outside the 32-bit range: "DTACLASS" 657 (caption), the value unchanged.
    void SetInt64Wert(std::int64_t v) override;
    void SetIntegerWert(std::int32_t v) override { Wert = v; }
    // Text that is no integer gives 0.
    void SetStringWert(const QString &s) override;
    // The filter as texts; Min and Max answer their value also while the filter is inactive.
    QString GetFilterString() override;
    QString GetFilterStringMin() override;
    QString GetFilterStringMax() override;
    void SetFilterString(const QString &s) override;
    void SetFilterStringMin(const QString &s) override;
    void SetFilterStringMax(const QString &s) override;
    bool FilterAktiv() override { return FilterGesetzt; }
    bool IstLeerWert() override { return Wert == LeerWert; }
    bool WertGeaendert() override { return Wert != LetzterWert; }
    // Does not look at FilterGesetzt: callers ask only fields whose filter is active.
    TFilterValidateResult FilterValidate() override;
    bool Validate(std::uint8_t mode) override;
    void WertNachLetztenWert() override { LetzterWert = Wert; }
    void Restore() override { Wert = LetzterWert; }
    void FilterClear() override;
    void Clear() override { Wert = DefaultWert; }
    void WertLeeren() override { Wert = LeerWert; }
    void BinaryPut(std::uint8_t *buffer, int length) override;
    void BinaryGet(const std::uint8_t *buffer, int length) override;

    // FilterMin becomes v; FilterMax follows when the filter was inactive or lies below v. Filter active.
    void SetFilterMin(std::int32_t v);
    // FilterMax becomes v; FilterMin follows when the filter was inactive or lies above v. Filter active.
    void SetFilterMax(std::int32_t v);

    std::int32_t Wert = 0;
    std::int32_t LetzterWert = 0;
    std::int32_t LeerWert;
    std::int32_t DefaultWert;
    std::int8_t Stellen;
    std::int32_t Min;
    std::int32_t Max;
    std::int32_t FilterMin = 0;
    std::int32_t FilterMax = 0;
    bool FilterGesetzt = false;

protected:
    // Encodes `value` by the storage code; "DTACLASS" 1005 for a code the family does not accept.
    std::uint8_t encode(std::int32_t value, std::uint8_t *buffer, int length, const char *operation);
};

class TIntegerDatenKeyFeld : public TIntegerDatenFeld
{
public:
    TIntegerDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                         bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, std::int32_t LeerWert,
                         std::int32_t DefaultWert, std::int8_t Stellen, std::int32_t Min, std::int32_t Max,
                         TKeyNummern Keys, const std::vector<std::uint8_t> &Segs);
    QString ClassName() const override { return QStringLiteral("TIntegerDatenKeyFeld"); }

    bool KeyWertGesetzt() override { return KeyGesetzt; }
    void KeyWertClear() override { KeyGesetzt = false; }
    void WertNachKeyWert() override { SetKeyWert(Wert); }
    // Mode 1: FilterMin, or n bytes 0x00 without filter; mode 2: FilterMax, or n bytes 0xFF; other modes
    // KeyWert; encoded exactly as BinaryPut encodes Wert. PutStatus is left alone.
    void BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length) override;

    void SetKeyWert(std::int32_t v);
    // Copies key value, key-set flag and filter from another key field of this class.
    void KeyDatenAssign(const TIntegerDatenKeyFeld &other);

    std::int32_t KeyWert = 0;
    bool KeyGesetzt = false;
};

class TInt64DatenFeld : public TDatenFeld
{
public:
    TInt64DatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                    bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, std::int64_t LeerWert,
                    std::int64_t DefaultWert, std::int32_t Stellen, std::int64_t Min, std::int64_t Max);
    QString ClassName() const override { return QStringLiteral("TInt64DatenFeld"); }

    std::int64_t GetInt64Wert() override { return Wert; }
    // Outside the 32-bit range: "DTACLASS" 657 (caption).
    std::int32_t GetIntegerWert() override;
    // Left-padded with blanks to Stellen characters.
    QString GetStringWert() override;
    void SetInt64Wert(std::int64_t v) override { Wert = v; }
    void SetIntegerWert(std::int32_t v) override { Wert = v; }
    void SetStringWert(const QString &s) override;
    // Min and Max answer empty text while the filter is inactive.
    QString GetFilterString() override;
    QString GetFilterStringMin() override;
    QString GetFilterStringMax() override;
    void SetFilterString(const QString &s) override;
    void SetFilterStringMin(const QString &s) override;
    void SetFilterStringMax(const QString &s) override;
    bool FilterAktiv() override { return FilterGesetzt; }
    bool IstLeerWert() override { return Wert == LeerWert; }
    bool WertGeaendert() override { return Wert != LetzterWert; }
    TFilterValidateResult FilterValidate() override;
    bool Validate(std::uint8_t mode) override;
    void WertNachLetztenWert() override { LetzterWert = Wert; }
    void Restore() override { Wert = LetzterWert; }
    void FilterClear() override;
    void Clear() override { Wert = DefaultWert; }
    void WertLeeren() override { Wert = LeerWert; }
    void BinaryPut(std::uint8_t *buffer, int length) override;
    void BinaryGet(const std::uint8_t *buffer, int length) override;

    void SetFilterMin(std::int64_t v);
    void SetFilterMax(std::int64_t v);

    std::int64_t Wert = 0;
    std::int64_t LetzterWert = 0;
    std::int64_t LeerWert;
    std::int64_t DefaultWert;
    std::int32_t Stellen;
    std::int64_t Min;
    std::int64_t Max;
    std::int64_t FilterMin = 0;
    std::int64_t FilterMax = 0;
    bool FilterGesetzt = false;

protected:
    std::uint8_t encode(std::int64_t value, std::uint8_t *buffer, int length, const char *operation);
};

class TInt64DatenKeyFeld : public TInt64DatenFeld
{
public:
    TInt64DatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                       bool Muss, bool Aenderbar, std::uint8_t SpeicherArt, std::int64_t LeerWert,
                       std::int64_t DefaultWert, std::int32_t Stellen, std::int64_t Min, std::int64_t Max,
                       TKeyNummern Keys, const std::vector<std::uint8_t> &Segs);
    QString ClassName() const override { return QStringLiteral("TInt64DatenKeyFeld"); }

    bool KeyWertGesetzt() override { return KeyGesetzt; }
    void KeyWertClear() override { KeyGesetzt = false; }
    void WertNachKeyWert() override { SetKeyWert(Wert); }
    // As the 32-bit key variant, but the status goes to PutStatus.
    void BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length) override;

    void SetKeyWert(std::int64_t v);

    std::int64_t KeyWert = 0;
    bool KeyGesetzt = false;
};
