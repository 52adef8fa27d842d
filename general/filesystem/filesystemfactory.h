// The registry of file systems by code. An archive names, per file, the code of the file system it belongs to;
// the restore engine asks this factory for it. Codes are compared without regard to case; a second
// registration of a code is ignored; each file system is created on first use with its registered parameter
// and belongs to the factory.
#pragma once

#include "general/filesystem/coderegistry.h"
#include "general/filesystem/virtualfilesystem.h"

#include <QObject>

// An unknown code: "Unbekanntes Filesystem: %s".
class EFSFactoryError : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EFSFactoryError"); }
};

// The "class" of a file system: makes an instance from the registered parameter.
using TVirtualFileSystemClass = CodeRegistry<TVirtualFileSystem>::Class;

template <class FileSystem> std::unique_ptr<TVirtualFileSystem> fileSystemClass(const QString &parameter)
{
    return std::make_unique<FileSystem>(parameter);
}

class TFileSystemFactory : public QObject
{
    Q_OBJECT
public:
    explicit TFileSystemFactory(QObject *parent = nullptr);
    ~TFileSystemFactory() override;

    // Registers `code` (must not contain "="); nothing happens when the code is registered already.
    void RegisterFileSystem(const QString &code, const QString &caption, const QString &parameter,
                            TVirtualFileSystemClass fileSystemClass);
    // The instance for `code`, created on first use; EFSFactoryError for an unknown code. A constructor that
    // raises leaves no instance behind, so the next call tries again. The factory keeps ownership.
    TVirtualFileSystem *GetFileSystem(const QString &code);
    // Whether `code` is registered (nothing is created).
    bool isRegistered(const QString &code) const { return m_registry.indexOf(code) >= 0; }
    // Frees every instance and forgets every registration.
    void Clear();

    // The registrations in order, each "code=parameter", and their captions.
    const QStringList &registrations() const { return m_registry.entries(); }
    const QStringList &captions() const { return m_registry.captions(); }

private:
    CodeRegistry<TVirtualFileSystem> m_registry;
};
