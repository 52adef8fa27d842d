// Text helpers shared by the input-mask engine's sources. Not part of the engine's interface.
#pragma once

#include "general/screens/maskkern/maskkern.h"

#include <QString>

namespace maskkern_detail {

inline QString rightTrimmed(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

// Upper case by the system's character rules (maskUpper), character by character.
inline QString upperCased(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        c = maskUpper(c);
    return result;
}

} // namespace maskkern_detail
