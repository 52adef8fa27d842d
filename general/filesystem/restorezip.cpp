// The restore engine's reader of ZIP archives: the central directory, verifying the whole stream, one member
// and the directory listing. Members are checked against their CRC-32, their uncompressed size and, when
// deflated, the end of the deflate stream.
#include "general/filesystem/filesystemrestore_p.h"
#include "general/filesystem/ziprecords.h"
#include "platform/win/codec.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>

#include <zlib.h>

namespace restore {
namespace {

constexpr int EndSearchWindow = 444; // the end record lies at most this far before the end: comment <= 422
constexpr quint8 HostUnix = 3;
constexpr int MaxZipName = 513;                                              // the verification's name buffer
constexpr int RestoreExtraSize = sar::FileSystemWidth + sar::DirectoryWidth; // 264

// One entry of the central directory.
struct ZipFileEntry
{
    zip::CentralHeader header;
    QByteArray rawName; // as stored
    QString name;       // decoded
    QString comment;    // the archive's comment
};

// Windows attributes of an entry; archives made on Unix carry the file mode in the upper half.
qint32 zipAttributes(const zip::CentralHeader &header)
{
    const quint32 external = header.externalAttributes();
    return qint32(header.hostSystem() == HostUnix ? external & 0xFFFF : external);
}

QString collapsedName(QString name)
{
    name.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (name.contains(QLatin1String("\\\\")))
        name.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return name;
}

// The length of the data descriptor at the stream's position (with or without its signature).
qint64 descriptorLength(QIODevice &in)
{
    const QByteArray head = in.peek(4);
    return head == zip::SpanSignature ? 16 : 12;
}

class ZipReader final : public FormatReader
{
public:
    using FormatReader::FormatReader;

    bool spansVolumes() const override { return false; }
    bool verify() override;
    bool prepare(int mode) override;
    TArchiveHeaderSegment readVolumeHeader(qint64 &consumed) override;
    bool readEntry(FileRun &run) override;
    void startData(FileRun &run) override;
    void readData(FileRun &run) override;
    void addToSum(FileRun &run, const char *block, size_t size) override
    {
        run.sum = quint32(crc32_z(run.sum, reinterpret_cast<const Bytef *>(block), size));
    }

private:
    [[nodiscard]] bool readDirectory();
    bool walk();
    void list();
    const ZipFileEntry *entry(const QByteArray &rawName) const;

