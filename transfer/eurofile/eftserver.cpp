// TEFTProtokoll, the server side: the log-in, the functional units, directory listings sent as the work file
// "dir.tmp", fetches and stores of single files, the filestore navigation and deletions. Every request passes
// the log-in gate (mayServe) and, where it names a file or filestore, the plain-name check before any event
// or file access.
#include "transfer/eurofile/eftprotokoll.h"

#include "general/filesystem/wholefile.h"
#include "general/filesystem/winfilesystem.h"
#include "platform/win/codec.h"
#include "platform/win/regularfile.h"
#include "platform/win/winpath.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <limits>

// Returns true only in session role 2, with the association up and the engine idle; in any other
// case it has already sent a refusal carrying the given request code, so callers simply return on
// false.
bool TEFTProtokoll::mayServe(uint8_t code)
{
    if (m_sessionRole == 2 && m_association == Association::Up && m_state == TEFTState::Idle)
        return true;
    reply(eft::negative(code, eft::ReasonRefused));
    return false;
}

// Joins the base and the current filestore with a backslash, and either one alone stands when the
// other is empty. For example, base "C:\data" with local "A\B" gives "C:\data\A\B"; both empty
// gives an empty string.
QString TEFTProtokoll::servedDirectory() const
{
    if (m_localDirectory.isEmpty())
        return m_baseDirectory;
    if (m_baseDirectory.isEmpty())
        return m_localDirectory;
    return m_baseDirectory + QLatin1Char('\\') + m_localDirectory;
}

// With an empty served directory the name is returned unchanged, as a relative path.
QString TEFTProtokoll::servedPath(const QString &name) const
{
    const QString dir = servedDirectory();
    return dir.isEmpty() ? name : dir + QLatin1Char('\\') + name;
}

// ---- log-in and access -----------------------------------------------------------------------------------------

void TEFTProtokoll::onAssociationRequest(eft::Bytes body)
{
    // An association is taken only once per link: in role 2, from no association and an idle
    // engine.
    if (m_sessionRole != 2 || m_association != Association::None || m_state != TEFTState::Idle) {
        reply(eft::negative(eft::Associate, eft::ReasonRefused));
        return;
    }
    const eft::Association request = eft::readAssociation(body);
    // Absent parameters become empty strings and are echoed back as such in the answer.
    m_assocParam40 = win::fromWin1252(request.param40.value_or(QByteArray()));
    m_assocParamA = win::fromWin1252(request.paramA.value_or(QByteArray()));
    if (request.address) {
        m_ownAddress = win::fromWin1252(*request.address);
        // The partner's application name is the first MaxAppName bytes of its address.
        m_partnerAppName = win::fromWin1252(request.address->left(MaxAppName));
    }
    const eft::Identification id = eft::splitIdentification(request.identification.value_or(QByteArray()));
    // The stored user name is cut to MaxIdentPart, but the check below uses the uncut lengths.
    m_partnerUser = win::fromWin1252(id.user.left(eft::MaxIdentPart));
    // A longer user or password is no near miss of the configured one: it is refused as it stands.
    bool accepted = false;
    // accepted starts false, so a missing ReqConnect handler, or one that yields no result,
    // refuses the log-in.
    if (id.user.size() <= eft::MaxIdentPart && id.password.size() <= eft::MaxIdentPart && ReqConnect.assigned())
        guarded([&] { accepted = ReqConnect(this, win::fromWin1252(id.user), win::fromWin1252(id.password)); });
    // An answer that cannot go out (the echoed texts make it too long for a block) refuses the log-in.
    if (!accepted ||
        !sendPdu(eft::associationAnswer(win::toWin1252(m_assocParamA), win::toWin1252(m_ownAddress),
                                        win::toWin1252(m_ownAppName), uint8_t((m_waitTime / 1000) & 0xFF)))) {
        // A refusal also drops the B3 connection, so the partner must reconnect before trying
        // again.
        reply(eft::associationRefusal());
        disconnectB3();
        return;
    }
    // Every log-in starts at the top of the served directory, and the state is Up before Connect
    // runs, so the handler already sees a usable session.
    m_localDirectory.clear();
    m_association = Association::Up;
    guarded([&] { Connect(this); });
}

