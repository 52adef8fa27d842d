// Windows-1252, the one-byte character set of record buffers, keys, the transfer format and old settings
// files. This is the only place where text meets those bytes.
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

// Settings files: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString decodeSettingsText(const QByteArray &bytes);

} // namespace win
