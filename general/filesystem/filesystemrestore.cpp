// The restore engine's run: volumes, the archive byte reader, one file at a time, output and its checks.
// The format-specific parts live in restoresar.cpp and restorezip.cpp.
#include "general/filesystem/filesystemrestore.h"

#include "general/filesystem/filesystemrestore_p.h"
#include "general/filesystem/wholefile.h"
#include "general/filesystem/zip.h"
#include "platform/win/regularfile.h"
#include "platform/win/winname.h"
#include "platform/win/winpath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

using namespace restore;

namespace {

// The failure of a write to `file`, with the reason where the file can tell it.
QString writeErrorText(const TOutputFile &file)
{
    const QString reason = file.failureReason();
    return reason.isEmpty() ? text(WriteError) : text(WriteError) + QStringLiteral(": ") + reason;
}

// A write that failed, its message naming the file that was not written.
class WriteFailure : public ERestoreError
{
public:
    WriteFailure(const TOutputFile &file, const QString &path)
        : ERestoreError(writeErrorText(file) + text(FileDiscarded).arg(path))
    {
    }
};

} // namespace

TCustomFilesystemRestore::TCustomFilesystemRestore(QObject *parent)
    : QObject(parent), m_pool(std::make_unique<RestorePool>(RestorePool::defaultWorkers()))
{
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
    m_pool->wake(); // the files handed over are written while the user changes the disk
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
    m_knownDirectories.clear();
    m_foldersMadeAhead.clear();
    m_pathsMadeAhead = 0;
    m_written.clear();
    m_nameFits.clear();
    m_pendingNames.clear();
    m_pendingOrder.clear();
    m_sinceEvents.invalidate();
    m_pool->reset();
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
                std::unique_ptr<QFile> file =
                    win::openRegularFile(win::toLinuxPath(joined).value_or(QString()), QIODevice::ReadOnly);
                if (!file)
                    throw EBackupError(text(VolumeUnavailable));
                m_volumeName = joined;
                m_stream = std::move(file);
            }
        }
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
        const std::exception_ptr failure = m_pool->drain();
        takeBackFoldersMadeAhead();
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
    // What the file systems found out about the folders they wrote to holds for this run only.
    for (TVirtualFileSystem *fileSystem : std::as_const(m_written))
        fileSystem->ForgetFolders();
    m_nameFits.clear();
    closeStream(ok);
    std::vector<char>().swap(m_input);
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
    if (m_mode != 0 || !factory())
        return;
    requireDiskHoldsNames(m_engine.nameFits(*factory()->GetFileSystem(segment.fileSystem)), segment);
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

void restore::requireDiskHoldsNames(const TNameFits &fits, const TFileSegment &segment)
{
    if (!fits(segment.directory + QLatin1Char('\\') + withoutTrailingSeparators(segment.name)))
        throw EFileSysError::invalidPath(segment.joinedPath());
}

// The data of one file from its first chunk on. Small files are gathered whole and go to a worker in one
// piece, which then never waits for its data; a larger one goes when GatherLimit has come and is fed from then
// on. Whatever ends the reading before finish() (a failure of any kind) gives the file's job up as the feed
// goes, so that its worker never waits for data that does not come, and takes what was gathered with it.
class TCustomFilesystemRestore::FileFeed
{
public:
    FileFeed(TCustomFilesystemRestore &engine, std::shared_ptr<FileRun> run) : m_engine(engine), m_run(std::move(run))
    {
        m_engine.m_feed = this;
    }
    ~FileFeed()
    {
        if (m_handedOver && !m_finished)
            m_engine.m_pool->abandon();
        m_engine.m_feed = nullptr;
    }
    FileFeed(const FileFeed &) = delete;
    FileFeed &operator=(const FileFeed &) = delete;

