// The drive combo box and the ejection of removable media.
#include "transfer/qordrivecombobox.h"

#include "general/foundation/looksettings.h"
#include "platform/win/winpath.h"
#include "transfer/driveinfo.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Builds the list at once with the default drive types. Only QComboBox::activated, which comes
// from the user's choice, raises OnChange, so the rebuilds of BuildList never do.
TQORDriveComboBox::TQORDriveComboBox(QWidget *parent)
    : QComboBox(parent), m_color(std::make_unique<TQORCtrlColor>(this, sctEingabeH)),
      m_font(std::make_unique<TQORCtrlFont>(this, sctAnzeigeV, sfnDefaultProp, sfsMedium))
{
    BuildList();
    connect(this, &QComboBox::activated, this, [this] { OnChange(this); });
}

TQORDriveComboBox::~TQORDriveComboBox()
{
    // A focus frame still shown when the combo is destroyed while focused is freed here as well.
    FreeFocusBevel(m_bevel);
    m_font.reset();
    m_color.reset();
}

void TQORDriveComboBox::enter()
{
    ShowFocusBevel(m_bevel, this, GetQorColor(sctFocusHighlight));
}

void TQORDriveComboBox::exit()
{
    FreeFocusBevel(m_bevel);
}

void TQORDriveComboBox::resizeEvent(QResizeEvent *event)
{
    // The focus frame sits around the combo, so after each resize or move it is placed anew;
    // without a frame there is nothing to follow.
    QComboBox::resizeEvent(event);
    if (m_bevel)
        m_bevel->Reposition(this);
}

void TQORDriveComboBox::moveEvent(QMoveEvent *event)
{
    QComboBox::moveEvent(event);
    if (m_bevel)
        m_bevel->Reposition(this);
}

void TQORDriveComboBox::SetDriveTypes(std::uint8_t types)
{
    // An unchanged set returns before BuildList, which buildCount lets a test see.
    if (types == m_driveTypes)
        return;
    m_driveTypes = types;
    BuildList();
}

QChar TQORDriveComboBox::Drive() const
{
    const int index = currentIndex();
    // Each item's data is its lower-case letter as a one-character string. Index -1 (an empty list
    // or no selection) gives the null character.
    return index < 0 ? QChar() : itemData(index).toString().at(0);
}

void TQORDriveComboBox::setDrive(QChar letter)
{
    // Lower-casing matches the item data, so "D" selects "d"; findData gives -1 for an unlisted
    // letter, and index -1 clears the selection.
    setCurrentIndex(findData(QString(letter.toLower())));
}

void TQORDriveComboBox::BuildList()
{
    // The selected letter is kept before clearing, and signals stay blocked while the list is
    // emptied and refilled.
    ++m_buildCount;
    const QChar selected = Drive();
    const QSignalBlocker blocker(this);
    clear();
    const std::uint32_t mask = drives::logicalDrives();
    // Bit n of the logical-drive mask stands for letter 'a'+n: a mask of 0x14 (bits 2 and 4) lists
    // c and e.
    for (int bit = 0; bit < 26; ++bit) {
        if (!(mask & (1u << bit)))
            continue;
        const QString letter(QChar(u'a' + bit));
        const QString root = letter + QStringLiteral(":\\");
        const int type = drives::driveType(root);
        // A type outside 0..7 has no bit in the 8-bit set and is dropped. With the default 124
        // (bits 2 to 6), types 0, 1 and 7 are dropped.
        if (type < 0 || type > 7 || !(m_driveTypes & (1u << type)))
            continue;
        const QString label = drives::volumeLabel(root);
        addItem(label.isEmpty() ? letter + QLatin1Char(':') : letter + QStringLiteral(": [") + label + QLatin1Char(']'),
                letter);
    }
    // The former drive is selected again when it is still listed; otherwise findData's -1 leaves
    // nothing selected.
    setCurrentIndex(selected.isNull() ? -1 : findData(QString(selected)));
}

