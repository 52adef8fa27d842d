/*
 * Base behaviour of the abstract file system: it keeps the list of live identifiers, builds its
 * path operations from the abstract GetFileID, ChangeDirID and GetFileInfoByID, and holds the
 * helpers that finish streams and refuse unsafe archive paths. A TFileID enters itself into its
 * file system's list when made and leaves it when freed. The file system's destructor clears each
 * identifier's back pointer, so identifiers freed later skip the list. Path operations raise
 * EFileSysError when a path gives no identifier, while the existence tests turn that error into
 * false.
 */
#include "general/filesystem/virtualfilesystem.h"

#include "general/filesystem/wholefile.h"
#include "platform/win/fileerror.h"

#include <algorithm>

EFileSysError EFileSysError::invalidPath(const QString &path)
{
    return EFileSysError(QStringLiteral("Ungültiger Pfad oder Dateiname: %1").arg(path));
}

TFileID::TFileID(TVirtualFileSystem *fileSystem) : m_fileSystem(fileSystem)
{
    Q_ASSERT_X(fileSystem, "TFileID", "an identifier needs its file system");
    // Undone by the destructor, or by the file system's destructor, which clears m_fileSystem.
    m_fileSystem->m_ids.append(this);
}

TFileID::~TFileID()
{
    // Null once the file system has ended, and its list with it.
    if (m_fileSystem)
        m_fileSystem->m_ids.removeOne(this);
}

void TFileID::Assign(const TFileID &) {}

TVirtualFileSystem::TVirtualFileSystem(const QString &) {}

TVirtualFileSystem::~TVirtualFileSystem()
{
    // Their holders free them later; they must not reach back into this file system then.
    for (TFileID *id : std::as_const(m_ids))
        id->m_fileSystem = nullptr;
}

QString TVirtualFileSystem::ChangeDir(const QString &path)
{
    // Anchored at the root whatever the current directory is.
    const TFileIDPtr id = GetFileID(path, IdAnchor::Root);
    if (!id)
        throw EFileSysError::invalidPath(path);
    ChangeDirID(id.get());
    return QString();
}

void TVirtualFileSystem::GoToRoot()
{
    SetCurrentID(GetRootID().get());
}

void TVirtualFileSystem::ForceDirectories(const QString &path)
{
    requireInsideRoot(path); // nothing is created for a path that is refused further down
    QString parent = path;
    const QString last = SplitLast(parent);
    // Recurses on the parent first, so for "A\B\C" "A" is made, then "A\B", then "A\B\C"; each
    // level checks requireInsideRoot again, and recursion stops when SplitLast returns nothing or
    // leaves no parent.
    if (!last.isEmpty() && !parent.isEmpty())
        ForceDirectories(parent);
    // Tested through the current directory, as CreateDirectory makes it.
    if (!DirectoryExists(path, DiskAnchor::Current))
        CreateDirectory(path);
}

namespace {

// A stream of OpenFile(fmCreate) as an output file: dates and attributes are set by the path.
class StreamOutput final : public TOutputFile
{
public:
    explicit StreamOutput(std::unique_ptr<QFileDevice> stream) : m_stream(std::move(stream)) {}
    // True only when every byte was written.
    bool write(const char *data, qint64 size) override { return m_stream->write(data, size) == size; }
    // Does nothing: StampsOutputFiles() is false here, so date and attributes are set by path
    // after the commit.
    void stamp(TDateTime, qint32) override {}
    bool prepareCommit() override { return true; }
    bool commit() override { return commitFile(*m_stream); }
    QString failureReason() const override { return writeFailureReason(*m_stream); }

private:
    std::unique_ptr<QFileDevice> m_stream;
};

} // namespace

TCreateFile TVirtualFileSystem::FileCreator(const QString &path, DiskAnchor anchor)
{
    // std::function needs a copyable callable and unique_ptr cannot be copied, so the file sits
    // behind a shared_ptr. OpenFile runs now, so EFOpenError comes from FileCreator itself, and a
    // second call of the routine returns null.
    auto file = std::make_shared<std::unique_ptr<TOutputFile>>(
        std::make_unique<StreamOutput>(OpenFile(path, fmCreate, anchor)));
    return [file] { return std::move(*file); };
}