void TEFTProtokoll::onAccessRequest()
{
    if (!mayServe(eft::Access))
        return;
    // Directory 0x08, Delete 0x10, Rename 0x20, Save 0x40, Load 0x80: one bit above the option's number.
    const uint8_t units = uint8_t((m_serverOptions.bits() << 1) & 0xF8);
    reply(eft::accessAnswer(units));
}

// ---- directory -------------------------------------------------------------------------------------------------

void TEFTProtokoll::onDirectoryRequest(eft::Bytes body)
{
    if (!mayServe(eft::Directory))
        return;
    const auto refuse = [this] { reply(eft::negative(eft::Directory, eft::ReasonRefused)); };
    // Only the extended-listing flag asks for an extended listing; any other value means a plain
    // one.
    const bool asked = eft::readDirectoryFlag(body) == eft::FileTypeExtendedListing;
    bool extended = asked;
    QString dir = servedDirectory();
    if (ReqDirectory.assigned()) {
        QString chosen;
        bool flag = extended;
        // The handler may choose another directory and may turn the extended form off but never
        // on, because of asked && flag below. A handler that yields no result refuses the request.
        if (!guarded([&] { chosen = ReqDirectory(this, dir, flag); }))
            return refuse();
        dir = chosen.left(MaxDirName);
        extended = asked && flag;
    }
    // Plain and read-only files only: no directories, hidden or system files.
    const QList<FoundFile> files = findFiles(dir + QStringLiteral("\\*.*"), 0);
    // An empty listing and one above MaxEntries are both refused before any work file is written.
    if (files.isEmpty() || files.size() > TDirList::MaxEntries)
        return refuse();
    TDirList list;
    for (const FoundFile &f : files) {
        // Sizes beyond the int32 range are clamped: a 3 GiB file is listed as 2147483647 bytes.
        const auto size = int32_t(std::min<qint64>(f.size, std::numeric_limits<int32_t>::max()));
        list.Add({f.name.left(TDirEntry::MaxNameLength), size, f.attr, int32_t(f.time)});
    }
    QString fileName;
    if (WriteDirectoryFile(list, extended, fileName) != 0)
        return refuse();
    // The finished work file is reopened for reading; if that fails it is deleted at once.
    std::unique_ptr<QFile> file = win::openRegularFile(fileName, QIODevice::ReadOnly);
    if (!file) {
        QFile::remove(fileName);
        return refuse();
    }
    // From here m_dirFile owns the work file, and closeDirectoryFile both closes and deletes it.
    m_dirFile = std::move(file);
    // Without the answer the listing does not go either.
    if (!sendPdu(eft::positive(eft::Directory)))
        return closeDirectoryFile();
    m_sendFileType = extended ? eft::FileTypeExtendedListing : eft::FileTypeFile;
    // The partner learns the name of the file, never where it lies here.
    m_sendName = win::toWin1252(QFileInfo(fileName).fileName());
    m_firstBlock = true;
    // sendNextBlock returns a negative value on failure, 1 for the last block, and any other value
    // when more blocks follow.
    const int sent = sendNextBlock(*m_dirFile);
    if (sent < 0)
        return blockFailed(sent);
    m_state = sent == 1 ? TEFTState::LastDirectoryBlockSent : TEFTState::SendingDirectory;
}

// Each positive acknowledgement sends the next listing block while blocks remain. The
// acknowledgement of the last block returns the engine to idle and deletes the work file.
void TEFTProtokoll::onDirectoryAck(eft::Bytes body)
{
    if (!acknowledged(body))
        return sendFailed(eft::ReasonFailed);
    if (m_state == TEFTState::SendingDirectory) {
        const int sent = sendNextBlock(*m_dirFile);
        if (sent < 0)
            return blockFailed(sent);
        if (sent == 1)
            m_state = TEFTState::LastDirectoryBlockSent;
        return;
    }
    // Any state other than SendingDirectory ends the listing here.
    m_state = TEFTState::Idle;
    closeDirectoryFile();
}

