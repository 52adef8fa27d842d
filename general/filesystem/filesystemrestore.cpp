// The restore engine's run: volumes, the archive byte reader, one file at a time, output and its checks.
// The format-specific parts live in restoresar.cpp and restorezip.cpp.
#include "general/filesystem/filesystemrestore.h"

#include "general/filesystem/blockwriter.h"
#include "general/filesystem/filesystemrestore_p.h"
#include "general/filesystem/zip.h"
#include "platform/win/winpath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <zlib.h>

#include <cstring>
#include <exception>
#include <utility>

using namespace restore;

namespace {

// The failure of a write to `file`, with the reason where the file can tell it.
QString writeErrorText(const QFileDevice &file)
{
    const QString reason = writeFailureReason(file);
    return reason.isEmpty() ? text(WriteError) : text(WriteError) + QStringLiteral(": ") + reason;
}

// A write that failed, its message naming the file that was not written.
class WriteFailure : public ERestoreError
{
public:
    WriteFailure(const QFileDevice &file, const QString &path)
        : ERestoreError(writeErrorText(file) + text(FileDiscarded).arg(path))
    {
    }
};

} // namespace

TCustomFilesystemRestore::TCustomFilesystemRestore(QObject *parent)
    : QObject(parent), m_writer(std::make_unique<BlockWriter>())
{
}

void TCustomFilesystemRestore::releaseBuffers()
{
    for (std::vector<char> &buffer : m_buffers)
        std::vector<char>().swap(buffer);
    std::vector<char>().swap(m_input);
}

char *TCustomFilesystemRestore::output(const FileRun &run)
{
    return run.writerBuffer ? run.writerBuffer : m_buffers[m_current].data();
}

TCustomFilesystemRestore::~TCustomFilesystemRestore() = default;

void TCustomFilesystemRestore::setProgressDlg(RestoreProgress *dialog)
{
    m_progress = dialog;
    if (dialog)
        SetupProgressDialog();
}

void TCustomFilesystemRestore::SetupProgressDialog()
{
    if (!m_progress)
        return;
    m_progress->setCaption(text("Archiv auspacken"));
    m_progress->addCounterIfMissing(text(CounterFile), text("Datei:"));
    m_progress->addBarIfMissing(text(BarFile), text("Datei:"));
    m_progress->addBarIfMissing(text(BarTotal), text("Volume:"));
}

void TCustomFilesystemRestore::CloseVolume(std::unique_ptr<QIODevice> stream, bool &ok)
{
    stream.reset();
}

void TCustomFilesystemRestore::closeStream(bool ok)
{
    if (m_stream)
        CloseVolume(std::move(m_stream), ok);
}

void TCustomFilesystemRestore::openVolumeChecked()
{
    m_stream = OpenVolume(/*reportErrors=*/true);
    if (!m_stream)
        throw EBackupError(text(VolumeUnavailable));
}

bool TCustomFilesystemRestore::changeVolume(int number)
{
    closeStream(true);
    for (;;) {
        if (!RequestVolume(number))
            return false;
        // A disk that does not hold the volume (another one of the set) is asked for again, as one of
        // another archive is.
        m_stream = OpenVolume(/*reportErrors=*/false);
        if (m_stream)
            return true;
    }
}

void TCustomFilesystemRestore::openFirstVolume()
{
    openVolumeChecked();
    m_reader = m_format == QLatin1String("ZIP") ? makeZipReader(*this) : makeSarReader(*this);
}

