// The medium base, the medium factory and the newest-archive rule.
#include "transfer/transfermedium.h"

#include "general/filesystem/winfilesystem.h"
#include "platform/win/winpath.h"

#include <QIODevice>

TTransferMedium::TTransferMedium(const QString &) {}

TTransferMedium::~TTransferMedium() = default;

void TTransferMedium::FreeStream(std::unique_ptr<QIODevice> stream, bool &)
{
    stream.reset();
}

TMediumFactory::TMediumFactory(QObject *parent) : QObject(parent) {}

TMediumFactory::~TMediumFactory()
{
    Clear();
}

qsizetype TMediumFactory::indexOf(const QString &code) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const QString &entry = m_entries[i];
        if (QStringView(entry).left(entry.indexOf(QLatin1Char('='))).compare(code, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TMediumFactory::RegisterMedium(const QString &code, const QString &caption, const QString &parameter,
                                    TTransferMediumClass mediumClass)
{
    Q_ASSERT_X(!code.contains(QLatin1Char('=')), "TMediumFactory", "a code must not contain '='");
    if (indexOf(code) >= 0)
        return;
    m_entries.append(code + QLatin1Char('=') + parameter);
    m_classes.push_back(mediumClass);
    m_captions.append(caption);
}

QString TMediumFactory::GetCode(int index) const
{
    const QString entry = m_entries.value(index);
    return entry.left(entry.indexOf(QLatin1Char('=')));
}

TTransferMedium *TMediumFactory::GetMedium(const QString &code)
{
    const qsizetype index = indexOf(code);
    if (index < 0)
        throw EMediumFactoryError(QStringLiteral("Unbekanntes Medium: %1").arg(code));
    if (m_instances.size() <= size_t(index))
        m_instances.resize(size_t(index) + 1);
    std::unique_ptr<TTransferMedium> &slot = m_instances[size_t(index)];
    if (!slot) {
        const QString &entry = m_entries[index];
        slot = m_classes[size_t(index)](entry.mid(entry.indexOf(QLatin1Char('=')) + 1));
    }
    return slot.get();
}

void TMediumFactory::Clear()
{
    m_instances.clear();
    m_entries.clear();
    m_classes.clear();
    m_captions.clear();
}

bool FindNewestArchive(const QString &pattern, QString &path, QString &format)
{
    path.clear();
    format.clear();
    const QString dir = win::extractFilePath(pattern);
    bool found = false;
    quint32 best = 0;
    for (const FoundFile &file : findFiles(pattern, faAnyFile)) {
        const QString ext = win::extractFileExt(file.name).toUpper();
        if (ext != QLatin1String(".UEB") && ext != QLatin1String(".SAR") && ext != QLatin1String(".ZIP"))
            continue;
        if (found && file.time <= best)
            continue;
        found = true;
        best = file.time;
        path = dir.isEmpty() || dir.endsWith(QLatin1Char('\\')) ? dir + file.name
                                                                : dir + QLatin1Char('\\') + file.name;
    }
    if (found)
        format = win::extractFileExt(path).compare(QLatin1String(".ZIP"), Qt::CaseInsensitive) == 0
                     ? QStringLiteral("ZIP")
                     : QStringLiteral("SAR");
    return found;
}
