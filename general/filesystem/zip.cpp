// The ZIP reader and the joiner of spanned disks.
#include "general/filesystem/zip.h"

#include "general/filesystem/wholefile.h"
#include "platform/win/regularfile.h"
#include "platform/win/winpath.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>

#include <cerrno>
#include <memory>

static const char *const PromptDisk =
    "Bitte [ Medium %1 ] der Archivdatei einlegen\nund anschließend mit [ OK ] bestätigen ...";
static const char *const PromptLastDisk =
    "Dies ist [ Medium %1 ] einer aufgeteilten Archivdatei.\nBitte die letzte Disk der Archivdatei einlegen\n"
    "und mit [ OK ] bestätigen ...";
static const char *const ErrDrive = "Fehler beim Zugriff auf das angegebene Laufwerk!";
static const char *const ErrCreate = "Fehler beim Erstellen von \n\"%1\"";
static const char *const ErrInvalid = "\"%1\"\nist keine gültige Archivdatei.";
static const char *const ErrCentral = "Error reading CentralFileHeader.";
static const char *const ErrEnd = "Error reading EndOfCentralHeader.";
static const char *const ErrNotSpanned = "Es handelt sich nicht um eine verteilte Archivdatei.";
static const char *const ErrNotFixed = "Verteilte Archivdateien können nur auf Festplatten zusammengefügt werden.";
static const char *const ErrSpanSignature = "Error reading multiple disk signature";

constexpr int FlagsOkCancelInformation = 65;
constexpr int ResultOk = 1;
constexpr qint64 JoinBlock = 32768;

static TZipMessageBox &messageBoxRoutine()
{
    static TZipMessageBox routine;
    return routine;
}

void SetMessageBoxCallback(TZipMessageBox routine)
{
    messageBoxRoutine() = std::move(routine);
}

static ZipDriveProbe &driveProbe()
{
    static ZipDriveProbe probe;
    return probe;
}

void SetZipDriveProbe(ZipDriveProbe probe)
{
    driveProbe() = std::move(probe);
}

static int driveTypeOf(const QString &path)
{
    if (driveProbe().driveType)
        return driveProbe().driveType(path);
    return win::toLinuxPath(path) ? 3 : 1;
}

static std::optional<QString> volumeLabelOf(const QString &path)
{
    if (driveProbe().volumeLabel)
        return driveProbe().volumeLabel(path);
    if (!win::toLinuxPath(path))
        return std::nullopt;
    return QString();
}

static bool isRemovableType(int type)
{
    return type == 2 || type == 5 || type == 6;
}

static QString zipText(const char *text)
{
    return QString::fromUtf8(text);
}

static QString linuxPath(const QString &windowsPath)
{
    return win::toLinuxPath(windowsPath).value_or(QString());
}

// The archive file `windowsPath` opened for reading, when it is a regular file.
static std::unique_ptr<QFile> openArchive(const QString &windowsPath)
{
    return win::openRegularFile(linuxPath(windowsPath), QIODevice::ReadOnly);
}

// Reads exactly `size` bytes; false on a short read.
static bool readExactly(QFile &file, char *into, qint64 size)
{
    return file.read(into, size) == size;
}

qint64 findZipEndRecord(const QByteArray &tail)
{
    for (qint64 at = tail.size() - zip::EndRecordSize; at >= 0; --at) {
        if (tail.mid(at, 4) == zip::EndSignature)
            return at;
    }
    return -1;
}

// The position of the end record in `file`, or -1.
static qint64 findEndRecord(QFile &file)
{
    const qint64 size = file.size();
    if (size < zip::EndRecordSize)
        return -1;
    file.seek(size - zip::EndRecordSize);
    if (file.read(4) == zip::EndSignature)
        return size - zip::EndRecordSize;
    const qint64 window = qMin<qint64>(size, 65535);
    file.seek(size - window);
    const qint64 at = findZipEndRecord(file.read(window));
    return at < 0 ? -1 : size - window + at;
}

int TZip::volumeNumber(const QString &path)
{
    if (!win::fileExists(path) || !isRemovableType(driveTypeOf(path)))
        return 0;
    const std::optional<QString> label = volumeLabelOf(path);
    if (!label || !label->startsWith(QLatin1String("PKBACK# ")))
        return 0;
    bool ok = false;
    const int number = label->mid(8, 3).toInt(&ok);
    return ok ? number : 0;
}

int TZip::MessageBox(const QString &text, const QString &caption, int flags)
{
    if (messageBoxRoutine())
        return messageBoxRoutine()(text, caption, flags);
    const auto answer = QMessageBox::information(nullptr, caption, text, QMessageBox::Ok | QMessageBox::Cancel);
    return answer == QMessageBox::Ok ? ResultOk : 2;
}