bool TCustomFilesystemRestore::Execute(int mode)
{
    m_continue = true;
    m_volumeNo = 1;
    m_position = 0;
    m_stream.reset();
    m_madeDirectories.clear();
    m_written.clear();
    m_sinceEvents.invalidate();
    m_writer->reset();
    bool result = false;
    try {
        if (IsMultiVolume()) {
            if (!RequestVolume(1))
                throw EBackupError(text(VolumeUnavailable));
            // The first volume tells the format: one that does not go on from volume to volume (ZIP) is
            // joined into one local file before it is read.
            openFirstVolume();
            if (!m_reader->spansVolumes()) {
                closeStream(true);
                const QString joined = joinZipVolumes();
                auto file = std::make_unique<QFile>(win::toLinuxPath(joined).value_or(QString()));
                if (!file->open(QIODevice::ReadOnly))
                    throw EBackupError(text(VolumeUnavailable));
                m_volumeName = joined;
                m_stream = std::move(file);
            }
        }
        for (std::vector<char> &buffer : m_buffers)
            buffer.assign(size_t(m_bufferSize), 0);
        m_current = 0;
        if (!m_stream)
            openFirstVolume();

        // Only an archive that arrives volume by volume cannot be verified as a whole.
        if (!(IsMultiVolume() && m_reader->spansVolumes()) && !m_reader->verify(mode))
            throw EBackupError(text(VerifyFailed));
        if (m_progress) {
            m_progress->setCaption(text("Archiv auspacken ..."));
            m_progress->show();
        }
        if (m_reader->prepare(mode)) {
            result = true;
        } else {
            readVolumeHeader();
            while (m_continue && m_position < m_volumeSize)
                restoreFile(mode);
            result = m_continue;
        }
        requireWritten();
        makeDurable();
    } catch (...) {
        // The files handed over before the failure are finished first; one of them that failed there failed
        // before whatever came later.
        const std::exception_ptr failure = m_writer->drain();
        endRun(false);
        if (failure && failure != std::current_exception())
            std::rethrow_exception(failure);
        throw;
    }
    endRun(result);
    return result;
}

void TCustomFilesystemRestore::endRun(bool ok)
{
    closeStream(ok);
    releaseBuffers();
    if (m_progress)
        m_progress->hide();
}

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

void TCustomFilesystemRestore::keepResponsive()
{
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < EventInterval)
        return;
    QCoreApplication::processEvents();
    m_sinceEvents.start();
}

void FormatReader::showVerified(qint64 at, qint64 size)
{
    if (progress())
        progress()->setBarRatio(text(BarTotal), size, at);
    m_engine.keepResponsive();
}

bool FormatReader::verify(int mode)
{
    m_mode = mode;
    m_fileSystems.clear();
    m_engine.prepareVerifyDialog();
    const bool sound = walk();
    stream().seek(0);
    if (progress())
        progress()->hide();
    return sound;
}

void FormatReader::requireFileSystem(const TFileSegment &segment)
{
    // Without a factory the restore stops at its first entry, before writing anything.
    if (m_mode != 0 || !factory() || m_fileSystems.contains(segment.fileSystem))
        return;
    (void)factory()->GetFileSystem(segment.fileSystem);
    m_fileSystems.insert(segment.fileSystem);
}

void TCustomFilesystemRestore::showTotal(qint64 position, qint64 size)
{
    if (m_progress)
        m_progress->setBarRatio(text(BarTotal), size, position);
    if (OnTotalProgress)
        OnTotalProgress(this, position, size);
}

void TCustomFilesystemRestore::readVolumeHeader()
{
    qint64 consumed = 0;
    for (;;) {
        const TArchiveHeaderSegment header = m_reader->readVolumeHeader(consumed);
        bool accepted = header.volumeNo == m_volumeNo;
        if (accepted) {
            if (m_volumeNo == 1)
                m_archiveId = header.archiveId;
            else
                accepted = header.archiveId == m_archiveId;
        }
        if (accepted && OnCheckHeader)
            OnCheckHeader(this, header, accepted);
        if (accepted)
            break;
        if (!IsMultiVolume())
            throw ERestoreError(text(WrongArchive));
        if (!changeVolume(m_volumeNo))
            throw ERestoreError(text(VolumeUnavailable));
    }
    m_position = consumed;
    m_volumeSize = m_stream->size();
    if (m_progress)
        m_progress->setBarCaption(text(BarTotal), text("Volume: ") + QString::number(m_volumeNo));
    showTotal(m_position, m_volumeSize);
}

