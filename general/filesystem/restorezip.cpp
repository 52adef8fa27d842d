// The restore engine's reader of ZIP archives: the central directory, verifying the whole stream, one member
// and the directory listing. The listed members must tile the stream from its start up to the central
// directory, in the directory's order, under the names the directory lists, so that the restore reads exactly
// the listed members; each member is checked against its CRC-32, its uncompressed size and, when deflated, the
// end of the deflate stream.
#include "general/filesystem/filesystemrestore_p.h"
#include "general/filesystem/ziprecords.h"
#include "platform/win/codec.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include <zlib.h>

namespace restore {
namespace {

constexpr int EndSearchWindow = 444; // the end record lies at most this far before the end: comment <= 422
constexpr quint8 HostUnix = 3;
constexpr int MaxZipName = 513;                                              // the verification's name buffer
constexpr int RestoreExtraSize = sar::FileSystemWidth + sar::DirectoryWidth; // 264

// The digest of a member's name as stored: no two names an archive could hold give the same one, so that no
// member passes for another by its name.
using NameDigest = std::array<quint8, 32>;

NameDigest nameDigestOf(QByteArrayView rawName)
{
    thread_local QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.reset();
    hash.addData(rawName);
    NameDigest digest;
    const QByteArrayView result = hash.resultView();
    std::copy(result.begin(), result.end(), digest.begin());
    return digest;
}

// What the restore keeps of a central directory entry: its fixed fields, and its name's length and digest to
// compare the member's local header with. The name itself is read again from the local header; the whole
// directory (up to 65,534 names of up to 513 bytes, decoded) would cost the restore a hundred megabytes.
struct ListedMember
{
    NameDigest nameDigest{};
    quint32 localOffset = 0;
    quint32 crc = 0;
    quint32 compressedSize = 0;
    quint32 uncompressedSize = 0;
    quint32 externalAttributes = 0;
    quint16 flags = 0;
    quint16 nameLength = 0;
    quint8 host = 0;