// Does nothing when no work file is open.
void TEFTProtokoll::closeDirectoryFile()
{
    if (!m_dirFile)
        return;
    // The name is taken first because it is lost with the QFile in the reset.
    const QString fileName = m_dirFile->fileName();
    m_dirFile.reset();
    QFile::remove(fileName);
}

int32_t TEFTProtokoll::WriteDirectoryFile(const TDirList &List, bool Extended, QString &FileName)
{
    if (!m_tempDir)
        m_tempDir = std::make_unique<QTemporaryDir>();
    if (!m_tempDir->isValid())
        return -1;
    // A new file in the engine's own folder, which takes its name when it is whole.
    const QString path = m_tempDir->filePath(QStringLiteral("dir.tmp"));
    WholeFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return -1;
    for (int32_t i = 0; i < List.Count(); ++i) {
        TDirEntry e;
        List.Get(i, e);
        const QByteArray record = Extended ? eft::extendedRecord(win::toWin1252(e.Name), uint32_t(e.Size), e.Time)
                                           : eft::plainRecord(win::toWin1252(e.Name), e.Size);
        // A short write returns before commit, so the partial listing never takes the file's name.
        if (out.write(record) != record.size())
            return -1;
    }
    if (!out.commit())
        return -1;
    FileName = path;
    return 0;
}

// ---- files -----------------------------------------------------------------------------------------------------

void TEFTProtokoll::onLoadRequest(const QByteArray &name)
{
    if (!mayServe(eft::Load))
        return;
    const auto refuse = [this] { reply(eft::negative(eft::Load, eft::ReasonRefused)); };
    // A name that is not plain is refused before PutFile or any file access.
    if (!eft::isPlainName(name))
        return refuse();
    const QString requested = win::fromWin1252(name);
    QString fileName;
    if (PutFile.assigned()) {
        if (!guarded([&] { fileName = PutFile(this, requested); }))
            return refuse();
        // A handler result without a backslash is a name in the served directory; one with a
        // backslash is used as given. An empty result refuses below.
        if (!fileName.isEmpty() && !fileName.contains(QLatin1Char('\\')))
            fileName = servedPath(fileName);
    } else {
        fileName = servedPath(requested);
    }
    // A path that cannot be mapped to a local one is refused like a missing file.
    const std::optional<QString> path = fileName.isEmpty() ? std::nullopt : win::toLinuxPath(fileName);
    std::unique_ptr<QFile> file = path ? win::openRegularFile(*path, QIODevice::ReadOnly) : nullptr;
    if (!file)
        return refuse();
    // If the answer fails, the opened file is closed when the local pointer goes.
    if (!sendPdu(eft::positive(eft::Load)))
        return; // without the answer no block goes either
    m_sendFile = std::move(file);
    // Direction 1 marks sending; onSaveRequest sets 2 for receiving.
    m_direction = 1;
    m_sendFileType = eft::FileTypeFile;
    m_sendName = name;
    m_firstBlock = true;
    // Up to two blocks go out at once: if the first is not the last, a second follows immediately.
    // BlockTransfer then fires once per block sent. A one-block file gives LastBlockSent and one
    // event; a longer one gives two blocks and two events.
    int blocks = 1;
    int sent = sendNextBlock(*m_sendFile);
    if (sent == 0) {
        sent = sendNextBlock(*m_sendFile);
        ++blocks;
    }
    if (sent < 0)
        return blockFailed(sent);
    m_state = sent == 1 ? TEFTState::LastBlockSent : TEFTState::Sending;
    for (int i = 0; i < blocks; ++i)
        guarded([&] { BlockTransfer(this); });
}

