// Opening the volume file of a medium.
#include "transfer/mediumfile.h"

#include "general/filesystem/wholefile.h"
#include "platform/win/regularfile.h"
#include "platform/win/winpath.h"

std::unique_ptr<QIODevice> openMediumFile(const QString &fileName, quint8 mode)
{
    const std::optional<QString> target = fileName.isEmpty() ? std::nullopt : win::toLinuxPath(fileName);
    if (!target)
        return nullptr;
    if (mode == 0)
        return win::openRegularFile(*target, QIODevice::ReadOnly);
    auto file = std::make_unique<WholeFile>(*target);
    if (!file->open(QIODevice::WriteOnly))
        return nullptr;
    return file;
}

bool closeMediumFile(std::unique_ptr<QIODevice> stream, bool whole)
{
    auto *created = qobject_cast<WholeFile *>(stream.get());
    return !created || (whole && created->commit()); // freed without its name, one that is not whole goes
}
