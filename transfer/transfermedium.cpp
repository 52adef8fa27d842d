// The medium base, the medium factory and the newest-archive rule.
#include "transfer/transfermedium.h"

#include "general/filesystem/winfilesystem.h"
#include "platform/win/winname.h"
#include "platform/win/winpath.h"
#include "transfer/anchors.h"
#include "transfer/mediumfile.h"

#include <QIODevice>

TTransferMedium::TTransferMedium(const QString &) {}

TTransferMedium::~TTransferMedium()
{
    freeSettingsPage();
}

QWidget *TTransferMedium::makeSettingsPage(QWidget *panel)
{
    freeSettingsPage();
    m_page = new QWidget(panel);
    m_page->setObjectName(QStringLiteral("MediumSettings"));
    m_page->setGeometry(panel->rect());
    controls::setAnchors(m_page, controls::akLeft | controls::akTop | controls::akRight | controls::akBottom);
    m_page->show();
    return m_page;
}

void TTransferMedium::freeSettingsPage()
{
    delete m_page;
}

void TTransferMedium::FreeStream(std::unique_ptr<QIODevice> stream, bool &ok)
{
    if (!closeMediumFile(std::move(stream), ok))
        ok = false;
}

TMediumFactory::TMediumFactory(QObject *parent) : QObject(parent) {}

TMediumFactory::~TMediumFactory()
{
    Clear();
}

void TMediumFactory::RegisterMedium(const QString &code, const QString &caption, const QString &parameter,
                                    TTransferMediumClass mediumClass)
{
    m_registry.add(code, caption, parameter, mediumClass);
}

TTransferMedium *TMediumFactory::GetMedium(const QString &code)
{
    const qsizetype index = m_registry.indexOf(code);
    if (index < 0)
        throw EMediumFactoryError(QStringLiteral("Unbekanntes Medium: %1").arg(code));
    return m_registry.instance(index);
}

bool FindNewestArchive(const QString &pattern, QString &path, QString &format)
{
    return FindNewestArchive(QStringList{pattern}, path, format);
}

bool FindNewestArchive(const QStringList &patterns, QString &path, QString &format)
{
    path.clear();
    format.clear();
    bool found = false;
    quint32 best = 0;
    for (const QString &pattern : patterns) {
        const QString dir = win::extractFilePath(pattern);
        // Files only: a folder of an archive's name is none.
        for (const FoundFile &file : findFiles(pattern, faAnyFile & ~faDirectory)) {
            // The extension as Windows compares names, here and for the format below: a name taken as an archive
            // is read in the format its extension names.
            const QString ext = win::nameKey(win::extractFileExt(file.name));
            if (ext != QLatin1String(".UEB") && ext != QLatin1String(".SAR") && ext != QLatin1String(".ZIP"))
                continue;
            if (found && file.time <= best)
                continue;
            found = true;
            best = file.time;
            path = dir.isEmpty() || dir.endsWith(QLatin1Char('\\')) ? dir + file.name
                                                                    : dir + QLatin1Char('\\') + file.name;
        }
    }
    if (found)
        format = win::sameName(win::extractFileExt(path), u".ZIP") ? QStringLiteral("ZIP") : QStringLiteral("SAR");
    return found;
}
