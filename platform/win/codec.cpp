#include "platform/win/codec.h"

#include <array>

namespace win {

// 0x80..0x9F of Windows-1252; the five undefined bytes keep their C1 value.
static constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t win1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControls[byte - 0x80];
    return byte;
}

static int encodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < int(HighControls.size()); ++i) {
        if (HighControls[i] == c)
            return 0x80 + i;
    }
    return -1;
}

unsigned char unicodeToWin1252(char16_t c)
{
    const int b = encodeChar(c);
    return b < 0 ? '?' : static_cast<unsigned char>(b);
}

bool isWin1252(char16_t c)
{
    return encodeChar(c) >= 0;
}

qsizetype indexOfNonWin1252(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isWin1252(text[i].unicode()))
            return i;
    }
    return -1;
}

QString upperCase1252(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out) {
        const char16_t upper = c.toUpper().unicode();
        if (isWin1252(c.unicode()) && isWin1252(upper))
            c = QChar(upper);
    }
    return out;
}

QByteArray toWin1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(static_cast<char>(unicodeToWin1252(c.unicode())));
    return out;
}

QString fromWin1252(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(QChar(win1252ToUnicode(static_cast<unsigned char>(b))));
    return out;
}

} // namespace win