void TVirtualFileSystem::ForgetFolders() {}

bool TVirtualFileSystem::StampsOutputFiles() const
{
    return false;
}

bool TVirtualFileSystem::MakeDurable(QString &)
{
    return true;
}

TNameFits TVirtualFileSystem::NameFits()
{
    return [](const QString &) { return true; };
}

// The identifier anchored where the disk operation's path is anchored.
static IdAnchor sameAnchor(DiskAnchor anchor)
{
    return anchor == DiskAnchor::Root ? IdAnchor::Root : IdAnchor::Current;
}

bool TVirtualFileSystem::FileExists(const QString &path, DiskAnchor anchor)
{
    try {
        // A null identifier or an EFileSysError from GetFileID both give false.
        return GetFileID(path, sameAnchor(anchor)) != nullptr;
    } catch (const EFileSysError &) {
        return false;
    }
}

bool TVirtualFileSystem::DirectoryExists(const QString &path, DiskAnchor anchor)
{
    try {
        const TFileIDPtr id = GetFileID(path, sameAnchor(anchor));
        // The identifier already holds the current directory when the path went through it.
        return id && (GetFileInfoByID(id.get(), DiskAnchor::Root).Attr & faDirectory) != 0;
    } catch (const EFileSysError &) {
        return false;
    }
}

std::unique_ptr<QIODevice> TVirtualFileSystem::Open(const QString &path, TFileMode mode, IdAnchor anchor, quint8 extra)
{
    const TFileIDPtr id = GetFileID(path, anchor);
    if (!id)
        throw EFileSysError::invalidPath(path);
    return OpenByID(id.get(), mode, anchor, extra);
}

TFileInfo TVirtualFileSystem::GetFileInfo(const QString &path, DiskAnchor anchor)
{
    const TFileIDPtr id = GetFileID(path, IdAnchor::Root);
    if (!id)
        throw EFileSysError::invalidPath(path);
    return GetFileInfoByID(id.get(), anchor);
}

bool commitFile(QFileDevice &file)
{
    // A WholeFile commits by its own rules and takes its name there; any other stream is flushed
    // and closed.
    if (auto *whole = qobject_cast<WholeFile *>(&file))
        return whole->commit();
    // A stream that is already closed counts as finished.
    if (!file.isOpen())
        return true;
    const bool flushed = file.flush();
    file.close();
    // Both the flush and the close must leave no error.
    return flushed && file.error() == QFileDevice::NoError;
}

QString writeFailureReason(const QFileDevice &file)
{
    const auto *whole = qobject_cast<const WholeFile *>(&file);
    // Only a WholeFile with a nonzero system error gives a reason; any other stream gives empty
    // text.
    return whole && whole->systemError() ? win::fileErrorReason(whole->systemError()) : QString();
}

void requireInsideRoot(const QString &relativePath)
{
    // Empty pieces are skipped, so "\A" and "A\\B" give only "A" and "B".
    const QStringList pieces = relativePath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        const bool control = std::any_of(piece.cbegin(), piece.cend(),
                                         [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
        // Windows drops the dots and blanks a piece ends in: "A.TXT." is "A.TXT" to it, and ".. " or ". ." is
        // "..", "." or nothing. Such a piece names another file there than here, or leaves the folder.
        const bool trimmedByWindows = piece.endsWith(QLatin1Char('.')) || piece.endsWith(QLatin1Char(' '));
        // For example "..\X" is refused for its piece "..", which ends in a dot, and "C:\X" for
        // its ":", while "A.TXT" passes.
        const bool refused =
            trimmedByWindows || piece.contains(QLatin1Char('/')) || piece.contains(QLatin1Char(':')) || control;
        if (refused)
            throw EFileSysError::invalidPath(relativePath);
    }
}