void TEFTProtokoll::onSaveRequest(const QByteArray &name)
{
    if (!mayServe(eft::Save))
        return;
    const auto refuse = [this] { reply(eft::negative(eft::Save, eft::ReasonRefused)); };
    if (!eft::isPlainName(name))
        return refuse();
    const QString saveName = win::fromWin1252(name);
    QString fileName;
    if (GetFile.assigned()) {
        if (!guarded([&] { fileName = GetFile(this, saveName); }))
            return refuse();
        // Unlike a fetch, a bare name is placed in the receive directory, not the served
        // filestore. With no receive directory it stays relative.
        if (!fileName.isEmpty() && !fileName.contains(QLatin1Char('\\')) && !m_receiveDirectory.isEmpty())
            fileName = m_receiveDirectory + QLatin1Char('\\') + fileName;
    } else {
        fileName = m_receiveDirectory.isEmpty() ? saveName : m_receiveDirectory + QLatin1Char('\\') + saveName;
    }
    const std::optional<QString> path = fileName.isEmpty() ? std::nullopt : win::toLinuxPath(fileName);
    auto file = std::make_unique<WholeFile>(path.value_or(QString()));
    // Because of the short-circuit, open is never tried on the empty name made for a missing path.
    if (!path || !file->open(QIODevice::WriteOnly))
        return refuse();
    if (!sendPdu(eft::positive(eft::Save)))
        return; // the partner does not send what it was not told to
    // The receive counters start from zero for this file, and the engine then waits for data
    // blocks.
    m_receiveFile = std::move(file);
    m_receiveStarted = false;
    m_bytesReceived = 0;
    m_fileAttr = {};
    m_state = TEFTState::Receiving;
    m_direction = 2;
}

// Refuses for a name that is not plain or a file that does not exist. It answers "failed" when no
// EraseFile handler is set (checked before existence), when the handler denies the deletion, or
// when removal fails.
void TEFTProtokoll::onDeleteRequest(const QByteArray &name)
{
    if (!mayServe(eft::Delete))
        return;
    if (!eft::isPlainName(name)) {
        reply(eft::negative(eft::Delete, eft::ReasonRefused));
        return;
    }
    const QString fileName = servedPath(win::fromWin1252(name));
    const auto failed = [this] { reply(eft::negativeFailed(eft::Delete, eft::ReasonFailed)); };
    if (!EraseFile.assigned())
        return failed();
    const std::optional<QString> path = win::toLinuxPath(fileName);
    if (!path || !QFileInfo(*path).isFile()) {
        reply(eft::negative(eft::Delete, eft::ReasonRefused));
        return;
    }
    bool allowed = false;
    // If the handler yields no result, allowed stays false and the deletion fails.
    guarded([&] { allowed = EraseFile(this, fileName); });
    if (!allowed || !QFile::remove(*path))
        return failed();
    reply(eft::positive(eft::Delete));
}

// ---- filestore navigation --------------------------------------------------------------------------------------