    ListedMember() = default;
    ListedMember(const zip::CentralHeader &header, QByteArrayView rawName);
    // Whether a local header's name is the one listed.
    bool hasName(QByteArrayView rawName) const;
};

ListedMember::ListedMember(const zip::CentralHeader &header, QByteArrayView rawName)
    : nameDigest(nameDigestOf(rawName)), localOffset(header.localHeaderOffset()), crc(header.crc()),
      compressedSize(header.compressedSize()), uncompressedSize(header.uncompressedSize()),
      externalAttributes(header.externalAttributes()), flags(header.flags()), nameLength(quint16(rawName.size())),
      host(header.hostSystem())
{
}

bool ListedMember::hasName(QByteArrayView rawName) const
{
    return rawName.size() == nameLength && nameDigestOf(rawName) == nameDigest;
}

// What a 16-bit count or a 32-bit size or offset holds where the true value lies in ZIP64 records, which this
// reader does not read: such an archive is refused before anything is written.
constexpr quint16 Zip64Count = 0xFFFF;
constexpr quint32 Zip64Value = 0xFFFFFFFF;

void refuseZip64()
{
    throw ERestoreError(text(Zip64Refused));
}

// Windows attributes of an entry; archives made on Unix carry the file mode in the upper half.
qint32 zipAttributes(const ListedMember &listed)
{
    const quint32 external = listed.externalAttributes;
    return qint32(listed.host == HostUnix ? external & 0xFFFF : external);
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

// A symbolic link as Unix archivers store one: the link's text as the member's data. No link is ever made.
bool isSymbolicLink(const ListedMember &listed)
{
    constexpr quint32 TypeMask = 0170000, Link = 0120000;
    return listed.host == HostUnix && (listed.externalAttributes >> 16 & TypeMask) == Link;
}

// The sizes and checks of a member: from its local header, or from the directory when a data descriptor
// follows its data.
struct Member
{
    quint16 method = 0;
    quint16 flags = 0;
    quint32 crc = 0;
    qint64 compressedSize = 0;
    qint64 uncompressedSize = 0;

    bool hasDescriptor() const { return flags & zip::FlagDataDescriptor; }
};

Member memberOf(const zip::LocalHeader &local, const ListedMember &listed)
{
    Member m{local.method, local.flags, local.crc, local.compressedSize, local.uncompressedSize};
    if (m.hasDescriptor()) { // the local header holds no sizes
        m.crc = listed.crc;
        m.compressedSize = listed.compressedSize;
        m.uncompressedSize = listed.uncompressedSize;
    }
    return m;
}

// Whether an extra field (RestoreExtraSize bytes) begins with a file-system code: printable characters up to
// the first zero byte or to the end of the code's field. The extra blocks of other archivers (time stamps,
// Unix owners ...) begin with a two-byte identifier and a small length, which never reads as such a code.
bool holdsFileSystemCode(const QByteArray &extra)
{
    const QByteArray code = sar::fieldBytes(extra.constData(), sar::FileSystemWidth);
    return !code.isEmpty() && std::all_of(code.begin(), code.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// The FILE segment of a member: its name (`name`, decoded as the directory says), file-system code and
// directory from its extra field (`extra`: RestoreExtraSize bytes). A member without a code of its own (no
// extra field, or another archiver's) has the empty code and the root as its directory.
TFileSegment segmentOf(const zip::LocalHeader &local, const QByteArray &extra, const QString &name,
                       const ListedMember &listed, const Member &member)
{
    TFileSegment segment;
    segment.tag = sar::FileTag;
    segment.time = zip::dosToDateTime(local.date, local.time);
    segment.name = collapsedName(name);
    segment.attributes = zipAttributes(listed);
    if (holdsFileSystemCode(extra)) {
        segment.fileSystem = QString::fromLatin1(sar::fieldBytes(extra.constData(), sar::FileSystemWidth));
        segment.directory =
            zip::decodeName(sar::fieldBytes(extra.constData() + sar::FileSystemWidth, sar::DirectoryWidth), 0, false);
    }
    segment.length = qint32(member.compressedSize);
    segment.size = member.uncompressedSize;
    // A member without data is a directory only when it says so; otherwise it is an empty file.
    if (member.compressedSize == 0 && member.uncompressedSize == 0 &&
        (segment.name.endsWith(QLatin1Char('\\')) || (segment.attributes & faDirectory)))
        segment.flags |= sar::NoDataFlag;
    return segment;
}

// Refuses what the restore must not write: names no file system may create, symbolic links.
void requireRestorable(const TFileSegment &segment, const ListedMember &listed)
{
    requireRestorableNames(segment);
    if (isSymbolicLink(listed))
        throw ERestoreError(text(LinkRefused).arg(segment.joinedPath()));
}

// Refuses data that cannot be inflated here: methods other than stored and deflated, and encrypted members.
void requireReadable(const Member &member, const ListedMember &listed, const TFileSegment &segment)
{
    if ((member.flags | listed.flags) & zip::FlagEncrypted)
        throw ERestoreError(text(EncryptedRefused).arg(segment.name));
    if (member.method != zip::MethodStored && member.method != zip::MethodDeflated)
        throw ERestoreError(text(MethodRefused).arg(member.method).arg(segment.name));
}

// The extra field read into its full width.
QByteArray paddedExtra(QByteArray extra)
{
    return extra.append(QByteArray(RestoreExtraSize - extra.size(), '\0'));
}

class ZipReader final : public FormatReader
{
public:
    using FormatReader::FormatReader;

    bool spansVolumes() const override { return false; }
    bool prepare(int mode) override;
    TArchiveHeaderSegment readVolumeHeader(qint64 &consumed) override;
    bool readEntry(FileRun &run) override;
    void startData(FileRun &run) override;
    void readData(FileRun &run) override;
    void endData(FileRun &run) override;
    void addToSum(FileRun &run, const char *block, size_t size) override
    {
        run.sum = quint32(crc32_z(run.sum, reinterpret_cast<const Bytef *>(block), size));
    }

private:
    using TakeEntry = std::function<void(const zip::CentralHeader &header, const QByteArray &rawName)>;
    // Reads the central directory, handing each entry to `take` in the directory's order; false when it is
    // damaged. The stream is at its start again afterwards.
    [[nodiscard]] bool readDirectory(const TakeEntry &take);
    // Reads the central directory into the list of members.
    [[nodiscard]] bool readMembers();
    bool walk() override;
    void list();
    // Reads the data descriptor that follows a member's data.
    void skipDescriptor();

    // The segment of a member from its local header, its name and extra field as stored, and its listing.
    TFileSegment memberSegment(const zip::LocalHeader &local, const QByteArray &rawName, const QByteArray &extra,
                               const ListedMember &listed, const Member &member) const;

    std::vector<ListedMember> m_members;
    qsizetype m_listed = 0; // the entries the directory read last holds, as far as its size can hold them
    QString m_comment;      // the archive's
    qint64 m_directoryOffset = 0;
    bool m_oem = false;
    std::size_t m_next = 0; // the directory entry of the next member
    Member m_member;        // the member being read
};

bool ZipReader::readDirectory(const TakeEntry &take)
{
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
        in.seek(0);
        return false;
    };
    if (endAt < 0 || !in.seek(endAt))
        return fail();
    const QByteArray endBytes = in.read(zip::EndRecordSize);
    if (endBytes.size() != zip::EndRecordSize)
        return fail();
    const zip::EndRecord end = zip::EndRecord::decode(endBytes.constData());
    if (size > qint64(Zip64Value) || end.entriesOnDisk == Zip64Count || end.totalEntries == Zip64Count ||
        end.directorySize == Zip64Value || end.directoryOffset == Zip64Value)
        refuseZip64();
    if (end.commentLength > MaxZipName)
        return fail();
    const QByteArray commentBytes = in.read(end.commentLength);
    if (commentBytes.size() != end.commentLength)
        return fail();
    m_comment = zip::decodeName(commentBytes, 0, false);
    m_directoryOffset = end.directoryOffset;
    if (!in.seek(end.directoryOffset))
        return fail();
    m_listed = qMin<qint64>(end.entriesOnDisk, end.directorySize / zip::CentralHeaderSize);
    zip::CentralHeader header;
    QByteArray rawName;
    for (int i = 0; i < end.entriesOnDisk; ++i) {
        if (in.read(header.raw.data(), zip::CentralHeaderSize) != zip::CentralHeaderSize || !header.hasSignature() ||
            header.nameLength() > MaxZipName)
            return fail();
        if (header.compressedSize() == Zip64Value || header.uncompressedSize() == Zip64Value ||
            header.localHeaderOffset() == Zip64Value || header.diskNumber() == Zip64Count)
            refuseZip64();
        rawName.resize(header.nameLength());
        if (in.read(rawName.data(), rawName.size()) != rawName.size())
            return fail();
        if (i == 0) {
            const quint8 host = header.hostSystem();
            m_oem = host == 0 || host == 6 || (host == 11 && header.versionMadeBy() == 50);
        }
        take(header, rawName);
        // Passed over, not sought: a seek drops what the stream has read ahead.
        const qint64 rest = header.extraLength() + header.commentLength();
        if (in.skip(rest) != rest)
            return fail();
    }
    in.seek(0);
    return true;
}

bool ZipReader::readMembers()
{
    m_members.clear();
    const bool read = readDirectory([this](const zip::CentralHeader &header, const QByteArray &rawName) {
        if (m_members.empty()) // the list's room at once: growing it would hold two copies for a while
            m_members.reserve(std::size_t(m_listed));
        m_members.emplace_back(header, rawName);
    });
    if (!read)
        std::vector<ListedMember>().swap(m_members);
    return read;
}

TFileSegment ZipReader::memberSegment(const zip::LocalHeader &local, const QByteArray &rawName, const QByteArray &extra,
                                      const ListedMember &listed, const Member &member) const
{
    return segmentOf(local, paddedExtra(extra), zip::decodeName(rawName, listed.flags, m_oem), listed, member);
}

bool ZipReader::walk()
{
    QIODevice &in = stream();
    const qint64 size = in.size();
    if (!readMembers())
        return false;
    in.seek(0);
    for (const ListedMember &listed : m_members) {
        if (in.pos() != qint64(listed.localOffset))
            return false;
        const QByteArray bytes = in.read(zip::LocalHeaderSize);
        if (bytes.size() != zip::LocalHeaderSize || !zip::LocalHeader::hasSignature(bytes.constData()))
            return false;
        const zip::LocalHeader local = zip::LocalHeader::decode(bytes.constData());
        if (local.compressedSize == Zip64Value || local.uncompressedSize == Zip64Value)
            refuseZip64();
        // Names beyond the name buffer and extra fields beyond file-system code and directory are refused.
        if (local.nameLength > MaxZipName || local.extraLength > RestoreExtraSize)
            return false;
        const QByteArray rawName = in.read(local.nameLength);
        if (!listed.hasName(rawName))
            return false;
        const QByteArray extra = in.read(local.extraLength);
        if (extra.size() != local.extraLength)
            return false;
        const Member member = memberOf(local, listed);
        const TFileSegment segment = memberSegment(local, rawName, extra, listed, member);
        requireRestorable(segment, listed);
        if (mode() != 2 && !segment.isDirectory())
            requireReadable(member, listed, segment);
        if (mode() == 0 && segment.fileSystem.isEmpty() && factory() && !factory()->isRegistered(QString()))
            throw ERestoreError(text(NoFileSystemCode).arg(segment.name));
        requireFileSystem(segment);
        // Passed over, not sought: a small member's data mostly lies in what the stream has read ahead.
        qint64 next = in.pos() + member.compressedSize;
        if (next > size || in.skip(member.compressedSize) != member.compressedSize)
            return false;
        if (member.hasDescriptor()) {
            const qint64 descriptor = descriptorLength(in);
            next += descriptor;
            if (next > size || in.skip(descriptor) != descriptor)
                return false;
        }
        showVerified(next, size);
    }
    // Nothing may lie between the last listed member and the directory: it would be read unlisted.
    return in.pos() == m_directoryOffset;
}

bool ZipReader::prepare(int mode)
{
    if (mode == 2) {
        list();
        return true;
    }
    if (!readMembers())
        throw EBackupError(text(VerifyFailed));
    m_next = 0;
    return false;
}

TArchiveHeaderSegment ZipReader::readVolumeHeader(qint64 &consumed)
{
    // The first local header stands for the volume header; the members are read from the start.
    TArchiveHeaderSegment header;
    const QByteArray bytes = stream().read(zip::LocalHeaderSize);
    if (bytes.size() < zip::LocalHeaderSize)
        throw ERestoreError(text(ReadError));
    if (!m_members.empty())
        header.text = win::toWin1252(m_comment);
    header.volumeNo = 1;
    stream().seek(0);
    consumed = 0;
    return header;
}

bool ZipReader::readEntry(FileRun &run)
{
    // The restore ends with exactly the listed members: fewer or more is a damaged archive.
    char bytes[zip::LocalHeaderSize];
    read(bytes, zip::LocalHeaderSize);
    const bool member = zip::LocalHeader::hasSignature(bytes);
    if (!member && m_next == m_members.size())
        return false;
    if (!member || m_next == m_members.size())
        throw ERestoreError(text(VerifyFailed));
    const ListedMember &listed = m_members[m_next++];
    const zip::LocalHeader local = zip::LocalHeader::decode(bytes);
    if (local.extraLength > RestoreExtraSize)
        throw ERestoreError(text(WrongLength));
    QByteArray rawName(local.nameLength, '\0');
    read(rawName.data(), local.nameLength);
    if (!listed.hasName(rawName))
        throw ERestoreError(text(VerifyFailed));
    QByteArray extra(local.extraLength, '\0');
    read(extra.data(), local.extraLength);

    m_member = memberOf(local, listed);
    run.segment = memberSegment(local, rawName, extra, listed, m_member);
    requireRestorable(run.segment, listed);
    // A directory has no data to read, but may have a descriptor all the same.
    if (run.segment.isDirectory() && m_member.hasDescriptor())
        skipDescriptor();
    return true;
}

void ZipReader::skipDescriptor()
{
    char head[4];
    read(head, 4);
    char rest[12];
    read(rest, QByteArray(head, 4) == zip::SpanSignature ? 12 : 8);
}

void ZipReader::startData(FileRun &run)
{
    requireReadable(m_member, m_members[m_next - 1], run.segment);
    run.sum = 0;
    run.limit = m_member.uncompressedSize; // a member never grows beyond the size its header declares
    if (m_member.method == zip::MethodDeflated && m_member.compressedSize > 0) // no data: nothing to inflate
        run.inflation = Inflater::Kind::Raw;
}

void ZipReader::readData(FileRun &run)
{
    readPayload(run, m_member.compressedSize);
    if (m_member.hasDescriptor())
        skipDescriptor();
    run.storedSum = m_member.crc;
    run.storedSize = m_member.uncompressedSize;
}

void ZipReader::endData(FileRun &run)
{
    if (!run.inflating)
        return;
    if (run.inflater)
        drainOutput(run);
    else
        flushOutput(run);
    const bool streamEnded = !run.inflater || run.inflater->finished();
    if (!streamEnded || run.produced != run.storedSize || run.sum != run.storedSum)
        throw ERestoreError(text(ChecksumError).arg(run.segment.joinedPath()));
}

void ZipReader::list()
{
    // The names are read from the directory once more: they are not kept.
    TCustomFilesystemRestore &engine = this->engine();
    const bool read = readDirectory([&](const zip::CentralHeader &header, const QByteArray &rawName) {
        const ListedMember listed(header, rawName);
        TFileSegment segment;
        segment.tag = sar::FileTag;
        TFileSegment path;
        path.name = zip::decodeName(rawName, listed.flags, m_oem);
        const QString full = path.reportPath();
        const qsizetype cut = full.lastIndexOf(QLatin1Char('\\'));
        segment.directory = cut < 0 ? QString() : full.left(cut);
        segment.name = full.mid(cut + 1);
        segment.attributes = zipAttributes(listed);
        segment.time = zip::dosToDateTime(header.date(), header.time());
        segment.size = listed.uncompressedSize;
        segment.length = qint32(listed.compressedSize);
        if (engine.OnFileDecision)
            engine.OnFileDecision(&engine, segment);
    });
    if (!read)
        throw EBackupError(text(VerifyFailed));
}

} // namespace

std::unique_ptr<FormatReader> makeZipReader(TCustomFilesystemRestore &engine)
{
    return std::make_unique<ZipReader>(engine);
}

} // namespace restore
