// The registry of file systems by code.
#include "general/filesystem/filesystemfactory.h"

TFileSystemFactory::TFileSystemFactory(QObject *parent) : QObject(parent) {}

TFileSystemFactory::~TFileSystemFactory()
{
    // Clear also runs on destruction, so every file system the factory created is freed with it
    // and no pointer from GetFileSystem outlives the factory.
    Clear();
}

void TFileSystemFactory::RegisterFileSystem(const QString &code, const QString &caption, const QString &parameter,
                                            TVirtualFileSystemClass fileSystemClass)
{
    m_registry.add(code, caption, parameter, fileSystemClass);
}

TVirtualFileSystem *TFileSystemFactory::GetFileSystem(const QString &code)
{
    const qsizetype index = m_registry.indexOf(code);
    // An unknown code throws instead of returning null, so callers use the returned pointer
    // without checking it.
    if (index < 0)
        throw EFSFactoryError(QStringLiteral("Unbekanntes Filesystem: %1").arg(code));
    return m_registry.instance(index);
}

void TFileSystemFactory::Clear()
{
    m_registry.clear();
}
