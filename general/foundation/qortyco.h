// The constants unit: the behaviour switches of an input field (TMyNumFlags), shared by the input-mask engine,
// its fields and the number formatting of the text helpers; the posting kinds; the input field's starting
// display kind and the program's focus-frame mode.
#pragma once

#include "general/foundation/qorfeldtyp.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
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
