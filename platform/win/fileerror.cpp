#include "platform/win/fileerror.h"

#include <cerrno>
#include <cstring>

namespace win {

QString fileErrorReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("kein Speicherplatz");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("keine Berechtigung");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("nicht gefunden");
    case EISDIR:
        return QStringLiteral("ist ein Verzeichnis");
    case EFBIG:
        return QStringLiteral("Datei zu groß");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler");
    case ELOOP:
        return QStringLiteral("zu viele symbolische Verknüpfungen");
    case NotRegularFile:
        return QStringLiteral("keine gewöhnliche Datei");
    default:
        return QStringLiteral("Systemfehler %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace win
