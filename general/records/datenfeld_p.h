// Not API: helpers that the field families of this layer share.
#pragma once

#include "general/foundation/qorinfo.h"
#include "general/records/datenfeld.h"

#include <exception>
#include <type_traits>

// The exception convention for a field operation: the context "<class>.<operation>" is built only when an
// exception passes.
template <typename F> auto TDatenFeld::guarded(const char *operation, F &&body) const
{
    using R = decltype(body());
    try {
        return body();
    } catch (...) {
        GlobalInfo->HandleException(ClassName() + u'.' + QLatin1String(operation), std::current_exception(),
                                    /*reraise=*/true);
    }
    if constexpr (!std::is_void_v<R>)
        return R{};
}

// The message group of the programmer errors of record sets and their fields.
inline const QString DtaClass = QStringLiteral("DTACLASS");

namespace records {

// Text without its trailing blanks and control characters (characters up to U+0020).
QString trimRightControls(const QString &text);
// Text without its leading blanks and control characters.
QString trimLeftControls(const QString &text);
// Compares two texts by their Windows-1252 bytes: <0, 0, >0.
int compareBytes(QStringView a, QStringView b);
// The Windows-1252 byte of a character.
unsigned char byteOf(QChar c);
// `text` padded on the right with `fill` or cut to `length` characters.
QString padOrCut(const QString &text, int length, QChar fill);

} // namespace records