QStringList &mutableEjectLog()
{
    // A function-local static, created on first use; ejectLog hands out a read-only view of this
    // same list.
    static QStringList log;
    return log;
}

const QStringList &ejectLog()
{
    return mutableEjectLog();
}

// The block device that the mount of `linuxDir` comes from, or empty.
static QString deviceOfMount(const QString &linuxDir)
{
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly))
        return QString();
    // A directory that does not exist gives an empty canonical path, which matches no mount point.
    const QString dir = QFileInfo(linuxDir).canonicalFilePath();
    QString device, best;
    for (const QByteArray &line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // Only lines whose source is a /dev/ node count. Lines with fewer than two fields, such as
        // the empty last one, are skipped.
        if (fields.size() < 2 || !fields[0].startsWith("/dev/"))
            continue;
        const QString point = QString::fromUtf8(fields[1]).replace(QStringLiteral("\\040"), QStringLiteral(" "));
        // A mount point counts when it is the directory or a parent of it, compared at a '/'
        // boundary, so /media/usb does not claim /media/usb2. The longest such point wins: for
        // /media/usb/docs, with / and /media/usb mounted, the device of /media/usb is taken.
        if ((dir == point || dir.startsWith(point == QLatin1String("/") ? point : point + QLatin1Char('/'))) &&
            point.size() > best.size()) {
            best = point;
            device = QString::fromUtf8(fields[0]);
        }
    }
    return device;
}

static bool ejectCdrom(const QString &device)
{
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    ::ioctl(fd, CDROM_LOCKDOOR, 0);
    // The door is unlocked first (CDROM_LOCKDOOR with 0). The result is true only when both the
    // eject and the close succeed.
    const bool ok = ::ioctl(fd, CDROMEJECT, 0) == 0;
    return ::close(fd) == 0 && ok;
}

// Unmount and power off through the desktop's disk service (udisks), the means a user session has.
static bool ejectRemovable(const QString &device)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("udisksctl"));
    if (tool.isEmpty())
        return false;
    QProcess::execute(tool, {QStringLiteral("unmount"), QStringLiteral("-b"), device});
    // Only the exit code of power-off (0 for success) decides the result.
    return QProcess::execute(tool, {QStringLiteral("power-off"), QStringLiteral("-b"), device}) == 0;
}

void EjectDrive(QChar letter, std::chrono::milliseconds limit)
{
    const QChar l = letter.toLower();
    const QString root = QString(l) + QStringLiteral(":\\");
    const int type = drives::driveType(root);
    if (type != win::DriveRemovable && type != win::DriveCdrom)
        return;
    // The letter is logged before any device is looked up, so a drive without a device still
    // appears in the log.
    mutableEjectLog().append(QString(l));
    QString device;
    // A declared drive takes its device from the declaration. Otherwise the directory the drive
    // maps to is looked up in the mount table.
    if (const std::optional<win::DriveDeclaration> declared = win::declaredDrive(l))
        device = declared->device; // a declared drive without a device only records the eject
    else if (const std::optional<QString> target = win::driveRoot(l))
        device = deviceOfMount(*target);
    if (device.isEmpty())
        return;
    const bool cdrom = type == win::DriveCdrom;
    // The thread captures the device and the kind by value, so it needs nothing from this frame
    // once the wait has ended early.
    QThread *eject = QThread::create([device, cdrom] { (void)(cdrom ? ejectCdrom(device) : ejectRemovable(device)); });
    eject->setObjectName(QStringLiteral("drive eject")); // the thread's name in the system's task list
    // The thread deletes itself when it finishes, also after the caller has stopped waiting.
    QObject::connect(eject, &QThread::finished, eject, &QObject::deleteLater);
    QEventLoop wait;
    // Both quit connections have the local loop as their context. They are dropped when the loop
    // goes out of scope, so a late finish reaches nothing.
    QObject::connect(eject, &QThread::finished, &wait, &QEventLoop::quit);
    QTimer::singleShot(limit, &wait, &QEventLoop::quit);
    eject->start();
    // The loop runs until the thread ends or the limit passes, whichever comes first.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}
