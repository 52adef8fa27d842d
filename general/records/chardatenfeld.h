// TCharDatenFeld: a one-character code with its list of allowed values ("J=Ja", "N=Nein"), a set filter
// and a range filter; TCharDatenKeyFeld is its key-segment variant. Display kind QOR_Character, storage
// code 0: the record buffer holds the character's Windows-1252 byte.
//
// The set filter's side: a value outside a non-empty FilterZeichen answers fvSmaller below the set's
// lowest character, fvGreater above its highest and fvNotOk in between; a value inside a set whose lowest
// and highest character are the same (a set of one) answers fvUniqueOk. These are the bounds that
// BinaryKeyPut writes for the set, so a scan along the key stops where the key range ends.
#pragma once

#include "general/records/wertdatenfeld.h"

#include <QStringList>

#include <bitset>
#include <cstdint>
#include <vector>

class TCharDatenFeld : public WertDatenFeld<QChar>
{
public:
    // Werte: entries of one character (allowed) or of the form X=Text (X allowed, the entry kept in
    // WerteListe for the input controls); any other entry raises "DTACLASS" 1006 (caption). Wert and
    // LetzterWert start as a blank.
    TCharDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                   bool Muss, bool Aenderbar, QChar LeerWert, QChar DefaultWert, const QStringList &Werte);
    QString ClassName() const override { return QStringLiteral("TCharDatenFeld"); }

    QString GetStringWert() override { return QString(Wert); }
    // The first character; an empty text sets LeerWert.
    void SetStringWert(const QString &s) override;
    // The characters of FilterZeichen in ascending order.
    QString GetFilterString() override;
    QString GetFilterStringMin() override { return QString(FilterMin); }
    QString GetFilterStringMax() override { return QString(FilterMax); }
    void SetFilterString(const QString &s) override;
    void SetFilterStringMin(const QString &s) override;
    void SetFilterStringMax(const QString &s) override;
    bool FilterAktiv() override { return FilterZeichen.any() || FilterGesetzt; }
    TFilterValidateResult FilterValidate() override;
    bool Validate(std::uint8_t mode) override;
    void FilterClear() override;
    // One byte; PutStatus and GetStatus stay.
    void BinaryPut(std::uint8_t *buffer, int length) override;
    void BinaryGet(const std::uint8_t *buffer, int length) override;

    void SetFilterMin(QChar c);
    void SetFilterMax(QChar c);

    std::bitset<256> Werte;            // allowed values, by Windows-1252 byte
    QStringList WerteListe;            // entries X=Text in the given order
    std::bitset<256> FilterZeichen;    // set filter, by Windows-1252 byte
    QChar FilterSetLowest = QChar(0);  // lowest character of FilterZeichen (#0 when empty)
    QChar FilterSetHighest = QChar(0); // highest character of FilterZeichen (#0 when empty)
    bool FilterGesetzt = false;        // range filter
    QChar FilterMin = QChar(0);
    QChar FilterMax = QChar(0);
};

class TCharDatenKeyFeld : public KeyDatenFeld<TCharDatenFeld>
{
public:
    // The key value starts as a blank.
    TCharDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez, const QString &Domaene,
                      bool Muss, bool Aenderbar, QChar LeerWert, QChar DefaultWert, const QStringList &Werte,
                      TKeyNummern Keys, const std::vector<std::uint8_t> &Segs);
    QString ClassName() const override { return QStringLiteral("TCharDatenKeyFeld"); }

    // One byte: mode 1 the lowest, mode 2 the highest character the filters admit (0x00/0xFF without
    // filter), other modes the key value.
    void BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length) override;
};
