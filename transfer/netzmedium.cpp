// The network medium.
#include "transfer/netzmedium.h"

#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "transfer/anchors.h"
#include "transfer/driveinfo.h"
#include "transfer/mediumfile.h"

TNetzMedium::TNetzMedium(const QString &parameter) : TTransferMedium(parameter)
{
    GetProfiles(Profiles, true);
    const QString current = GetCurrentProfile();
    const int index = indexOfProfile(current);
    if (!current.isEmpty() && index >= 0) {
        const QString &entry = Profiles.at(index);
        CurrentProfileText = entry.mid(entry.indexOf(QLatin1Char('=')) + 1);
        Profiles.removeAt(index);
    }
    Selected = indexOfProfile(parameter);
}

int TNetzMedium::indexOfProfile(const QString &name) const
{
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < Profiles.size(); ++i) {
        const QString &entry = Profiles.at(i);
        if (QStringView(entry).left(entry.indexOf(QLatin1Char('='))).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TNetzMedium::selectedName() const
{
    if (Selected < 0 || Selected >= Profiles.size())
        return QString();
    const QString &entry = Profiles.at(Selected);
    return entry.left(entry.indexOf(QLatin1Char('=')));
}

qint64 TNetzMedium::GetFreeSpace()
{
    return withContext("TNetzMedium.GetFreeSpace", [&]() -> qint64 {
        const QString name = selectedName();
        if (name.isEmpty())
            return 0;
        qint64 free = 0;
        if (!drives::diskFreeSpace(GetLinkedDatenPfad(name, QStringLiteral("STATEMP"), QString()), free))
            throw Exception(QStringLiteral("Das System kann den angegebenen Pfad nicht finden."));
        return free;
    });
}

QString TNetzMedium::GetParm()
{
    return withContext("TNetzMedium.GetParm", [&] { return selectedName(); });
}

void TNetzMedium::SetParm(const QString &parm)
{
    withContext("TNetzMedium.SetParm", [&] { Selected = indexOfProfile(parm); });
}

QString TNetzMedium::GetCaption()
{
    return QStringLiteral("Verzeichisprofil auswählen.");
}

void TNetzMedium::GetMediumNames(QString &, QString &)
{
    throw Exception(QStringLiteral("Abstrakter Fehler"));
}

void TNetzMedium::ConfigStart(QWidget *panel)
{
    withContext("TNetzMedium.ConfigStart", [&] {
        const int all = controls::akLeft | controls::akTop | controls::akRight | controls::akBottom;
        QWidget *page = makeSettingsPage(panel);
        auto *label = new TQORAttachLabel(page);
        label->setObjectName(QStringLiteral("lblProfil"));
        if (Mode == 1 && !Profiles.isEmpty()) {
            controls::placeLabel(label, QRect(4, 4, page->width() - 8, 22), Qt::AlignLeft | Qt::AlignTop,
                                 controls::akLeft | controls::akTop | controls::akRight);
            label->setText(QStringLiteral("Wählen Sie das Verzeichnisprofil aus."));
            m_list = new TQORStdListBox(page);
            m_list->setGeometry(8, 30, page->width() - 16, page->height() - 38);
            controls::setAnchors(m_list, all);
            for (const QString &entry : std::as_const(Profiles))
                m_list->addItem(entry.mid(entry.indexOf(QLatin1Char('=')) + 1));
            m_list->setCurrentRow(-1);
            // The list's click event: a choice with the mouse or with the keys.
            QObject::connect(m_list, &QListWidget::currentRowChanged, m_list, [this] { ListBoxClick(m_list); });
            m_list->show();
            ListBoxClick(m_list);
        } else {
            controls::placeLabel(label, QRect(4, 4, page->width() - 8, page->height() - 8), Qt::AlignCenter, all);
            if (Mode == 1)
                label->setText(QStringLiteral("Es sind keine Verzeichnisprofile vorhanden."));
            else if (!CurrentProfileText.isEmpty())
                label->setText(QStringLiteral("Das aktuelle Verzeichnisprofil ist ") + CurrentProfileText +
                               QLatin1Char('.'));
            else
                label->setText(QStringLiteral("Es ist kein aktuelles Verzeichnisprofil vorhanden"));
        }
        label->show();
    });
}

void TNetzMedium::ListBoxClick(QObject *)
{
    withContext("TNetzMedium.ListBoxClick", [&] {
        if (m_list)
            Selected = m_list->currentRow();
    });
}

bool TNetzMedium::ConfigValidate(bool silent)
{
    return withContext("TNetzMedium.ConfigValidate", [&] {
        if (Mode != 1)
            return true;
        const bool valid = Selected >= 0 && Selected < Profiles.size();
        if (!valid && !silent) {
            if (Profiles.isEmpty()) {
                GlobalInfo->ShowMeldung(0, 1001, QStringLiteral("NMEDIUM"));
            } else {
                GlobalInfo->ShowMeldung(0, FormatArgs{}, nullptr, m_list, 1000, QStringLiteral("NMEDIUM"));
                if (m_list)
                    m_list->setFocus();
            }
        }
        return valid;
    });
}

void TNetzMedium::ConfigEnd(bool discard)
{
    withContext("TNetzMedium.ConfigEnd", [&] {
        if (!discard && m_list)
            Selected = m_list->currentRow();
        freeSettingsPage();
    });
}

std::unique_ptr<QIODevice> TNetzMedium::CreateStream(QString &fileName, bool)
{
    return withContext("TNetzMedium.CreateStream", [&] {
        if (Mode == 0) {
            QString format;
            FindNewestArchive(GetDatenPfad(QStringLiteral("STATEMP"), Kennung + QStringLiteral("001.*")), fileName,
                              format);
            Format = format;
        } else {
            const QString name = selectedName();
            fileName = name.isEmpty() ? QString()
                                      : GetLinkedDatenPfad(name, QStringLiteral("STATEMP"),
                                                           Kennung + QStringLiteral("001.") + Format);
        }
        std::unique_ptr<QIODevice> stream = openMediumFile(fileName, Mode);
        if (!stream)
            GlobalInfo->CheckRaise(QStringLiteral("TNetzMedium.CreateStream"), 101, QStringLiteral("NMEDIUM"),
                                   fileName);
        return stream;
    });
}
