// The restore engine's part for ZIP archives: the central directory, verifying the whole stream, one member
// and the directory listing. Members are checked against their CRC-32, their uncompressed size and, when
// deflated, the end of the deflate stream.
#include "general/filesystem/filesystemrestore.h"

#include "general/filesystem/filesystemrestore_p.h"

#include <QCoreApplication>

using namespace restore;

constexpr int EndSearchWindow = 444; // the end record lies at most this far before the end: comment <= 422
constexpr quint8 HostUnix = 3;

// Windows attributes of an entry; archives made on Unix carry the file mode in the upper half.
static qint32 zipAttributes(const zip::CentralHeader &header)
{
    const quint32 external = header.externalAttributes();
    return qint32(header.hostSystem() == HostUnix ? external & 0xFFFF : external);
}

static QString collapsedName(QString name)
{
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (name.contains(QLatin1String("\\\\")))
        name.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return name;
}

bool TCustomFilesystemRestore::readZipDirectory()
{
    m_zipEntries.clear();
    m_zipIndex.clear();
    QIODevice &in = *m_stream;
    const qint64 size = in.size();
    const qint64 window = qMin<qint64>(size, EndSearchWindow);
    in.seek(size - window);
    const QByteArray tail = in.read(window);
    qint64 endAt = -1;
    for (qint64 at = size - 5; at >= size - EndSearchWindow && at > 0 && endAt < 0; --at) {
        const qint64 inTail = at - (size - window);
        if (inTail >= 0 && inTail + 4 <= tail.size() && tail.mid(inTail, 4) == zip::EndSignature)
            endAt = at;
    }
    const auto fail = [&] {
        m_zipEntries.clear();
        m_zipIndex.clear();
        in.seek(0);
        return false;
    };
    if (endAt < 0 || !in.seek(endAt))
        return fail();
    const QByteArray endBytes = in.read(zip::EndRecordSize);
    if (endBytes.size() != zip::EndRecordSize)
        return fail();
    const zip::EndRecord end = zip::EndRecord::decode(endBytes.constData());
    if (end.commentLength > MaxZipName)
        return fail();
    const QByteArray commentBytes = in.read(end.commentLength);
    if (commentBytes.size() != end.commentLength)
        return fail();
    const QString comment = zip::decodeName(commentBytes, 0, false);
    if (!in.seek(end.directoryOffset))
        return fail();
    for (int i = 0; i < end.entriesOnDisk; ++i) {
        TZipFileEntry entry;
        if (in.read(entry.header.raw.data(), zip::CentralHeaderSize) != zip::CentralHeaderSize ||
            !entry.header.hasSignature() || entry.header.nameLength() > MaxZipName)
            return fail();
        entry.rawName = in.read(entry.header.nameLength());
        if (entry.rawName.size() != entry.header.nameLength())
            return fail();
        if (i == 0) {
            const quint8 host = entry.header.hostSystem();
            m_zipOem = host == 0 || host == 6 || (host == 11 && entry.header.versionMadeBy() == 50);
        }
        entry.name = zip::decodeName(entry.rawName, entry.header.flags(), m_zipOem);
        entry.comment = comment;
        in.seek(in.pos() + entry.header.extraLength() + entry.header.commentLength());
        m_zipIndex.insert(entry.rawName, m_zipEntries.size());
        m_zipEntries.append(entry);
    }
    in.seek(0);
    return true;
}

const TZipFileEntry *TCustomFilesystemRestore::zipEntry(const QByteArray &rawName) const
{
    const auto it = m_zipIndex.constFind(rawName);
    return it == m_zipIndex.cend() ? nullptr : &m_zipEntries[*it];
}

// The length of the data descriptor at the stream's position (with or without its signature).
static qint64 descriptorLength(QIODevice &in)
{
    const QByteArray head = in.peek(4);
    return head == zip::SpanSignature ? 16 : 12;
}

bool TCustomFilesystemRestore::verifyZip()
{
    prepareVerifyDialog();
    QIODevice &in = *m_stream;
    const qint64 size = in.size();
    const auto walk = [&] {
        if (!readZipDirectory())
            return false;
        in.seek(0);
        for (const TZipFileEntry &entry : std::as_const(m_zipEntries)) {
            if (in.pos() != qint64(entry.header.localHeaderOffset()))
                return false;
            const QByteArray bytes = in.read(zip::LocalHeaderSize);
            if (bytes.size() != zip::LocalHeaderSize || !zip::LocalHeader::hasSignature(bytes.constData()))
                return false;
            const zip::LocalHeader local = zip::LocalHeader::decode(bytes.constData());
            // Names beyond the name buffer and extra fields beyond file-system code and directory are refused.
            if (local.nameLength > MaxZipName || local.extraLength > RestoreExtraSize)
                return false;
            if (in.read(local.nameLength) != entry.rawName)
                return false;
            const bool descriptor = local.flags & zip::FlagDataDescriptor;
            qint64 next = in.pos() + local.extraLength +
                          (descriptor ? qint64(entry.header.compressedSize()) : qint64(local.compressedSize));
            if (next > size)
                break;
            in.seek(next);
            if (descriptor) {
                next += descriptorLength(in);
                if (next > size)
                    break;
                in.seek(next);
            }
            if (m_progress)
                m_progress->setBarRatio(text(BarTotal), size, next);
            QCoreApplication::processEvents();
        }
        return true;
    };
    const bool sound = walk();
    in.seek(0);
    if (m_progress)
        m_progress->hide();
    return sound;
}

