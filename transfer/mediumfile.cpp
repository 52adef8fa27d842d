// Opening the volume file of a medium.
#include "transfer/mediumfile.h"

#include "platform/win/winpath.h"

#include <QFile>

std::unique_ptr<QIODevice> openMediumFile(const QString &fileName, quint8 mode)
{
    const std::optional<QString> target = fileName.isEmpty() ? std::nullopt : win::toLinuxPath(fileName);
    if (!target)
        return nullptr;
    auto file = std::make_unique<QFile>(*target);
    if (!file->open(mode == 0 ? QIODevice::ReadOnly : QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    return file;
}