void TCustomFilesystemRestore::readArchive(char *into, qint64 size)
{
    for (;;) {
        while (size > 0) {
            const qint64 got = m_stream->read(into, size);
            if (got <= 0)
                break;
            into += got;
            size -= got;
            m_position += got;
        }
        if (size == 0)
            break;
        if (m_position < m_volumeSize)
            throw ERestoreError(text(ReadError));
        // Only a format that spans volumes goes on in the next one; a ZIP archive is one stream.
        if (!IsMultiVolume() || !m_reader->spansVolumes())
            throw ERestoreError(text(UnexpectedEnd));
        if (!changeVolume(++m_volumeNo))
            throw EBackupError(text(VolumeUnavailable));
        readVolumeHeader();
    }
    showTotal(m_position, m_volumeSize);
}

void TCustomFilesystemRestore::reportFile(const TFileSegment &segment)
{
    if (!m_progress && !OnStringProgress)
        return;
    const QString path = segment.reportPath();
    if (m_progress)
        m_progress->setCounter(text(CounterFile), path);
    if (OnStringProgress)
        OnStringProgress(this, path);
}

// The file-system path of `name` without trailing separators.
static QString withoutTrailingSeparators(QString name)
{
    while (name.endsWith(QLatin1Char('\\')))
        name.chop(1);
    return name;
}

void restore::requireRestorableNames(const TFileSegment &segment)
{
    // Names come from the archive: nothing may lead outside the file system's root.
    requireInsideRoot(segment.directory);
    const QString target = withoutTrailingSeparators(segment.name);
    requireInsideRoot(target);
    // A directory entry may name only its directory; a file needs a name.
    if (target.isEmpty() && !segment.isDirectory())
        throw EFileSysError::invalidPath(segment.joinedPath());
}

void TCustomFilesystemRestore::restoreFile(int mode)
{
    FileRun run;
    if (!m_reader->readEntry(run)) {
        m_position = m_volumeSize; // nothing but the archive's directory follows
        return;
    }
    TFileSegment &segment = run.segment;
    const TRestoreDecision decision = OnFileDecision ? OnFileDecision(this, segment) : prContinue;
    run.restoring = decision != prAsk && mode == 0;
    run.inflating = decision != prAsk && (mode == 0 || mode == 1);

    if (segment.tag != sar::FileTag)
        throw ERestoreError(text(WrongSegment));
    reportFile(segment);
    keepResponsive(); // between files too: a small file may never flush output here
    if (!m_factory)
        throw ERestoreError(text(NoFactory));

    run.target = withoutTrailingSeparators(segment.name);
    if (run.restoring) {
        requireRestorableNames(segment);
        run.fileSystem = m_factory->GetFileSystem(segment.fileSystem);
        if (!m_written.contains(run.fileSystem))
            m_written.append(run.fileSystem);
        run.fileSystem->GoToRoot();
        if (!segment.directory.isEmpty()) {
            makeDirectories(*run.fileSystem, segment.directory);
            run.fileSystem->ChangeDir(segment.directory);
        }
        const qsizetype cut = run.target.lastIndexOf(QLatin1Char('\\'));
        if (cut > 0)
            makeDirectories(*run.fileSystem, run.target.left(cut));
    }

    if (segment.isDirectory()) {
        if (run.restoring && !run.target.isEmpty()) {
            const QString key = directoryKey(*run.fileSystem, run.target);
            if (!m_madeDirectories.contains(key)) {
                requireWritten(); // a file of that name takes it first, as it would without the writer
                if (!run.fileSystem->DirectoryExists(run.target, DiskAnchor::Current))
                    run.fileSystem->CreateDirectory(run.target);
                m_madeDirectories.insert(key);
            }
        }
        return;
    }

    if (run.restoring)
        run.out = run.fileSystem->OpenFile(run.target, fmCreate, DiskAnchor::Current);
    // However the file ends, no block may still be in flight when its stream goes; a finished file has been
    // handed over with its stream.
    const struct Drain
    {
        BlockWriter &writer;
        const FileRun &run;
        ~Drain()
        {
            if (run.out)
                (void)writer.drain();
        }
    } drain{*m_writer, run};
    try {
        if (run.inflating)
            m_reader->startData(run);
        // A small file goes to the writer's thread whole, to be inflated and checked there too, unless the
        // writer is behind: then this thread takes the inflating.
        run.gathering = run.out && run.inflating && segment.size >= 0 && segment.size <= qint64(outputSize()) &&
                        run.fileSystem->StreamStamper() && m_writer->backlog() < BlockWriter::MaxQueued / 2;
        m_reader->readData(run);
        if (!run.gathering) {
            m_reader->endData(run);
            if (run.inflater)
                run.inflater->end();
        }
        finishFile(run);
    } catch (Exception &e) {
        if (run.out) {
            const std::exception_ptr failure = m_writer->drain();
            run.out.reset();                         // never committed: the file does not appear
            if (failure != std::current_exception()) // the writer's failures name their file already
                e.setMessage(e.message() + text(FileDiscarded).arg(segment.joinedPath()));
        }
        throw;
    }
}