    QList<ZipFileEntry> m_entries;
    QHash<QByteArray, qsizetype> m_index;
    bool m_oem = false;
    // The member being read.
    struct Member
    {
        quint16 method = 0;
        quint16 flags = 0;
        quint32 crc = 0;
        qint64 compressedSize = 0;
        qint64 uncompressedSize = 0;
    } m_member;
};

bool ZipReader::readDirectory()
{
    m_entries.clear();
    m_index.clear();
    QIODevice &in = stream();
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
        m_entries.clear();
        m_index.clear();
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
        ZipFileEntry entry;
        if (in.read(entry.header.raw.data(), zip::CentralHeaderSize) != zip::CentralHeaderSize ||
            !entry.header.hasSignature() || entry.header.nameLength() > MaxZipName)
            return fail();
        entry.rawName = in.read(entry.header.nameLength());
        if (entry.rawName.size() != entry.header.nameLength())
            return fail();
        if (i == 0) {
            const quint8 host = entry.header.hostSystem();
            m_oem = host == 0 || host == 6 || (host == 11 && entry.header.versionMadeBy() == 50);
        }
        entry.name = zip::decodeName(entry.rawName, entry.header.flags(), m_oem);
        entry.comment = comment;
        in.seek(in.pos() + entry.header.extraLength() + entry.header.commentLength());
        m_index.insert(entry.rawName, m_entries.size());
        m_entries.append(entry);
    }
    in.seek(0);
    return true;
}

const ZipFileEntry *ZipReader::entry(const QByteArray &rawName) const
{
    const auto it = m_index.constFind(rawName);
    return it == m_index.cend() ? nullptr : &m_entries[*it];
}

bool ZipReader::verify()
{
    prepareVerifyDialog();
    const bool sound = walk();
    endVerify();
    return sound;
}

bool ZipReader::walk()
{
    QIODevice &in = stream();
    const qint64 size = in.size();
    if (!readDirectory())
        return false;
    in.seek(0);
    for (const ZipFileEntry &entry : std::as_const(m_entries)) {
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
        showVerified(next, size);
    }
    return true;
}

bool ZipReader::prepare(int mode)
{
    if (!readDirectory())
        throw EBackupError(text(VerifyFailed));
    if (mode != 2)
        return false;
    list();
    return true;
}

TArchiveHeaderSegment ZipReader::readVolumeHeader(qint64 &consumed)
{
    // The first local header stands for the volume header; the members are read from the start.
    TArchiveHeaderSegment header;
    const QByteArray bytes = stream().read(zip::LocalHeaderSize);
    if (bytes.size() < zip::LocalHeaderSize)
        throw ERestoreError(text(ReadError));
    if (!m_entries.isEmpty())
        header.text = win::toWin1252(m_entries.first().comment);
    header.volumeNo = 1;
    stream().seek(0);
    consumed = 0;
    return header;
}

bool ZipReader::readEntry(FileRun &run)
{
    char bytes[zip::LocalHeaderSize];
    read(bytes, zip::LocalHeaderSize);
    if (!zip::LocalHeader::hasSignature(bytes))
        return false;
    const zip::LocalHeader local = zip::LocalHeader::decode(bytes);
    if (local.extraLength > RestoreExtraSize)
        throw ERestoreError(text(WrongLength));
    QByteArray rawName(local.nameLength, '\0');
    read(rawName.data(), local.nameLength);
    QByteArray extra(local.extraLength, '\0');
    read(extra.data(), local.extraLength);
    extra.append(QByteArray(RestoreExtraSize - extra.size(), '\0'));

    TFileSegment &segment = run.segment;
    const ZipFileEntry *listed = entry(rawName);
    segment.tag = sar::FileTag;
    segment.time = zip::dosToDateTime(local.date, local.time);
    segment.name = collapsedName(listed ? listed->name : zip::decodeName(rawName, local.flags, m_oem));
    segment.attributes = listed ? zipAttributes(listed->header) : 0;
    segment.fileSystem = QString::fromLatin1(sar::fieldBytes(extra.constData(), sar::FileSystemWidth));
    segment.directory =
        zip::decodeName(sar::fieldBytes(extra.constData() + sar::FileSystemWidth, sar::DirectoryWidth), 0, false);
    m_member = {local.method, local.flags, local.crc, local.compressedSize, local.uncompressedSize};
    if ((local.flags & zip::FlagDataDescriptor) && listed) {
        // The local header holds no sizes; the central directory has them.
        m_member.crc = listed->header.crc();
        m_member.compressedSize = listed->header.compressedSize();
        m_member.uncompressedSize = listed->header.uncompressedSize();
    }
    segment.length = qint32(m_member.compressedSize);
    segment.size = m_member.uncompressedSize;
    // A member without data is a directory only when it says so; otherwise it is an empty file.
    if (m_member.compressedSize == 0 && m_member.uncompressedSize == 0 &&
        (segment.name.endsWith(QLatin1Char('\\')) || (segment.attributes & faDirectory)))
        segment.flags |= sar::NoDataFlag;
    return true;
}

void ZipReader::startData(FileRun &run)
{
    run.sum = 0;
    run.limit = m_member.uncompressedSize; // a member never grows beyond the size its header declares
    if (m_member.method != zip::MethodStored && m_member.compressedSize > 0) // no data: nothing to inflate
        run.inflater = std::make_unique<Inflater>(Inflater::Kind::Raw);
}

void ZipReader::readData(FileRun &run)
{
    readPayload(run, m_member.compressedSize);
    if (m_member.flags & zip::FlagDataDescriptor) {
        char head[4];
        read(head, 4);
        char rest[12];
        read(rest, QByteArray(head, 4) == zip::SpanSignature ? 12 : 8);
    }
    if (!run.inflating)
        return;
    if (run.inflater)
        drainOutput(run);
    else
        flushOutput(run);
    const bool streamEnded = !run.inflater || run.inflater->finished();
    if (!streamEnded || run.produced != m_member.uncompressedSize || run.sum != m_member.crc)
        throw ERestoreError(text(ChecksumError).arg(run.segment.joinedPath()));
}

void ZipReader::list()
{
    TCustomFilesystemRestore &engine = this->engine();
    for (const ZipFileEntry &entry : std::as_const(m_entries)) {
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
        if (engine.OnFileDecision)
            engine.OnFileDecision(&engine, segment);
    }
}

} // namespace

std::unique_ptr<FormatReader> makeZipReader(TCustomFilesystemRestore &engine)
{
    return std::make_unique<ZipReader>(engine);
}

} // namespace restore
