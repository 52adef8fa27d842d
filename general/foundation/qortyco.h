// The constants unit: the behaviour switches of an input field (TMyNumFlags), shared by the input-mask engine,
// its fields and the number formatting of the text helpers; the posting kinds; the input field's starting
// display kind and the program's focus-frame mode; and the domain tables of the merchandise system.
#pragma once

#include "general/foundation/qorfeldtyp.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

// The behaviour switches of an input field; a 32-bit set whose bit is the member's ordinal.
enum TMyNumFlag : quint8 {
    mnfNextWhenNumPlus,
    mnfPrevWhenNumMinus,
    mnfFormatWhenKomma,
    mnfThousandSeparator,
    mnfShowWhenZero,
    mnfShowLeadingZeroes,
    mnfShowTrailingZeroes,
    mnfShowTrailingZero,
    mnfAlwaysSign,
    mnfZeroWithPlus,
    mnfSignOutermost,
    mnfSignOutermostPadded,
    mnfTrailingSign,
    mnfUpDownIncDec,
    mnfMouseIncDec,
    mnfUpDownHistory,
    mnfMouseHistory,
    mnfNoHistory,
    mnfNoPersistentHistory,
    mnfAutoComplete,
    mnfNoCalendar,
    mnfNoMiniRechner,
    mnfNoPopUpKey,
    mnfNoCalendarKey,
    mnfFirstLetterCap,
    mnfNoMiniRechnerKey,
    mnfSelectAllWithBlanks,
    mnfShowPreviewInDesigner,
};

class TMyNumFlags
{
public:
    constexpr TMyNumFlags() = default;
    constexpr TMyNumFlags(std::initializer_list<TMyNumFlag> flags)
    {
        for (TMyNumFlag f : flags)
            m_bits |= bit(f);
    }
    static constexpr TMyNumFlags fromInt(quint32 bits)
    {
        TMyNumFlags f;
        f.m_bits = bits;
        return f;
    }
    constexpr quint32 toInt() const { return m_bits; }
    constexpr bool contains(TMyNumFlag f) const { return m_bits & bit(f); }
    constexpr void include(TMyNumFlag f) { m_bits |= bit(f); }
    constexpr void exclude(TMyNumFlag f) { m_bits &= ~bit(f); }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr TMyNumFlags operator+(TMyNumFlags o) const { return fromInt(m_bits | o.m_bits); }
    constexpr TMyNumFlags operator-(TMyNumFlags o) const { return fromInt(m_bits & ~o.m_bits); }
    constexpr bool operator==(const TMyNumFlags &) const = default;

private:
    static constexpr quint32 bit(TMyNumFlag f) { return quint32(1) << f; }
    quint32 m_bits = 0;
};

// The posting kinds that the record files and the data areas pass on when they post.
namespace postingkind {
inline constexpr QLatin1String Write{"WR"};   // write a new record
inline constexpr QLatin1String Rewrite{"RW"}; // rewrite an existing record
inline constexpr QLatin1String Delete{"DE"};  // delete the record
} // namespace postingkind

// The display kind an input field's engine starts with: text.
inline constexpr TQORFeldTyp DefaultFeldTyp = QOR_Character;

// The program's focus-frame mode, one word for every frame and input field: 0 until the focus-frame flags
// are read on first use, then reused (FocusFrameMode of the focus frame fills it).
inline std::uint16_t ProgramFocusFrameMode = 0;

// Domain tables of the merchandise system.
inline constexpr std::array<QStringView, 12> MonthAbbreviations{
    u"Jan.", u"Feb.", u"März", u"April", u"Mai", u"Juni", u"Juli", u"Aug.", u"Sep.", u"Okt.", u"Nov.", u"Dez.",
};

inline constexpr std::array<QStringView, 7> StockKinds{
    u"Gesamt", u"Realbest.", u"AvisBest.", u"Reservierung", u"Auswahl", u"Reklamation", u"Retoure",
};

// A stock movement and its two-letter code ("Leer" has none).
struct StockMovement
{
    QStringView name;
    QStringView code;
};
inline constexpr std::array<StockMovement, 28> StockMovements{{
    {u"Reservierung", u"AN"},
    {u"Bestandsabgang", u"BA"},
    {u"Bestandszugang", u"BZ"},
    {u"Veranlasster Filialaustausch", u"FA"},
    {u"Filialempfang", u"FE"},
    {u"Vollzogener Filialaustausch", u"FL"},
    {u"FA Differenz", u"FZ"},
    {u"Inventurdifferenz", u"ID"},
    {u"Reklamation Lager", u"LA"},
    {u"Auswahl", u"MI"},
    {u"Rücknahme Reservierung", u"RA"},
    {u"Rücknahme Reklamation Lager", u"RL"},
    {u"Rücknahme Auswahl", u"RM"},
    {u"Retoure", u"RP"},
    {u"Rücknahme Retoure", u"RR"},
    {u"Leer", u""},
    {u"Disposition", u"DI"},
    {u"Preisveränderung", u"PV"},
    {u"Wareneingang", u"WE"},
    {u"Bestände PS2", u"BE"},
    {u"Etikettensatz(UVP)", u"ET"},
    {u"Gleitender EK", u"GE"},
    {u"Löschen einer Prämierung", u"MH"},
    {u"Scharfe Prämierung", u"MS"},
    {u"Veranlasste Prämierung", u"MV"},
    {u"Löschen einer Reduzierung", u"PH"},
    {u"Scharfe Reduzierung", u"PR"},
    {u"Veranlasste Reduzierung", u"RE"},
}};

// The leading digits of card numbers, one row per card scheme.
namespace cardprefixes_detail {
inline constexpr QStringView Row1[] = {u"4"};
inline constexpr QStringView Row2[] = {u"51", u"52", u"53", u"54", u"55"};
inline constexpr QStringView Row3[] = {u"30", u"36", u"38"};
inline constexpr QStringView Row4[] = {u"34", u"37"};
} // namespace cardprefixes_detail
inline constexpr std::array<std::span<const QStringView>, 4> CardNumberPrefixes{
    cardprefixes_detail::Row1,
    cardprefixes_detail::Row2,
    cardprefixes_detail::Row3,
    cardprefixes_detail::Row4,
};

// The roles a computer of a branch can have.
inline constexpr std::array<QStringView, 10> ComputerRoles{
    u"Haupt-PC",  u"Externer PC",      u"Dispo-PC",    u"Grosse Kasse", u"Standardkasse", u"Ersatzstandardkasse",
    u"PLU-Kasse", u"Ersatz-PLU-Kasse", u"QOR-Rechner", u"Inventur-PC",
};