void TCustomFilesystemRestore::makeDurable()
{
    for (TVirtualFileSystem *fileSystem : std::as_const(m_written)) {
        QString reason;
        if (!fileSystem->MakeDurable(reason))
            throw ERestoreError(text(WriteError) + QStringLiteral(": ") + reason);
    }
}

void TCustomFilesystemRestore::requireWritten()
{
    if (const std::exception_ptr failure = m_writer->drain())
        std::rethrow_exception(failure);
}

QString TCustomFilesystemRestore::directoryKey(TVirtualFileSystem &fileSystem, const QString &path)
{
    return QString::number(quintptr(&fileSystem)) + QLatin1Char('|') + fileSystem.GetCurrentDir() + QLatin1Char('|') +
           path;
}

void TCustomFilesystemRestore::makeDirectories(TVirtualFileSystem &fileSystem, const QString &path)
{
    const QString key = directoryKey(fileSystem, path);
    if (m_madeDirectories.contains(key))
        return;
    requireWritten(); // a file of that name takes it first, as it would without the writer
    fileSystem.ForceDirectories(path);
    m_madeDirectories.insert(key);
}

void TCustomFilesystemRestore::flushOutput(FileRun &run, size_t produced, bool last)
{
    // An entry never grows beyond the size its header declares: stop before the disk fills.
    if (run.produced + qint64(produced) > run.limit)
        throw ERestoreError(text(ChecksumError).arg(run.segment.joinedPath()));
    const char *block = output(run);
    m_reader->addToSum(run, block, produced);
    if (run.writerBuffer) {
        // On the writer's thread: written at once, nothing shown.
        if (run.out && produced > 0 && run.out->write(block, qint64(produced)) != qint64(produced))
            throw WriteFailure(*run.out, run.segment.joinedPath());
        run.produced += qint64(produced);
        run.used = 0;
        return;
    }
    if (run.out && produced > 0) {
        if (last) {
            run.tail.append(block, qsizetype(produced)); // written when the file is handed over whole
        } else {
            // The block is written while the next one is inflated into the other buffer.
            const auto write = [file = run.out.get(), block, produced, path = run.segment.joinedPath()] {
                if (file->write(block, qint64(produced)) != qint64(produced))
                    throw WriteFailure(*file, path);
            };
            if (!m_writer->queue(write, /*block=*/true))
                requireWritten();
            m_current ^= 1;
        }
    }
    run.produced += qint64(produced);
    run.used = 0;
    if (m_progress)
        m_progress->setBarRatio(text(BarFile), run.segment.size, run.produced);
    if (OnFileProgress)
        OnFileProgress(this, run.produced, run.segment.size);
    keepResponsive();
}

