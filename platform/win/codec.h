// Windows-1252, the one-byte character set of record buffers, keys, the transfer format and settings files.
// This is the only place where text meets those bytes.
//
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control
// characters of the same value, as Windows' own converter does, so every byte value round-trips. Characters
// outside the set encode as "?".
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace win {

QByteArray toWin1252(QStringView text);
QString fromWin1252(QByteArrayView bytes);
char16_t win1252ToUnicode(unsigned char byte);
// The byte of `c`, or '?' when the set does not hold it.
unsigned char unicodeToWin1252(char16_t c);
bool isWin1252(char16_t c);
// The index of the first character of `text` that the set does not hold, or -1 when it holds them all.
qsizetype indexOfNonWin1252(QStringView text);
// The upper-case form in Windows-1252, one character for one and whatever the process locale: a letter
// becomes its capital when the set holds that capital (ä -> Ä, ÿ -> Ÿ); ß and µ, whose capitals it lacks,
// stay as they are, and so does every character outside the set.
QString upperCase1252(QStringView text);

} // namespace win
