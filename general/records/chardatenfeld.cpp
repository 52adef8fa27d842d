// The character field and its key-segment variant.
#include "general/records/chardatenfeld.h"

#include "general/records/datamenge.h"
#include "general/records/datenfeld_p.h"
#include "general/records/rangefilter_p.h"
#include "platform/win/codec.h"

using records::byteOf;

static QChar charOf(std::uint8_t byte)
{
    return QChar(win::win1252ToUnicode(byte));
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow" // the parameters carry the names of the properties they set
TCharDatenFeld::TCharDatenFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                               const QString &Domaene, bool Muss, bool Aenderbar, QChar LeerWert, QChar DefaultWert,
                               const QStringList &Werte)
    : WertDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, QOR_Character, 0, LeerWert, DefaultWert, u' ')
{
    guarded("Create", [&] {
        for (const QString &entry : Werte) {
            if (entry.size() == 1) {
                this->Werte.set(byteOf(entry.at(0)));
            } else if (entry.size() >= 2 && entry.at(1) == u'=') {
                this->Werte.set(byteOf(entry.at(0)));
                WerteListe.append(entry);
            } else {
                programmerError("Create", 1006);
            }
        }
    });
}
#pragma GCC diagnostic pop

void TCharDatenFeld::SetStringWert(const QString &s)
{
    Wert = s.isEmpty() ? LeerWert : s.at(0);
}

QString TCharDatenFeld::GetFilterString()
{
    QString text;
    for (int b = 0; b < 256; ++b) {
        if (FilterZeichen.test(std::size_t(b)))
            text.append(charOf(std::uint8_t(b)));
    }
    return text;
}

void TCharDatenFeld::SetFilterString(const QString &s)
{
    FilterZeichen.reset();
    for (QChar c : s)
        FilterZeichen.set(byteOf(c));
    int lowest = -1, highest = -1;
    for (int b = 0; b < 256; ++b) {
        if (!FilterZeichen.test(std::size_t(b)))
            continue;
        if (lowest < 0)
            lowest = b;
        highest = b;
    }
    FilterSetLowest = lowest < 0 ? QChar(0) : charOf(std::uint8_t(lowest));
    FilterSetHighest = highest < 0 ? QChar(0) : charOf(std::uint8_t(highest));
}

void TCharDatenFeld::SetFilterMin(QChar c)
{
    records::setFilterLower(FilterMin, FilterMax, FilterGesetzt, c, records::ByteOrder{});
}

void TCharDatenFeld::SetFilterMax(QChar c)
{
    records::setFilterUpper(FilterMin, FilterMax, FilterGesetzt, c, records::ByteOrder{});
}

void TCharDatenFeld::SetFilterStringMin(const QString &s)
{
    SetFilterMin(s.isEmpty() ? QChar(0) : s.at(0));
}

void TCharDatenFeld::SetFilterStringMax(const QString &s)
{
    SetFilterMax(s.isEmpty() ? charOf(0xFF) : s.at(0));
}

TFilterValidateResult TCharDatenFeld::FilterValidate()
{
    const unsigned char value = byteOf(Wert);
    if (FilterZeichen.any()) {
        if (!FilterZeichen.test(value)) {
            if (value < byteOf(FilterSetLowest))
                return fvSmaller;
            if (value > byteOf(FilterSetHighest))
                return fvGreater;
            return fvNotOk;
        }
        if (FilterSetLowest == FilterSetHighest)
            return fvUniqueOk;
    }
    return FilterGesetzt ? records::rangeValidate(Wert, FilterMin, FilterMax, records::ByteOrder{}) : fvOk;
}

bool TCharDatenFeld::Validate(std::uint8_t mode)
{
    bool weiter = false;
    const bool result = StandardValidate(mode, weiter);
    if (!weiter)
        return result;
    bool failed = false;
    if (Werte.any() && !Werte.test(byteOf(Wert))) {
        // The value comes first in this message, the caption second.
        DataMenge->ErrorSet(669, 11010, 59, {QString(Wert), FeldBez});
        failed = true;
    }
    storeValidation(mode, failed);
    return !failed;
}

void TCharDatenFeld::FilterClear()
{
    FilterZeichen.reset();
    FilterSetLowest = FilterSetHighest = QChar(0);
    FilterMin = FilterMax = QChar(0);
    FilterGesetzt = false;
}

void TCharDatenFeld::BinaryPut(std::uint8_t *buffer, int length)
{
    if (length >= 1)
        buffer[0] = byteOf(Wert);
}

void TCharDatenFeld::BinaryGet(const std::uint8_t *buffer, int length)
{
    if (length >= 1)
        Wert = charOf(buffer[0]);
}

// ---- TCharDatenKeyFeld ----------------------------------------------------------------------------

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow" // the parameters carry the names of the properties they set
TCharDatenKeyFeld::TCharDatenKeyFeld(TDataMenge *AOwner, const QString &FeldName, const QString &FeldBez,
                                     const QString &Domaene, bool Muss, bool Aenderbar, QChar LeerWert,
                                     QChar DefaultWert, const QStringList &Werte, TKeyNummern Keys,
                                     const std::vector<std::uint8_t> &Segs)
    : KeyDatenFeld(AOwner, FeldName, FeldBez, Domaene, Muss, Aenderbar, LeerWert, DefaultWert, Werte)
{
    KeyWert = u' ';
    SetKeySegs(Keys, Segs);
}
#pragma GCC diagnostic pop

void TCharDatenKeyFeld::BinaryKeyPut(std::uint8_t mode, std::uint8_t *buffer, int length)
{
    if (length < 1)
        return;
    unsigned char byte = 0;
    if (mode == 1) {
        if (!FilterAktiv()) {
            byte = 0x00;
        } else {
            byte = FilterGesetzt ? byteOf(FilterMin) : 0xFF;
            if (FilterZeichen.any() && byteOf(FilterSetLowest) < byte)
                byte = byteOf(FilterSetLowest);
        }
    } else if (mode == 2) {
        if (!FilterAktiv()) {
            byte = 0xFF;
        } else {
            byte = FilterGesetzt ? byteOf(FilterMax) : 0x00;
            if (FilterZeichen.any() && byteOf(FilterSetHighest) > byte)
                byte = byteOf(FilterSetHighest);
        }
    } else {
        byte = byteOf(KeyWert);
    }
    buffer[0] = byte;
}