    // The file's next chunk of data.
    void feed(QByteArray chunk)
    {
        if (!m_handedOver) {
            m_gatheredBytes += chunk.size();
            m_gathered.push_back(std::move(chunk));
            if (m_gatheredBytes >= GatherLimit)
                handOver(/*complete=*/false);
            return;
        }
        if (!m_engine.m_pool->feed(std::move(chunk)))
            m_engine.requireWritten(); // the failure that stopped the workers
    }
    // The file's data is complete.
    void finish()
    {
        if (m_handedOver)
            m_engine.m_pool->close();
        else
            handOver(/*complete=*/true);
        m_finished = true;
    }

private:
    static constexpr qint64 GatherLimit = 256 * 1024;

    // Hands the file over to a worker with the data gathered so far (all of it when `complete`).
    void handOver(bool complete)
    {
        m_handedOver = true;
        m_gatheredBytes = 0;
        TCustomFilesystemRestore &engine = m_engine;
        const std::shared_ptr<FileRun> run = m_run;
        const QString path = run->segment.joinedPath();
        const bool taken =
            engine.m_pool->submit([&engine, run](RestorePool::Input &input) { engine.writeFile(*run, input); },
                                  [run, path] {
                                      if (run->out && !run->out->commit())
                                          throw WriteFailure(*run->out, path);
                                  },
                                  std::exchange(m_gathered, {}), complete);
        if (!taken)
            engine.requireWritten(); // the workers stopped at a failure of an earlier file
    }

    TCustomFilesystemRestore &m_engine;
    const std::shared_ptr<FileRun> m_run;
    QList<QByteArray> m_gathered;
    qint64 m_gatheredBytes = 0;
    bool m_handedOver = false;
    bool m_finished = false;
};

void TCustomFilesystemRestore::restoreFile(int mode)
{
    const auto run = std::make_shared<FileRun>();
    if (!m_reader->readEntry(*run)) {
        m_position = m_volumeSize; // nothing but the archive's directory follows
        return;
    }
    TFileSegment &segment = run->segment;
    const TRestoreDecision decision = OnFileDecision ? OnFileDecision(this, segment) : prContinue;
    run->restoring = decision != prAsk && mode == 0;
    run->inflating = decision != prAsk && (mode == 0 || mode == 1);

    if (segment.tag != sar::FileTag)
        throw ERestoreError(text(WrongSegment));
    reportFile(segment);
    keepResponsive(); // between files too: a small file may never wait for its data
    if (!m_factory)
        throw ERestoreError(text(NoFactory));

    run->target = withoutTrailingSeparators(segment.name);
    if (run->restoring) {
        requireRestorableNames(segment);
        run->fileSystem = m_factory->GetFileSystem(segment.fileSystem);
        if (!m_written.contains(run->fileSystem)) {
            m_written.append(run->fileSystem);
            run->fileSystem->ForgetFolders(); // what it found in an earlier run is found anew
        }
        requireDiskHoldsNames(nameFits(*run->fileSystem), segment);
        run->fileSystem->GoToRoot();
        if (!segment.directory.isEmpty()) {
            makeDirectories(*run->fileSystem, segment.directory);
            run->fileSystem->ChangeDir(segment.directory);
        }
        const qsizetype cut = run->target.lastIndexOf(QLatin1Char('\\'));
        if (cut > 0)
            makeDirectories(*run->fileSystem, run->target.left(cut));
    }

    if (segment.isDirectory()) {
        if (run->restoring && !run->target.isEmpty()) {
            makeDirectories(*run->fileSystem, run->target);
        }
        return;
    }
    if (!run->inflating) {
        m_reader->readData(*run); // passed over
        return;
    }

    if (run->restoring) {
        awaitSameName(*run);
        run->create = run->fileSystem->FileCreator(run->target, DiskAnchor::Current);
        run->stamps = run->fileSystem->StampsOutputFiles();
    }
    m_reader->startData(*run);
    try {
        FileFeed feed(*this, run);
        m_reader->readData(*run);
        feed.finish();
    } catch (Exception &e) {
        // The feed has given the file up; a failure of an earlier file comes first, and names its file itself.
        if (!m_pool->drain() && run->restoring)
            e.setMessage(e.message() + text(FileDiscarded).arg(segment.joinedPath()));
        throw;
    }
    // What the file will be when it has passed its checks on its worker.
    showFileProgress(segment.size, segment.size);
    if (run->restoring && !run->stamps) {
        // Date and attributes only by the path, once the file has its name.
        requireWritten();
        (void)run->fileSystem->SetFileDate(run->target, DiskAnchor::Current, segment.time);
        (void)run->fileSystem->SetAttributes(run->target, segment.attributes, DiskAnchor::Current);
    }
}

