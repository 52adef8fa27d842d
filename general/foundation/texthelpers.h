// Text, number and date routines shared by the record fields, the input-mask engine, the calendar and the
// calculator: filling to a length, lenient number parsing, the check of typed number text, numbers
// formatted for fixed-width input fields, wildcards, day-month-year dates and byte-order reversal.
// Every routine uses the process-wide separators of formatSettings().
#pragma once

#include "general/foundation/datetime.h"
#include "general/foundation/qortyco.h"

#include <QString>

#include <cstddef>

// Filling to a length; the result always has exactly `length` characters. PadLeft keeps the rightmost
// characters of a longer text, PadRight the leftmost.
QString PadLeft(const QString &text, int length, QChar fill);
QString PadLeftBlank(const QString &text, int length);
QString PadRight(const QString &text, int length, QChar fill);
QString PadRightBlank(const QString &text, int length);

// Parsing. The Def0 forms give 0 for empty or invalid text and never raise; StrToFloatAnySep takes ".",
// "," and the decimal separator alike (the last one counts, the others are dropped) and raises
// EConvertError for invalid text.
long double StrToFloatDef0(const QString &text);
int StrToIntDef0(const QString &text);
long double StrToFloatAnySep(const QString &text);

// 10 to the power n (exact for 0 to 13).
long double Power10(int n);
// Rounds to |decimals| places, an exact half away from zero.
long double RoundDecimals(int decimals, long double value);

// The check of typed number text. Status: 0 correct, 1 thousands separator not allowed, 2 invalid
// character, 3 both signs, 4 decimal separator in an integer, 5 more than one decimal separator (the last
// problem found wins). The normalised text holds at most 28 characters; longer input is cut there.
enum : int {
    ZahlTextOk = 0,
    ZahlTextThousandsNotAllowed = 1,
    ZahlTextInvalidChar = 2,
    ZahlTextBothSigns = 3,
    ZahlTextDecimalInInteger = 4,
    ZahlTextSeveralDecimals = 5,
};
QString ZahlTextPruefen(const QString &text, bool thousandsAllowed, bool isFloat, int &status);
QString FloatTextPruefen(const QString &text, bool thousandsAllowed, int &status);
QString IntegerTextPruefen(const QString &text, bool thousandsAllowed, int &status);

// Number text of at least `width` characters, filled in front. With decimals other than 0, or a value
// of at least 1e9, the value is rounded half away from zero to |decimals| places; otherwise it is rounded
// to an integer with ties to even. Negative decimals blank the trailing zeros.
QString FloatToStrPad(int width, int decimals, QChar fill, long double value);
QString FloatToStrBlank(int width, int decimals, long double value);
QString FloatToStrZero(int width, int decimals, long double value);
// Trailing zeros (and a decimal separator reached by them) become blanks.
QString BlankTrailingZeros(const QString &text);

// A number for a fixed-width input field under the switches of `flags`; status 1 when the integer part
// does not fit (the text then lacks leading digits but still has the full width).
QString FormatNumberText(int width, int decimals, TMyNumFlags flags, long double value, long double emptyValue,
                         int &status);
QString FormatFloatText(int width, int decimals, TMyNumFlags flags, long double value, int &status);
QString FormatIntegerText(qint64 value, int width, TMyNumFlags flags, qint64 emptyValue, int &status);

// "*" matches any run, "?" one character, everything else itself (case counts); whole text, whole pattern.
bool WildcardMatch(const QString &text, const QString &pattern);
bool WildcardMatchP(const char16_t *text, const char16_t *pattern);

// Day-month-year date text with the date separator; two-digit years 50-99 are 19xx, 0-49 20xx.
void DatumTeileLesen(const QString &text, int &day, int &month, int &year);
TDateTime StrToDatumDMY(const QString &text);      // EConvertError for an impossible date
QString DatumToStrDMY(int length, TDateTime date); // length 8: dd/mm/yy, else dd/mm/yyyy
QString DatumUmformatieren(const QString &text, int length);
// hh:nn:ss:hh (hundredths) with the time separator, cut to `length`; blanks for the time 0.
QString TimeToStrHundredths(int length, TDateTime time);

// Reverses n bytes in place (big-endian storage codes).
void ReverseBytes(void *buffer, std::size_t n);
