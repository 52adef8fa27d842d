// The restore engine's part for the own segmented format: verifying a whole stream and the segments of one
// file.
#include "general/filesystem/filesystemrestore.h"

#include "general/filesystem/filesystemrestore_p.h"

#include <QCoreApplication>

#include <zlib.h>

using namespace restore;

void TCustomFilesystemRestore::prepareVerifyDialog()
{
    if (!m_progress)
        return;
    m_progress->setCaption(text("Verifizieren des Archivs ..."));
    m_progress->setCounter(text(CounterFile), QString());
    m_progress->resetBar(text(BarFile));
    m_progress->resetBar(text(BarTotal));
    m_progress->show();
}

bool TCustomFilesystemRestore::verifySar()
{
    prepareVerifyDialog();
    QIODevice &in = *m_stream;
    const qint64 size = in.size();
    const auto step = [&] {
        if (m_progress)
            m_progress->setBarRatio(text(BarTotal), size, in.pos());
        QCoreApplication::processEvents();
    };
    const auto walk = [&] {
        char header[sar::HeaderSize];
        if (in.read(header, sar::HeaderSize) != sar::HeaderSize)
            return false;
        const TArchiveHeaderSegment volume = TArchiveHeaderSegment::decode(header);
        if (volume.magic != sar::Magic || volume.length != sar::HeaderSize)
            return false;
        step();
        while (in.pos() < size) {
            char bytes[sar::FileSegmentSize];
            if (in.read(bytes, sar::FileSegmentSize) != sar::FileSegmentSize)
                return false;
            const TFileSegment file = TFileSegment::decode(bytes);
            if (file.length != sar::FileSegmentSize || file.tag != sar::FileTag)
                return false;
            if (m_progress)
                m_progress->setCounter(text(CounterFile), file.reportPath());
            step();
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
                    in.seek(in.pos() + length - sar::SegmentHeaderSize);
                } else if (tag == sar::DendTag) {
                    char sum[4];
                    if (length != sar::DendSize || in.read(sum, 4) != 4)
                        return false;
                    step();
                    break;
                }
                // Any other tag: 8 bytes of filler.
                step();
            }
        }
        return true;
    };
    const bool sound = walk();
    in.seek(0);
    if (m_progress)
        m_progress->hide();
    return sound;
}

void TCustomFilesystemRestore::restoreSarData(FileRun &run)
{
    for (;;) {
        char header[sar::SegmentHeaderSize];
        readArchive(header, sar::SegmentHeaderSize);
        const QByteArray tag(header, 4);
        const qint64 length = qint32(sar::readLe32(header + 4));
        if (tag == sar::DataTag) {
            const qint64 payload = length - sar::SegmentHeaderSize;
            // Shorter than its header, or longer than what is left of a single stream: damage.
            if (payload < 0 || (!IsMultiVolume() && payload > m_volumeSize - m_position))
                throw ERestoreError(text(WrongLength));
            readPayload(run, payload);
        } else if (tag == sar::DendTag) {
            if (length != sar::DendSize)
                throw ERestoreError(text(WrongLength));
            char bytes[4];
            readArchive(bytes, 4);
            const quint32 stored = sar::readLe32(bytes);
            if (run.inflating && run.payloadRead) {
                drainOutput(run);
                // Data that stops before the end of its zlib stream is cut short, whatever the sum says.
                if (!run.inflater->finished())
                    throw EZlibError(Z_BUF_ERROR);
            }
            if (run.inflating && run.sum != stored)
                throw ERestoreError(text(ChecksumError).arg(run.segment.joinedPath()));
            return;
        } else {
            throw ERestoreError(text(UnknownSegment).arg(m_position));
        }
    }
}
