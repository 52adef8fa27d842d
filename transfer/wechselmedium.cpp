// The removable medium.
#include "transfer/wechselmedium.h"

#include "general/foundation/format.h"
#include "general/foundation/messagepresenter.h"
#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "platform/win/winpath.h"
#include "transfer/anchors.h"
#include "transfer/driveinfo.h"
#include "transfer/mediumfile.h"
#include "transfer/qordrivecombobox.h"

#include <QGuiApplication>

static bool removableType(int type)
{
    return type == win::DriveRemovable || type == win::DriveCdrom || type == win::DriveRamDisk;
}

TWechselMedium::TWechselMedium(const QString &parameter) : TTransferMedium(parameter)
{
    const std::uint32_t mask = drives::logicalDrives();
    for (int bit = 0; bit < 26; ++bit) {
        const QChar letter(u'a' + bit);
        if ((mask & (1u << bit)) && removableType(drives::driveType(QString(letter) + QStringLiteral(":\\"))))
            RemovableDrives.set(letter.unicode());
    }
    SetParm(parameter);
}

bool TWechselMedium::isRemovable(QChar letter) const
{
    return letter.unicode() < RemovableDrives.size() && letter.unicode() != 0 && RemovableDrives.test(letter.unicode());
}

QString TWechselMedium::driveRoot() const
{
    return QString(Drive) + QStringLiteral(":\\");
}

bool TWechselMedium::GetRemoveable()
{
    return withContext("TWechselMedium.GetRemoveable",
                       [&] { return !Drive.isNull() && removableType(drives::driveType(driveRoot())); });
}

qint64 TWechselMedium::GetFreeSpace()
{
    return withContext("TWechselMedium.GetFreeSpace", [&] {
        qint64 free = 0;
        if (!drives::diskFreeSpace(driveRoot(), free))
            throw Exception(QStringLiteral("Das Gerät ist nicht bereit."));
        return free;
    });
}

QString TWechselMedium::GetParm()
{
    return withContext("TWechselMedium.GetParm",
                       [&] { return !Drive.isNull() && ConfigValidate(true) ? QString(Drive) : QString(); });
}

void TWechselMedium::SetParm(const QString &parm)
{
    withContext("TWechselMedium.SetParm", [&] {
        Drive = parm.isEmpty() ? QChar() : parm.at(0);
        ConfigValidate(true);
    });
}

QString TWechselMedium::GetCaption()
{
    return QStringLiteral("Laufwerk auswählen");
}

QString TWechselMedium::zipWorkFile()
{
    QString name;
    if (OnGetZipFileName)
        OnGetZipFileName(this, name);
    if (name.isEmpty())
        name = GetDatenPfad(QStringLiteral("STATEMP"),
                            ::Format(QStringLiteral("%s%.3d.%s"), {Kennung, 1, TTransferMedium::Format}));
    return name;
}

void TWechselMedium::GetMediumNames(QString &target, QString &source)
{
    withContext("TWechselMedium.GetMediumNames", [&] {
        target.clear();
        target = zipWorkFile();
        if (Mode == 0) {
            QString format;
            FindNewestArchive(driveRoot() +
                                  ::Format(QStringLiteral("%s%.3d.%s"), {Kennung, VolumeNo, QStringLiteral("*")}),
                              source, format);
        } else {
            source = driveRoot() + ::Format(QStringLiteral("%s%.3d.%s"), {Kennung, VolumeNo, TTransferMedium::Format});
        }
    });
}

QString TWechselMedium::GetFileName()
{
    if (Mode != 0)
        return driveRoot() + ::Format(QStringLiteral("%s%.3d.%s"), {Kennung, VolumeNo, TTransferMedium::Format});
    QString path, format;
    FindNewestArchive(driveRoot() + ::Format(QStringLiteral("%s%.3d.%s"), {Kennung, VolumeNo, QStringLiteral("*")}),
                      path, format);
    TTransferMedium::Format = format;
    return path;
}