bool TCustomFilesystemRestore::readZipMember(FileRun &run)
{
    char bytes[zip::LocalHeaderSize];
    readArchive(bytes, zip::LocalHeaderSize);
    if (!zip::LocalHeader::hasSignature(bytes))
        return false;
    const zip::LocalHeader local = zip::LocalHeader::decode(bytes);
    if (local.extraLength > RestoreExtraSize)
        throw ERestoreError(text(WrongLength));
    QByteArray rawName(local.nameLength, '\0');
    readArchive(rawName.data(), local.nameLength);
    QByteArray extra(local.extraLength, '\0');
    readArchive(extra.data(), local.extraLength);
    extra.append(QByteArray(RestoreExtraSize - extra.size(), '\0'));

    TFileSegment &segment = run.segment;
    const TZipFileEntry *entry = zipEntry(rawName);
    segment.tag = sar::FileTag;
    segment.time = zip::dosToDateTime(local.date, local.time);
    segment.name = collapsedName(entry ? entry->name : zip::decodeName(rawName, local.flags, m_zipOem));
    segment.attributes = entry ? zipAttributes(entry->header) : 0;
    segment.fileSystem = QString::fromLatin1(sar::fieldBytes(extra.constData(), sar::FileSystemWidth));
    segment.directory =
        zip::decodeName(sar::fieldBytes(extra.constData() + sar::FileSystemWidth, sar::DirectoryWidth), 0, false);
    run.zip = true;
    run.method = local.method;
    run.flags = local.flags;
    run.crc = local.crc;
    run.compressedSize = local.compressedSize;
    run.uncompressedSize = local.uncompressedSize;
    if ((local.flags & zip::FlagDataDescriptor) && entry) {
        // The local header holds no sizes; the central directory has them.
        run.crc = entry->header.crc();
        run.compressedSize = entry->header.compressedSize();
        run.uncompressedSize = entry->header.uncompressedSize();
    }
    segment.length = qint32(run.compressedSize);
    segment.size = run.uncompressedSize;
    // A member without data is a directory only when it says so; otherwise it is an empty file.
    if (run.compressedSize == 0 && run.uncompressedSize == 0 &&
        (segment.name.endsWith(QLatin1Char('\\')) || (segment.attributes & faDirectory)))
        segment.flags |= sar::NoDataFlag;
    return true;
}

void TCustomFilesystemRestore::restoreZipData(FileRun &run)
{
    readPayload(run, run.compressedSize);
    if (run.flags & zip::FlagDataDescriptor) {
        char head[4];
        readArchive(head, 4);
        char rest[12];
        readArchive(rest, QByteArray(head, 4) == zip::SpanSignature ? 12 : 8);
    }
    if (!run.inflating)
        return;
    if (run.inflater)
        drainOutput(run);
    else
        flushOutput(run, run.used);
    const bool streamEnded = !run.inflater || run.inflater->finished();
    if (!streamEnded || run.produced != run.uncompressedSize || run.sum != run.crc)
        throw ERestoreError(text(ChecksumError).arg(run.segment.joinedPath()));
}

void TCustomFilesystemRestore::listZipDirectory()
{
    for (const TZipFileEntry &entry : std::as_const(m_zipEntries)) {
        TFileSegment segment;
        segment.tag = sar::FileTag;
        TFileSegment path;
        path.name = entry.name;
        const QString full = path.reportPath();
        const qsizetype cut = full.lastIndexOf(QLatin1Char('\\'));
        segment.directory = cut < 0 ? QString() : full.left(cut);
        segment.name = full.mid(cut + 1);
        segment.attributes = zipAttributes(entry.header);
        segment.time = zip::dosToDateTime(entry.header.date(), entry.header.time());
        segment.size = entry.header.uncompressedSize();
        segment.length = qint32(entry.header.compressedSize());
        if (OnFileDecision)
            OnFileDecision(this, segment);
    }
}
