// Constants shared by the record model and the input fields: the behaviour switches of an input field,
// the posting kinds and the domain tables of the merchandise system.
#pragma once

#include <QtGlobal>

#include <initializer_list>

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

// Posting kinds that file and data-area posting pass on.
constexpr const char16_t *PostingKindWR = u"WR";
constexpr const char16_t *PostingKindRW = u"RW";
constexpr const char16_t *PostingKindDE = u"DE";

// The default byte the input-mask engine gives a new field, and the 16-bit value that the input-mask
// engine and the focus frame fill once and then reuse (0 until filled).
constexpr quint8 MaskFieldDefaultByte = 1;
quint16 &maskSharedWord();

// Domain tables of the merchandise system (nothing in the set-up program reads them).
struct StockMovementName
{
    const char16_t *name;
    const char16_t *code; // empty for "Leer"
};
extern const char16_t *const MonthAbbreviations[12];
extern const char16_t *const StockKinds[7];
extern const StockMovementName StockMovements[28];
struct CardSchemePrefixes
{
    const char16_t *prefixes[5]; // unused slots are null
};
extern const CardSchemePrefixes CardSchemes[4];
extern const char16_t *const ComputerRoles[10];