void TCustomFilesystemRestore::forgetWrittenNames()
{
    forgetFoldersMadeAhead();
    const std::size_t succeeded = m_pool->succeeded();
    while (!m_pendingOrder.empty() && m_pendingOrder.front().first < succeeded) {
        m_pendingNames.remove(m_pendingOrder.front().second);
        m_pendingOrder.pop_front();
    }
}

// `path` through the current directory of `fileSystem`, from its root, with single separators.
static QString fromRoot(TVirtualFileSystem &fileSystem, const QString &path)
{
    return (fileSystem.GetCurrentDir() + QLatin1Char('\\') + path)
        .split(QLatin1Char('\\'), Qt::SkipEmptyParts)
        .join(QLatin1Char('\\'));
}

QString TCustomFilesystemRestore::pendingKey(TVirtualFileSystem &fileSystem, const QString &path)
{
    return QString::number(quintptr(&fileSystem)) + QLatin1Char('|') + win::nameKey(fromRoot(fileSystem, path));
}

void TCustomFilesystemRestore::awaitFilesNamed(TVirtualFileSystem &fileSystem, const QString &path)
{
    forgetWrittenNames();
    if (m_pendingNames.isEmpty())
        return;
    const QString key = pendingKey(fileSystem, path);
    // The keys of the folders on its way ("A", "A\B" ...), then its own.
    for (qsizetype cut = key.indexOf(QLatin1Char('\\'));; cut = key.indexOf(QLatin1Char('\\'), cut + 1)) {
        if (m_pendingNames.contains(cut < 0 ? key : key.left(cut))) {
            requireWritten();
            return;
        }
        if (cut < 0)
            return;
    }
}

void TCustomFilesystemRestore::awaitSameName(const FileRun &run)
{
    forgetWrittenNames();
    const QString key = pendingKey(*run.fileSystem, run.target);
    if (m_pendingNames.contains(key))
        requireWritten();
    m_pendingNames.insert(key);
    m_pendingOrder.emplace_back(m_pool->handedOver(), key); // the file's job is the next one handed over
}

void TCustomFilesystemRestore::showFileProgress(qint64 inflated, qint64 size)
{
    if (m_progress)
        m_progress->setBarRatio(text(BarFile), size, inflated);
    if (OnFileProgress)
        OnFileProgress(this, inflated, size);
}

void TCustomFilesystemRestore::makeDurable()
{
    for (TVirtualFileSystem *fileSystem : std::as_const(m_written)) {
        QString reason;
        if (!fileSystem->MakeDurable(reason))
            throw ERestoreError(text(WriteError) + QStringLiteral(": ") + reason);
    }
}

const TNameFits &TCustomFilesystemRestore::nameFits(TVirtualFileSystem &fileSystem)
{
    auto known = m_nameFits.find(&fileSystem);
    if (known == m_nameFits.end())
        known = m_nameFits.insert(&fileSystem, fileSystem.NameFits());
    return *known;
}

void TCustomFilesystemRestore::requireWritten()
{
    if (const std::exception_ptr failure = m_pool->drain())
        std::rethrow_exception(failure);
    m_pendingNames.clear();
    m_pendingOrder.clear();
    m_foldersMadeAhead.clear();
    m_pathsMadeAhead = 0;
}

QString TCustomFilesystemRestore::directoryKey(TVirtualFileSystem &fileSystem, const QString &path)
{
    return QString::number(quintptr(&fileSystem)) + QLatin1Char('|') + fileSystem.GetCurrentDir() + QLatin1Char('|') +
           path;
}

bool TCustomFilesystemRestore::knownDirectory(const QString &key)
{
    const auto known = std::find(m_knownDirectories.begin(), m_knownDirectories.end(), key);
    if (known == m_knownDirectories.end())
        return false;
    std::rotate(m_knownDirectories.begin(), known, known + 1);
    return true;
}

