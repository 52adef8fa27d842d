#include "general/filesystem/filesystemfactory.h"

TFileSystemFactory::TFileSystemFactory(QObject *parent) : QObject(parent) {}

TFileSystemFactory::~TFileSystemFactory()
{
    Clear();
}

qsizetype TFileSystemFactory::indexOf(const QString &code) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const QString &entry = m_entries[i];
        if (QStringView(entry).left(entry.indexOf(QLatin1Char('='))).compare(code, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TFileSystemFactory::RegisterFileSystem(const QString &code, const QString &caption, const QString &parameter,
                                            TVirtualFileSystemClass fileSystemClass)
{
    Q_ASSERT_X(!code.contains(QLatin1Char('=')), "TFileSystemFactory", "a code must not contain '='");
    if (indexOf(code) >= 0)
        return;
    m_entries.append(code + QLatin1Char('=') + parameter);
    m_classes.push_back(fileSystemClass);
    m_captions.append(caption);
}

TVirtualFileSystem *TFileSystemFactory::GetFileSystem(const QString &code)
{
    const qsizetype index = indexOf(code);
    if (index < 0)
        throw EFSFactoryError(QStringLiteral("Unbekanntes Filesystem: %1").arg(code));
    if (m_instances.size() <= size_t(index))
        m_instances.resize(index + 1);
    std::unique_ptr<TVirtualFileSystem> &slot = m_instances[index];
    if (!slot) {
        const QString &entry = m_entries[index];
        slot = m_classes[index](entry.mid(entry.indexOf(QLatin1Char('=')) + 1));
    }
    return slot.get();
}

void TFileSystemFactory::Clear()
{
    m_instances.clear();
    m_entries.clear();
    m_classes.clear();
    m_captions.clear();
}