static QString applicationTitle()
{
    return QGuiApplication::applicationDisplayName();
}

bool TZip::askForDisk(int number)
{
    while (volumeNumber(m_fileName) != number) {
        if (MessageBox(zipText(PromptDisk).arg(number), applicationTitle(), FlagsOkCancelInformation) != ResultOk)
            return false;
    }
    return true;
}

bool TZip::IsSpanned() const
{
    return !m_fileName.isEmpty() && m_end.diskNumber != 0;
}

void TZip::Open(const QString &fileName)
{
    m_oem = false;
    m_end = zip::EndRecord();
    m_comment.clear();
    m_endPosition = -1;
    m_dataOffset = 0;
    m_entries.clear();
    m_fileName = fileName;

    if (!fileName.isEmpty()) {
        if (!volumeLabelOf(fileName))
            throw ZipException(zipText(ErrDrive));
        if (!win::fileExists(fileName)) {
            // A new file, which never takes the place of one that has the name by then: that one is read.
            WholeFile file(linuxPath(fileName));
            if (!file.open(QIODevice::WriteOnly) || file.write(m_end.encode()) != zip::EndRecordSize ||
                (!file.commitAsNew() && file.systemError() != EEXIST))
                throw ZipException(zipText(ErrCreate).arg(fileName));
        }
        readCentralDirectory();
    }
    if (OnContentsChanged)
        OnContentsChanged(this);
}

void TZip::readCentralDirectory()
{
    std::unique_ptr<QFile> file;
    const auto reopen = [&] {
        file = openArchive(m_fileName);
        return file != nullptr;
    };
    if (!reopen())
        throw ZipException(zipText(ErrInvalid).arg(m_fileName));

    qint64 endAt = findEndRecord(*file);
    while (endAt < 0) {
        file->close();
        const int inserted = volumeNumber(m_fileName);
        if (inserted == 0)
            throw ZipException(zipText(ErrInvalid).arg(m_fileName));
        if (MessageBox(zipText(PromptLastDisk).arg(inserted), applicationTitle(), FlagsOkCancelInformation) != ResultOk)
            return;
        if (!reopen())
            throw ZipException(zipText(ErrInvalid).arg(m_fileName));
        endAt = findEndRecord(*file);
    }

    m_endPosition = endAt;
    file->seek(endAt);
    const QByteArray endBytes = file->read(zip::EndRecordSize);
    m_end = zip::EndRecord::decode(endBytes.constData());
    if (m_end.diskNumber > 1000 || m_end.directoryDisk > 1000)
        throw ZipException(zipText(ErrInvalid).arg(m_fileName));
    const QByteArray archiveComment = file->read(m_end.commentLength);
    if (archiveComment.size() == m_end.commentLength)
        m_comment = zip::decodeName(archiveComment, 0, false);

    if (m_end.totalEntries == 0)
        return;
    const bool spanned = IsSpanned();
    if (spanned && volumeNumber(m_fileName) != m_end.directoryDisk + 1) {
        file->close();
        if (!askForDisk(m_end.directoryDisk + 1))
            return;
        if (!reopen())
            throw ZipException(zipText(ErrCentral));
    }
    file->seek(spanned ? qint64(m_end.directoryOffset) : endAt - qint64(m_end.directorySize));

    // Reads `size` bytes; on a spanned archive a read that runs off a disk goes on at the start of the next.
    const auto readSpanning = [&](qint64 size, QByteArray &out) {
        out = file->read(size);
        while (out.size() < size && spanned) {
            const int inserted = volumeNumber(m_fileName);
            if (inserted == 0 || inserted > m_end.diskNumber)
                return false;
            file->close();
            if (!askForDisk(inserted + 1) || !reopen())
                return false;
            out.append(file->read(size - out.size()));
        }
        return out.size() == size;
    };

    const qint64 fileSize = file->size();
    qint64 smallestOffset = -1;
    for (int i = 0; i < m_end.totalEntries; ++i) {
        TZipDirEntry entry;
        QByteArray name, extra, comment;
        if (!readSpanning(zip::CentralHeaderSize, entry.header.raw) || !entry.header.hasSignature() ||
            !readSpanning(entry.header.nameLength(), name) || !readSpanning(entry.header.extraLength(), extra) ||
            !readSpanning(entry.header.commentLength(), comment)) {
            m_entries.clear();
            throw ZipException(zipText(ErrCentral));
        }
        if (i == 0) {
            const quint8 host = entry.header.hostSystem();
            m_oem = host == 0 || host == 6 || (host == 11 && entry.header.versionMadeBy() == 50);
        }
        entry.encrypted = entry.header.flags() & zip::FlagEncrypted;
        entry.name = zip::decodeName(name, entry.header.flags(), m_oem).replace(QLatin1Char('/'), QLatin1Char('\\'));
        entry.extra = extra;
        entry.comment = zip::decodeName(comment, entry.header.flags(), m_oem);
        const qint64 offset = entry.header.localHeaderOffset();
        if (offset < fileSize && (smallestOffset < 0 || offset < smallestOffset))
            smallestOffset = offset;
        m_entries.append(entry);
    }
    if (spanned || smallestOffset < 0)
        m_dataOffset = 0;
    else
        m_dataOffset = smallestOffset + (endAt - qint64(m_end.directoryOffset) - qint64(m_end.directorySize));
}

