// Drive declarations of the drive table.
#include "platform/win/drivedeclaration.h"

#include "platform/win/regularfile.h"
#include "platform/win/winpath.h"

namespace win {

QString driveDeclarationPath(QChar letter)
{
    return driveTableEntry(letter, QLatin1String(".drive"))
        .value_or(driveTableDir() + QLatin1Char('/') + letter.toLower() + QStringLiteral(".drive"));
}

static int typeOfName(const QString &name)
{
    static const struct
    {
        const char *name;
        int type;
    } types[] = {
        {"removable", DriveRemovable}, {"fixed", DriveFixed},     {"remote", DriveRemote},
        {"cdrom", DriveCdrom},         {"ramdisk", DriveRamDisk},
    };
    for (const auto &t : types)
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return t.type;
    return DriveUnknown;
}

std::optional<DriveDeclaration> declaredDrive(QChar letter)
{
    const std::unique_ptr<QFile> file = openRegularFile(driveDeclarationPath(letter), QIODevice::ReadOnly);
    if (!file)
        return std::nullopt;
    DriveDeclaration declaration;
    bool haveType = false, haveLabel = false, haveDevice = false; // the first of each key wins
    for (const QByteArray &raw : file->readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('[')) || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (!haveType && key.compare(QLatin1String("Type"), Qt::CaseInsensitive) == 0) {
            declaration.type = typeOfName(value);
            haveType = true;
        } else if (!haveLabel && key.compare(QLatin1String("Label"), Qt::CaseInsensitive) == 0) {
            declaration.label = value;
            haveLabel = true;
        } else if (!haveDevice && key.compare(QLatin1String("Device"), Qt::CaseInsensitive) == 0) {
            declaration.device = value;
            haveDevice = true;
        }
    }
    return declaration;
}

bool isNetworkFileSystem(unsigned long type)
{
    constexpr unsigned long Nfs = 0x6969, Smb = 0x517B, Cifs = 0xFF534D42, Smb2 = 0xFE534D42, Coda = 0x73757245,
                            Afs = 0x5346414F, Ncp = 0x564C;
    switch (type) {
    case Nfs:
    case Smb:
    case Cifs:
    case Smb2:
    case Coda:
    case Afs:
    case Ncp:
        return true;
    default:
        return false;
    }
}

} // namespace win
