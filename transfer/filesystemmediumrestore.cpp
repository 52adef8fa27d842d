// The restore engine on a transfer medium.
#include "transfer/filesystemmediumrestore.h"

#include <QIODevice>

TFileSystemMediumRestore::TFileSystemMediumRestore(QObject *parent) : TCustomFilesystemRestore(parent) {}

bool TFileSystemMediumRestore::Execute(int mode)
{
    if (!m_mediumFactory)
        throw EBackupError(QStringLiteral("Keine Medien-Factory vorhanden."));
    m_medium = m_mediumFactory->GetMedium(Medium);
    m_medium->Mode = 0;
    m_medium->Kennung = MediumKennung;
    m_medium->Format = m_format;
    return TCustomFilesystemRestore::Execute(mode);
}

void TFileSystemMediumRestore::GetMediumNames(QString &target, QString &source)
{
    m_medium->GetMediumNames(target, source);
}

std::unique_ptr<QIODevice> TFileSystemMediumRestore::OpenVolume(bool reportErrors)
{
    m_medium->Kennung = MediumKennung;
    std::unique_ptr<QIODevice> stream = m_medium->CreateStream(m_volumeName, reportErrors);
    if (!stream)
        return stream;
    if (m_medium->Format != QLatin1String("ZIP") && m_medium->Format != QLatin1String("SAR")) {
        bool ok = false;
        m_medium->FreeStream(std::move(stream), ok);
        throw Exception(QStringLiteral("Unknown format [") + m_medium->Format + QLatin1Char(']'));
    }
    m_format = m_medium->Format;
    return stream;
}

void TFileSystemMediumRestore::CloseVolume(std::unique_ptr<QIODevice> stream, bool &ok)
{
    m_medium->FreeStream(std::move(stream), ok);
}

bool TFileSystemMediumRestore::IsMultiVolume()
{
    return m_medium->GetRemoveable();
}

bool TFileSystemMediumRestore::RequestVolume(int number)
{
    return m_medium->InsertMedium(number);
}