void TCustomFilesystemRestore::readPayload(FileRun &run, qint64 size)
{
    run.payloadRead = true;
    m_input.resize(size_t(qMin(size, MaxChunk)) + 1);
    while (size > 0) {
        const qint64 chunk = qMin(size, MaxChunk);
        readArchive(m_input.data(), chunk);
        consumeChunk(run, m_input.data(), size_t(chunk));
        size -= chunk;
    }
}

void TCustomFilesystemRestore::consumeChunk(FileRun &run, const char *data, size_t size)
{
    if (!run.inflating)
        return;
    if (run.gathering) {
        if (run.gathered.size() + qint64(size) <= MaxGathered) {
            run.gathered.append(data, qsizetype(size));
            return;
        }
        // More than a small file carries over: inflated here after all, from its start.
        run.gathering = false;
        const QByteArray gathered = std::exchange(run.gathered, QByteArray());
        consumeChunk(run, gathered.constData(), size_t(gathered.size()));
    }
    if (!run.inflater) { // stored data
        while (size > 0) {
            const size_t part = qMin(size, outputSize() - run.used);
            std::memcpy(output(run) + run.used, data, part);
            run.used += part;
            data += part;
            size -= part;
            if (run.used == outputSize())
                flushOutput(run, run.used, /*last=*/false);
        }
        return;
    }
    run.inflater->setInput(data, size);
    while (run.inflater->inputLeft() > 0) {
        if (run.inflater->finished())
            throw EZlibError(Z_DATA_ERROR); // bytes after the end of the stream
        run.used += run.inflater->inflate(output(run) + run.used, outputSize() - run.used);
        if (run.used == outputSize())
            flushOutput(run, run.used, /*last=*/false);
    }
}

void TCustomFilesystemRestore::drainOutput(FileRun &run)
{
    while (run.inflater && !run.inflater->finished()) {
        run.used += run.inflater->inflate(output(run) + run.used, outputSize() - run.used);
        if (run.used < outputSize())
            break;
        flushOutput(run, run.used, /*last=*/false);
    }
    flushOutput(run, run.used, /*last=*/true);
}

void TCustomFilesystemRestore::finishFile(FileRun &run)
{
    if (!run.restoring)
        return;
    TVirtualFileSystem *fs = run.fileSystem;
    const TFileSegment &segment = run.segment;
    const TStampFile stamp = fs->StreamStamper();
    if (!stamp) {
        // Date and attributes only by the path: the file is finished here.
        requireWritten();
        if ((!run.tail.isEmpty() && run.out->write(run.tail) != run.tail.size()) || !commitFile(*run.out))
            throw ERestoreError(writeErrorText(*run.out)); // the file is named where the failure is caught
        run.out.reset();
        // Set as far as the file system allows; a failure leaves the contents intact.
        (void)fs->SetFileDate(run.target, DiskAnchor::Current, segment.time);
        (void)fs->SetAttributes(run.target, segment.attributes, DiskAnchor::Current);
        return;
    }
    if (run.gathering && run.payloadRead) {
        // What the file will be when it has passed its checks there.
        if (m_progress)
            m_progress->setBarRatio(text(BarFile), segment.size, segment.size);
        if (OnFileProgress)
            OnFileProgress(this, segment.size, segment.size);
    }
    // Handed over whole: the rest is done on the writer's thread while the next file is read.
    auto handedOver = std::make_shared<FileRun>(std::move(run));
    if (!m_writer->queue([this, handedOver, stamp] { completeFile(*handedOver, stamp); }))
        requireWritten();
}