void TEFTProtokoll::onNavigationList(const QByteArray &name)
{
    // Navigation lists travel as fetches, so they pass the Load gate and answer with Load codes.
    if (!mayServe(eft::Load))
        return;
    const auto refuse = [this] { reply(eft::negative(eft::Load, eft::ReasonRefused)); };
    // Asking for the current filestore is refused at the top level or when filestores are off.
    if (name == eft::NavigationFilestore) {
        if (!m_useFileStores || m_localDirectory.isEmpty())
            return refuse();
        if (sendPdu(eft::positive(eft::Load)))
            reply(eft::currentFilestoreBlock(win::toWin1252(m_localDirectory)));
        return;
    }
    if (!m_useFileStores || !ReqFileStore.assigned())
        return refuse();
    QString dir;
    if (!guarded([&] { dir = ReqFileStore(this, servedDirectory()); }) || dir.isEmpty())
        return refuse();
    if (!dir.endsWith(QLatin1Char('\\')))
        dir += QLatin1Char('\\');
    dir = dir.left(MaxDirName);
    // The first code holds one "AA" pair per path level plus one, capped at 32 bytes. An empty
    // local directory or "X" gives "AA", and "X\Y" gives "AAAA".
    QByteArray code = QByteArray("AA").repeated(1 + m_localDirectory.count(QLatin1Char('\\'))).left(32);
    QByteArray text;
    // The search may also return plain files, so entries without the directory attribute are
    // skipped.
    for (const FoundFile &f : findFiles(dir + QStringLiteral("*.*"), faDirectory)) {
        if (!(f.attr & faDirectory))
            continue;
        const QByteArray line = code + ' ' + win::toWin1252(f.name.toUpper()) + "\r\n";
        // The list stops at the first line that would pass MaxFilestoreListText, and later
        // directories are left out. Each listed line moves the code on by one.
        if (text.size() + line.size() > eft::MaxFilestoreListText)
            break;
        text += line;
        code = eft::nextFilestoreCode(code);
    }
    // A filestore with no subdirectories is refused.
    if (text.isEmpty())
        return refuse();
    if (sendPdu(eft::positive(eft::Load)))
        reply(eft::filestoreListBlock(text, QDateTime::currentDateTime()));
}

void TEFTProtokoll::onSelection(uint8_t code)
{
    if (!mayServe(code))
        return;
    // Without filestores the refusal carries the Save code and the no-filestore reason, whatever
    // code came in.
    if (!m_useFileStores) {
        reply(eft::negative(eft::Save, eft::ReasonNoFilestore));
        return;
    }
    // The selection text itself arrives next and is handled by onSelectionData.
    if (sendPdu(eft::positive(eft::Save)))
        m_state = TEFTState::SelectionExpected;
}

void TEFTProtokoll::onSelectionData(eft::Bytes text)
{
    // The state is made idle first, so every refusal below also leaves the engine idle.
    m_state = TEFTState::Idle;
    const auto refuse = [this] { reply(eft::negative(eft::Load, eft::ReasonRefused)); };
    const QByteArray selection = eft::toByteArray(text);
    enum { Up, Reset, Into } kind;
    QString target;
    if (selection == eft::NavigationReset) {
        kind = Reset;
    } else if (selection == "..") {
        kind = Up;
        target = QStringLiteral("..");
    } else if (eft::isPlainName(selection)) {
        kind = Into;
        target = win::fromWin1252(selection);
    } else {
        return refuse();
    }
    // Without a ChangeDirectory handler, every well-formed selection passes this gate.
    if (ChangeDirectory.assigned()) {
        bool allowed = false;
        guarded([&] { allowed = ChangeDirectory(this, target); });
        if (!allowed)
            return refuse();
    }
    const QString joined = m_localDirectory.isEmpty() ? target : m_localDirectory + QLatin1Char('\\') + target;
    // Only a step into a subdirectory is checked for length and existence. The existence check
    // looks in the current filestore, which is the same place as joined.
    if (kind == Into && (joined.size() > MaxDirName || !win::directoryExists(servedPath(target))))
        return refuse();
    try {
        switch (kind) {
        // The stack holds each filestore left by a reset or a step down. From "A", a step into B
        // gives "A\B" and pushes "A"; ".." then pops "A" back. After a reset, ".." returns to the
        // filestore that was reset.
        case Up: {
            QString previous;
            m_stack.Pop(previous);
            m_localDirectory = previous;
            break;
        }
        case Reset:
            m_stack.Push(m_localDirectory);
            m_localDirectory.clear();
            break;
        case Into:
            m_stack.Push(m_localDirectory);
            m_localDirectory = joined;
            break;
        }
    } catch (const Exception &) {
        // Overrun or underrun: the current filestore stays and the selection counts as done.
    }
    // Every selection that is not refused is acknowledged, including one whose stack operation
    // overran.
    reply(eft::blockAck(0));
}
