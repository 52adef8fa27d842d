// Finding a platform library: the program's folder, the current folder, the system's library folders.
#include "transfer/isdn/dllutil.h"

#include "platform/win/library.h"
#include "platform/win/winpath.h"

#include <QDir>
#include <QFileInfo>

QStringList libraryFolders()
{
    return {QStringLiteral("/usr/local/lib"), QStringLiteral("/usr/lib/x86_64-linux-gnu"), QStringLiteral("/usr/lib64"),
            QStringLiteral("/usr/lib"),       QStringLiteral("/lib/x86_64-linux-gnu"),     QStringLiteral("/lib")};
}

QString FindDll(const QString &FileName)
{
    if (!win::extractFilePath(FileName).isEmpty()) {
        const std::optional<QString> path = win::toLinuxPath(FileName);
        return path && QFileInfo(*path).isFile() ? *path : QString();
    }
    const QString name = win::linuxLibraryName(FileName);
    const QStringList folders = QStringList{win::programDir(), QDir::currentPath()} + libraryFolders();
    for (const QString &folder : folders) {
        const QString candidate = folder + QLatin1Char('/') + name;
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}