void TCustomFilesystemRestore::rememberDirectory(const QString &key)
{
    if (m_knownDirectories.size() == KnownDirectories)
        m_knownDirectories.pop_back();
    m_knownDirectories.push_front(key);
}

void TCustomFilesystemRestore::makeDirectories(TVirtualFileSystem &fileSystem, const QString &path)
{
    const QString key = directoryKey(fileSystem, path);
    if (knownDirectory(key))
        return;
    requireInsideRoot(path); // nothing is made for a path that is refused further down
    // Outermost first. A folder that exists is taken as it is: no file can take its name. A file of its name,
    // or of a folder on its way, takes the name first, as it would without workers.
    QString made;
    for (const QString &piece : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        made = made.isEmpty() ? piece : made + QLatin1Char('\\') + piece;
        const QString madeKey = directoryKey(fileSystem, made);
        if (made.size() < path.size() && knownDirectory(madeKey))
            continue;
        if (!fileSystem.DirectoryExists(made, DiskAnchor::Current)) {
            awaitFilesNamed(fileSystem, made);
            fileSystem.CreateDirectory(made);
            noteFolderMadeAhead(fileSystem, made);
        }
        rememberDirectory(madeKey);
    }
}

void TCustomFilesystemRestore::noteFolderMadeAhead(TVirtualFileSystem &fileSystem, const QString &path)
{
    forgetFoldersMadeAhead();
    if (m_pool->handedOver() == m_pool->succeeded())
        return; // no file is in flight: the folder stays whatever comes
    const QString full = fromRoot(fileSystem, path);
    m_foldersMadeAhead.push_back({m_pool->handedOver(), &fileSystem, full});
    m_pathsMadeAhead += full.size();
    // A file that waits (in a batch that is not full, such as the first file of an archive of folders) keeps
    // every folder made after it in the list: the files are written, and the list is empty again.
    if (m_foldersMadeAhead.size() >= FoldersMadeAheadAtMost || m_pathsMadeAhead >= FolderPathsMadeAheadAtMost)
        requireWritten();
}

void TCustomFilesystemRestore::forgetFoldersMadeAhead()
{
    // Only files that took their names let a folder made after them stay: one that failed or was dropped
    // leaves it to be taken back.
    const std::size_t succeeded = m_pool->succeeded();
    while (!m_foldersMadeAhead.empty() && m_foldersMadeAhead.front().after <= succeeded) {
        m_pathsMadeAhead -= m_foldersMadeAhead.front().path.size();
        m_foldersMadeAhead.pop_front();
    }
}

void TCustomFilesystemRestore::takeBackFoldersMadeAhead()
{
    const std::optional<std::size_t> failed = m_pool->failedJob();
    for (auto folder = m_foldersMadeAhead.rbegin(); failed && folder != m_foldersMadeAhead.rend(); ++folder) {
        if (folder->after > *failed)
            (void)folder->fileSystem->RemoveDir(folder->path, DiskAnchor::Root); // only while it is empty
    }
    m_foldersMadeAhead.clear();
    m_pathsMadeAhead = 0;
}

void TCustomFilesystemRestore::readPayload(FileRun &run, qint64 size)
{
    run.payloadRead = true;
    while (size > 0) {
        const qint64 chunk = qMin(size, MaxChunk);
        size -= chunk;
        if (!run.inflating) {
            m_input.resize(size_t(MaxChunk));
            readArchive(m_input.data(), chunk);
            continue;
        }
        QByteArray data(chunk, Qt::Uninitialized);
        readArchive(data.data(), chunk);
        m_feed->feed(std::move(data));
        const qint64 inflated = run.inflated.load(std::memory_order_relaxed);
        if (inflated < run.segment.size)
            showFileProgress(inflated, run.segment.size);
        keepResponsive();
    }
}

