// The restore engine's reader of the own segmented format: verifying a whole stream, the volume header, and
// the segments of one file.
#include "general/filesystem/filesystemrestore_p.h"

#include <QCoreApplication>

#include <zlib.h>

namespace restore {
namespace {

class SarReader final : public FormatReader
{
public:
    using FormatReader::FormatReader;

    bool spansVolumes() const override { return true; }
    bool prepare(int) override { return false; }
    TArchiveHeaderSegment readVolumeHeader(qint64 &consumed) override;
    bool readEntry(FileRun &run) override;
    void startData(FileRun &run) override;
    void readData(FileRun &run) override;
    void endData(FileRun &run) override;
    void addToSum(FileRun &run, const char *, size_t) override
    {
        run.sum = run.inflater->adler(); // zlib keeps the Adler-32 of what it produced
    }

private:
    bool walk() override;
};

bool SarReader::walk()
{
    QIODevice &in = stream();
    const qint64 size = in.size();
    char header[sar::HeaderSize];
    if (in.read(header, sar::HeaderSize) != sar::HeaderSize)
        return false;
    const TArchiveHeaderSegment volume = TArchiveHeaderSegment::decode(header);
    if (volume.magic != sar::Magic || volume.length != sar::HeaderSize)
        return false;
    showVerified(in.pos(), size);
    while (in.pos() < size) {
        char bytes[sar::FileSegmentSize];
        if (in.read(bytes, sar::FileSegmentSize) != sar::FileSegmentSize)
            return false;
        const TFileSegment file = TFileSegment::decode(bytes);
        if (file.length != sar::FileSegmentSize || file.tag != sar::FileTag)
            return false;
        requireRestorableNames(file);
        requireFileSystem(file);
        if (progress())
            progress()->setCounter(text(CounterFile), file.reportPath());
        showVerified(in.pos(), size);
        if (file.isDirectory())
            continue;
        for (;;) {
            char segment[sar::SegmentHeaderSize];
            if (in.read(segment, sar::SegmentHeaderSize) != sar::SegmentHeaderSize)
                return false;
            const QByteArray tag(segment, 4);
            const qint64 length = qint32(sar::readLe32(segment + 4));
            if (tag == sar::DataTag) {
                // A DATA segment shorter than its header or longer than the stream is damage.
                if (length < sar::SegmentHeaderSize || length - sar::SegmentHeaderSize > size - in.pos())
                    return false;
                // Passed over, not sought: a seek drops what the stream has read ahead, a small file's data
                // mostly lies in it.
                if (in.skip(length - sar::SegmentHeaderSize) != length - sar::SegmentHeaderSize)
                    return false;
            } else if (tag == sar::DendTag) {
                char sum[4];
                if (length != sar::DendSize || in.read(sum, 4) != 4)
                    return false;
                showVerified(in.pos(), size);
                break;
            } else {
                return false; // the restore knows no other segment
            }
            showVerified(in.pos(), size);
        }
    }
    return true;
}

TArchiveHeaderSegment SarReader::readVolumeHeader(qint64 &consumed)
{
    const QByteArray bytes = stream().read(sar::HeaderSize);
    if (bytes.size() < sar::HeaderSize)
        throw ERestoreError(text(ReadError));
    const TArchiveHeaderSegment header = TArchiveHeaderSegment::decode(bytes.constData());
    if (header.magic != sar::Magic)
        throw ERestoreError(text(WrongSegment));
    if (header.length != sar::HeaderSize)
        throw ERestoreError(text(WrongLength));
    consumed = sar::HeaderSize;
    return header;
}

bool SarReader::readEntry(FileRun &run)
{
    char bytes[sar::FileSegmentSize];
    read(bytes, sar::FileSegmentSize);
    run.segment = TFileSegment::decode(bytes);
    if (run.segment.length != sar::FileSegmentSize)
        throw ERestoreError(text(WrongLength));
    return true;
}

void SarReader::startData(FileRun &run)
{
    run.sum = 1;
    run.limit = qMax<qint64>(0, run.segment.size);
    run.inflation = Inflater::Kind::Zlib;
}

void SarReader::readData(FileRun &run)
{
    for (;;) {
        char header[sar::SegmentHeaderSize];
        read(header, sar::SegmentHeaderSize);
        const QByteArray tag(header, 4);
        const qint64 length = qint32(sar::readLe32(header + 4));
        if (tag == sar::DataTag) {
            const qint64 payload = length - sar::SegmentHeaderSize;
            // Shorter than its header, or longer than what is left of a single stream: damage.
            if (payload < 0 || (!multiVolume() && payload > volumeSize() - position()))
                throw ERestoreError(text(WrongLength));
            readPayload(run, payload);
        } else if (tag == sar::DendTag) {
            if (length != sar::DendSize)
                throw ERestoreError(text(WrongLength));
            char bytes[4];
            read(bytes, 4);
            run.storedSum = sar::readLe32(bytes);
            return;
        } else {
            throw ERestoreError(text(UnknownSegment).arg(position()));
        }
    }
}

void SarReader::endData(FileRun &run)
{
    if (!run.inflating)
        return;
    if (run.payloadRead) {
        drainOutput(run);
        // Data that stops before the end of its zlib stream is cut short, whatever the sum says.
        if (!run.inflater->finished())
            throw EZlibError(Z_BUF_ERROR);
    }
    if (run.sum != run.storedSum)
        throw ERestoreError(text(ChecksumError).arg(run.segment.joinedPath()));
}

} // namespace

std::unique_ptr<FormatReader> makeSarReader(TCustomFilesystemRestore &engine)
{
    return std::make_unique<SarReader>(engine);
}

} // namespace restore