bool TZip::Join(const QString &target)
{
    if (m_fileName.isEmpty() || target.isEmpty())
        return false;
    if (m_end.diskNumber == 0 || !isRemovableType(driveTypeOf(m_fileName)))
        throw ZipException(zipText(ErrNotSpanned));

    qint64 estimate = qint64(m_end.directorySize) + qint64(m_end.commentLength) + zip::EndRecordSize;
    for (const TZipDirEntry &e : m_entries)
        estimate += qint64(e.header.compressedSize()) + e.header.nameLength() + e.header.extraLength() +
                    e.header.commentLength();

    if (driveTypeOf(target) != 3)
        throw ZipException(zipText(ErrNotFixed));
    if (MessageBox(zipText(PromptDisk).arg(1), applicationTitle(), FlagsOkCancelInformation) != ResultOk)
        return false;
    if (!askForDisk(1))
        return false;

    std::unique_ptr<QFile> source = openArchive(m_fileName);
    if (!source)
        throw ZipException(zipText(ErrInvalid).arg(m_fileName));
    // The joined file is new, read back as it is written, and takes the target's name only when it is whole: a
    // join that stops leaves nothing.
    WholeFile out(linuxPath(target));
    if (!out.open(QIODevice::ReadWrite))
        throw ZipException(zipText(ErrCreate).arg(target));
    if (source->read(4) != zip::SpanSignature)
        throw ZipException(zipText(ErrSpanSignature));

    QList<qint64> diskOffsets{-4};
    QByteArray block;
    for (int disk = 1; disk <= m_end.diskNumber + 1; ++disk) {
        if (disk > 1) {
            source.reset();
            if (!askForDisk(disk))
                return false;
            source = openArchive(m_fileName);
            if (!source)
                throw ZipException(zipText(ErrInvalid).arg(m_fileName));
        }
        do {
            block = source->read(JoinBlock);
            if (out.write(block) != block.size())
                throw ZipException(zipText(ErrCreate).arg(target));
            if (OnMergeProgress)
                OnMergeProgress(this, target, out.size(), estimate);
            QCoreApplication::processEvents();
        } while (block.size() == JoinBlock);
        diskOffsets.append(out.size());
    }

    const qint64 directoryStart = out.size() - m_end.commentLength - zip::EndRecordSize - qint64(m_end.directorySize);
    if (directoryStart < 0)
        throw ZipException(zipText(ErrEnd));
    out.seek(directoryStart);
    for (int i = 0; i < m_end.totalEntries; ++i) {
        zip::CentralHeader header;
        const qint64 at = out.pos();
        if (!readExactly(out, header.raw.data(), zip::CentralHeaderSize) || !header.hasSignature())
            throw ZipException(zipText(ErrCentral));
        const int disk = header.diskNumber();
        if (disk >= diskOffsets.size())
            throw ZipException(zipText(ErrCentral));
        header.setLocalHeaderOffset(quint32(qint64(header.localHeaderOffset()) + diskOffsets[disk]));
        header.setDiskNumber(0);
        out.seek(at);
        if (out.write(header.raw) != zip::CentralHeaderSize)
            throw ZipException(zipText(ErrCreate).arg(target));
        out.seek(at + zip::CentralHeaderSize + header.nameLength() + header.extraLength() + header.commentLength());
    }
    zip::EndRecord end = m_end;
    end.diskNumber = 0;
    end.directoryDisk = 0;
    end.directoryOffset = quint32(directoryStart);
    out.seek(out.size() - m_end.commentLength - zip::EndRecordSize);
    if (out.write(end.encode()) != zip::EndRecordSize || !out.commit())
        throw ZipException(zipText(ErrCreate).arg(target));
    return true;
}