void TCustomFilesystemRestore::writeFile(FileRun &run, RestorePool::Input &input)
{
    thread_local std::vector<char> buffer;
    buffer.resize(outputSize());
    run.buffer = buffer.data();
    try {
        if (run.create)
            run.out = run.create();
        if (run.inflation)
            run.inflater = std::make_unique<Inflater>(*run.inflation);
        QByteArray chunk;
        while (input.take(chunk))
            consumeChunk(run, chunk.constData(), size_t(chunk.size()));
        m_reader->endData(run);
        if (run.inflater)
            run.inflater->end();
        // Date and attributes are set as far as the file system allows; a failure leaves the contents intact.
        if (run.out && run.stamps)
            run.out->stamp(run.segment.time, run.segment.attributes);
        if (run.out && !run.out->prepareCommit())
            throw WriteFailure(*run.out, run.segment.joinedPath());
    } catch (const EFOpenError &) {
        throw; // names the file itself
    } catch (const WriteFailure &) {
        throw;
    } catch (Exception &e) {
        if (run.restoring)
            e.setMessage(e.message() + text(FileDiscarded).arg(run.segment.joinedPath()));
        throw;
    }
}

void TCustomFilesystemRestore::consumeChunk(FileRun &run, const char *data, size_t size)
{
    if (!run.inflater) { // stored data
        while (size > 0) {
            const size_t part = qMin(size, outputSize() - run.used);
            std::memcpy(run.buffer + run.used, data, part);
            run.used += part;
            data += part;
            size -= part;
            if (run.used == outputSize())
                flushOutput(run);
        }
        return;
    }
    run.inflater->setInput(data, size);
    while (run.inflater->inputLeft() > 0) {
        if (run.inflater->finished())
            throw EZlibError(Z_DATA_ERROR); // bytes after the end of the stream
        run.used += run.inflater->inflate(run.buffer + run.used, outputSize() - run.used);
        if (run.used == outputSize())
            flushOutput(run);
    }
}

void TCustomFilesystemRestore::drainOutput(FileRun &run)
{
    while (run.inflater && !run.inflater->finished()) {
        run.used += run.inflater->inflate(run.buffer + run.used, outputSize() - run.used);
        if (run.used < outputSize())
            break;
        flushOutput(run);
    }
    flushOutput(run);
}

void TCustomFilesystemRestore::flushOutput(FileRun &run)
{
    // An entry never grows beyond the size its header declares: stop before the disk fills.
    if (run.produced + qint64(run.used) > run.limit)
        throw ERestoreError(text(ChecksumError).arg(run.segment.joinedPath()));
    m_reader->addToSum(run, run.buffer, run.used);
    if (run.out && run.used > 0 && !run.out->write(run.buffer, qint64(run.used)))
        throw WriteFailure(*run.out, run.segment.joinedPath());
    run.produced += qint64(run.used);
    run.used = 0;
    run.inflated.store(run.produced, std::memory_order_relaxed);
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
    reader.Open(source);
    // Without an end record the reader has been refused the last disk of a spanned archive.
    if (reader.endRecordPosition() < 0)
        throw EBackupError(text(VolumeUnavailable));
    // The work file is a new file that takes its name only when it is complete (the join's, or the copy's):
    // no one ever finds half an archive there, and nothing that stood at its name is written through.
    if (reader.IsSpanned()) {
        if (!reader.Join(target)) // a disk was not inserted
            throw EBackupError(text(VolumeUnavailable));
    } else {
        const std::unique_ptr<QFile> in = win::openRegularFile(sourceFile.value_or(QString()), QIODevice::ReadOnly);
        WholeFile out(targetFile.value_or(QString()));
        if (!in || !out.open(QIODevice::WriteOnly))
            throw EBackupError(text(VolumeUnavailable));
        const qint64 total = in->size();
        qint64 done = 0;
        for (;;) {
            progress(target, done, total);
            const QByteArray chunk = in->read(MaxChunk);
            if (chunk.isEmpty())
                break;
            if (out.write(chunk) != chunk.size())
                throw ERestoreError(text(WriteError));
            done += chunk.size();
        }
        if (done != total || !out.commit())
            throw ERestoreError(text(WriteError));
        progress(target, done, total);
    }
    if (m_progress)
        m_progress->hide();
    return target;
}