void TCustomFilesystemRestore::completeFile(FileRun &run, TStampFile stamp)
{
    const QString path = run.segment.joinedPath();
    if (run.gathering) {
        thread_local std::vector<char> buffer;
        buffer.resize(outputSize());
        run.writerBuffer = buffer.data();
        run.gathering = false;
        try {
            const QByteArray gathered = std::exchange(run.gathered, QByteArray());
            consumeChunk(run, gathered.constData(), size_t(gathered.size()));
            m_reader->endData(run);
            if (run.inflater)
                run.inflater->end();
        } catch (Exception &e) {
            if (!dynamic_cast<WriteFailure *>(&e))
                e.setMessage(e.message() + text(FileDiscarded).arg(path));
            throw;
        }
    }
    if (!run.tail.isEmpty() && run.out->write(run.tail) != run.tail.size())
        throw WriteFailure(*run.out, path);
    // Date and attributes are set as far as the file system allows; a failure leaves the contents intact.
    stamp(*run.out, run.segment.time, run.segment.attributes);
    if (!commitFile(*run.out))
        throw WriteFailure(*run.out, path);
}

QString TCustomFilesystemRestore::joinZipVolumes()
{
    QString target, source;
    GetMediumNames(target, source);
    TZip reader;
    const auto progress = [this](const QString &fileName, qint64 done, qint64 total) {
        if (!m_progress)
            return;
        TFileSegment file;
        file.name = fileName;
        m_progress->setCounter(text(CounterFile), file.reportPath());
        m_progress->setBarRatio(text(BarFile), total, done);
        m_progress->setBarRatio(text(BarTotal), total, done);
        keepResponsive();
    };
    if (m_progress) {
        reader.OnMergeProgress = [&](TZip *, const QString &fileName, qint64 done, qint64 total) {
            progress(fileName, done, total);
        };
        m_progress->setCaption(text("Archiv zusammenfügen ..."));
        m_progress->setCounter(text(CounterFile), QString());
        m_progress->resetBar(text(BarFile));
        m_progress->resetBar(text(BarTotal));
        m_progress->show();
    }
    const std::optional<QString> targetFile = win::toLinuxPath(target);
    const std::optional<QString> sourceFile = win::toLinuxPath(source);
    // An archive that lies where it would be joined to is read as it is: a source is never written.
    if (targetFile && sourceFile && QFileInfo(*targetFile) == QFileInfo(*sourceFile)) {
        if (m_progress)
            m_progress->hide();
        return target;
    }
    // What an earlier run left in the work file must never stand in for a join that does not happen.
    if (targetFile && QFileInfo(*targetFile).isFile())
        QFile::remove(*targetFile);
    // The join goes to a name of its own and takes the work file's name only when it is complete, so that
    // no one ever finds half an archive; a join that stops is removed.
    const QString partial = target + QStringLiteral(".tmp");
    const std::optional<QString> partialFile = win::toLinuxPath(partial);
    const auto removePartial = qScopeGuard([&] {
        if (partialFile)
            QFile::remove(*partialFile);
    });
    reader.Open(source);
    // Without an end record the reader has been refused the last disk of a spanned archive.
    if (reader.endRecordPosition() < 0)
        throw EBackupError(text(VolumeUnavailable));
    if (reader.IsSpanned()) {
        if (!reader.Join(partial)) // a disk was not inserted
            throw EBackupError(text(VolumeUnavailable));
    } else {
        QFile in(sourceFile.value_or(QString()));
        QFile out(partialFile.value_or(QString()));
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EBackupError(text(VolumeUnavailable));
        const qint64 total = in.size();
        qint64 done = 0;
        for (;;) {
            progress(target, done, total);
            const QByteArray chunk = in.read(MaxChunk);
            if (chunk.isEmpty())
                break;
            if (out.write(chunk) != chunk.size())
                throw ERestoreError(text(WriteError));
            done += chunk.size();
        }
        if (!out.flush() || done != total)
            throw ERestoreError(text(WriteError));
        progress(target, done, total);
    }
    if (!targetFile || !partialFile || !QFile::rename(*partialFile, *targetFile))
        throw ERestoreError(text(WriteError));
    if (m_progress)
        m_progress->hide();
    return target;
}
