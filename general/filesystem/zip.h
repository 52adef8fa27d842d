// TZip: reads the central directory of a ZIP archive, also of one spanned over removable disks whose volume
// labels read "PKBACK# " and the disk number, and joins the disks of a spanned archive into one file on a
// fixed disk. Paths are in Windows form. Where a disk must be changed the reader asks through a replaceable
// message-box routine (SetMessageBoxCallback).
#pragma once

#include "general/filesystem/ziprecords.h"
#include "general/foundation/exception.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ZipException : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("ZipException"); }
};

// Shows `text` with `caption` and message-box `flags` (Windows encoding) and returns the modal result
// (1 OK, 2 Cancel).
using TZipMessageBox = std::function<int(const QString &text, const QString &caption, int flags)>;
void SetMessageBoxCallback(TZipMessageBox routine);

// What the reader needs to know about the drive of a path: its type (2 removable, 3 fixed, 5 CD-ROM,
// 6 RAM disk; 0/1 unknown) and its volume label (nothing when the volume information cannot be read).
struct ZipDriveProbe
{
    std::function<int(const QString &windowsPath)> driveType;
    std::function<std::optional<QString>(const QString &windowsPath)> volumeLabel;
};
// Replaces the probe for all readers; an empty member falls back to the default (every mapped drive is a
// fixed disk with an empty label).
void SetZipDriveProbe(ZipDriveProbe probe);

// One entry of the central directory.
struct TZipDirEntry
{
    zip::CentralHeader header;
    bool encrypted = false;
    QString name;     // converted, "/" turned into "\"
    QByteArray extra; // as stored
    QString comment;
};

class TZip
{
public:
    using TZipProgressEvent =
        std::function<void(TZip *sender, const QString &fileName, qint64 bytesDone, qint64 totalBytes)>;

    TZip() = default;

    // Opens an archive; a name that does not exist becomes a new empty archive (22 bytes). Only a regular file
    // is read. Raises ZipException.
    void Open(const QString &fileName);
    bool IsSpanned() const;
    // Joins the disks of the spanned archive into `target` on a fixed disk: true when it is complete. The
    // target is a new file that takes its name when it is complete, in the place of a file that has it; a
    // declined disk prompt ends the join without an error (false), and like a failure leaves nothing under
    // the name. Raises ZipException, also when the target cannot be written.
    [[nodiscard]] bool Join(const QString &target);
    int MessageBox(const QString &text, const QString &caption, int flags);

    const QString &fileName() const { return m_fileName; }
    const zip::EndRecord &endRecord() const { return m_end; }
    const QString &comment() const { return m_comment; }
    qint64 endRecordPosition() const { return m_endPosition; }
    qint64 dataOffset() const { return m_dataOffset; }
    bool oemNames() const { return m_oem; }
    const QList<TZipDirEntry> &entries() const { return m_entries; }

    bool ShowProgressDialog = true;
    TZipProgressEvent OnMergeProgress;
    std::function<void(TZip *sender)> OnContentsChanged;

    // The disk number of the removable disk that holds `path` (from its "PKBACK# nnn" label), else 0.
    static int volumeNumber(const QString &path);

private:
    void readCentralDirectory();
    bool askForDisk(int number);

    QString m_fileName;
    bool m_oem = false;
    zip::EndRecord m_end;
    QString m_comment;
    qint64 m_endPosition = -1;
    qint64 m_dataOffset = 0;
    QList<TZipDirEntry> m_entries;
};

// Finds the end record in the last 65535 bytes of `data` read from the end of a stream of `size` bytes:
// its offset in `data`, or -1.
qint64 findZipEndRecord(const QByteArray &tail);