void TWechselMedium::ConfigStart(QWidget *panel)
{
    withContext("TWechselMedium.ConfigStart", [&] {
        QWidget *page = makeSettingsPage(panel);
        auto *label = new TQORAttachLabel(page);
        controls::placeLabel(label, QRect(4, 4, page->width() - 8, 45), Qt::AlignLeft | Qt::AlignTop,
                             controls::akLeft | controls::akTop | controls::akRight);
        label->setText(QStringLiteral("Wählen Sie das Laufwerk des Wechselmediums (Diskette/Jaz/Zip) aus."));
        label->show();
        if (Drive.isNull()) {
            for (int l = 'a'; l <= 'z'; ++l) {
                if (isRemovable(QChar(l)) && MediumInserted(QChar(l))) {
                    Drive = QChar(l);
                    break;
                }
            }
        }
        m_combo = new TQORDriveComboBox(page);
        m_combo->setObjectName(QStringLiteral("DriveComboBox"));
        m_combo->setGeometry(68, 75, 145, 26);
        m_combo->SetDriveTypes((1u << win::DriveRemovable) | (1u << win::DriveCdrom));
        m_combo->OnChange = [this](QObject *sender) { DriveComboChange(sender); };
        m_combo->setDrive(Drive);
        m_combo->show();
    });
}

void TWechselMedium::DriveComboChange(QObject *)
{
    withContext("TWechselMedium.DriveComboChange", [&] {
        if (m_combo)
            Drive = m_combo->Drive();
    });
}

bool TWechselMedium::ConfigValidate(bool silent)
{
    return withContext("TWechselMedium.ConfigValidate", [&] {
        const bool valid = isRemovable(Drive);
        if (!valid)
            Drive = QChar();
        if (m_combo)
            m_combo->setDrive(Drive);
        if (!valid && !silent)
            GlobalInfo->ShowMeldung(0, FormatArgs{}, nullptr, m_combo, 1000, QStringLiteral("WMEDIUM"));
        return valid;
    });
}

void TWechselMedium::ConfigEnd(bool)
{
    withContext("TWechselMedium.ConfigEnd", [&] { freeSettingsPage(); });
}

std::unique_ptr<QIODevice> TWechselMedium::CreateStream(QString &fileName, bool reportErrors)
{
    return withContext("TWechselMedium.CreateStream", [&]() -> std::unique_ptr<QIODevice> {
        if (TTransferMedium::Format == QLatin1String("ZIP")) {
            fileName.clear();
            fileName = zipWorkFile();
        } else {
            fileName = GetFileName();
        }
        std::unique_ptr<QIODevice> stream = openMediumFile(fileName, Mode);
        if (!stream && reportErrors)
            GlobalInfo->CheckRaise(QStringLiteral("TWechselMedium.CreateStream"), 101, QStringLiteral("WMEDIUM"),
                                   fileName);
        return stream;
    });
}

bool TWechselMedium::MediumInserted(QChar letter)
{
    qint64 free = 0;
    return !letter.isNull() && drives::diskFreeSpace(QString(letter) + QStringLiteral(":\\"), free);
}

bool TWechselMedium::InsertMedium(int volume)
{
    return withContext("TWechselMedium.InsertMedium", [&] {
        if (!GetRemoveable())
            return true;
        bool inserted;
        if (VolumeNo == 0) {
            inserted = MediumInserted(Drive);
        } else {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            EjectDrive(Drive);
            QGuiApplication::restoreOverrideCursor();
            inserted = false;
        }
        VolumeNo = volume;
        while (!inserted) {
            if (GlobalInfo->ShowMeldung(1, {volume, driveRoot()}, nullptr, nullptr, 21, QStringLiteral("WMEDIUM")) !=
                mrOk)
                return false;
            inserted = MediumInserted(Drive);
            if (!inserted)
                GlobalInfo->ShowMeldung(0, 22, QStringLiteral("WMEDIUM"));
        }
        return true;
    });
}
