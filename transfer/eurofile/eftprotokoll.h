// TEFTProtokoll: the Eurofile engine. Attached to a TCapi20Handler as a TCapiProtokoll, it speaks the PDUs of
// eftpdu.h over the handler's B3 connection: as client (it placed the call) it logs in and fetches, stores and
// lists files on request; as server (it was called) it answers the partner's requests from a local directory
// tree. The application decides through the events; the end of every transfer is reported by an event, never
// by a call's result.
//
// Threads. Everything runs on the thread that owns the engine and its handler (the main thread). The
// engine's hooks at the handler's events only note what happened and post one wake to its private window;
// the notices are then worked off in the order they came: reading the received blocks one at a time (each
// block is one PDU), parsing, answering, reading and writing files, changing state and firing the events. An
// event fires after the state change it reports, so a client call made in an event handler may nest: its wait
// lets further blocks through. While the engine writes to the handler (which may wait for room), notices stay
// queued. The hooks are owned by the engine and go with it, in any order with the handler.
//
// Invariants:
//  1. Log-in first: only a server whose association was accepted serves T-ACCESS, T-DIRECTORY, T-LOAD, T-SAVE,
//     delete and navigation, and only in State 0; a client serves nothing. Anything else is refused with
//     33 04 43 02 cc 49 and changes nothing.
//  2. A partner's name (load, save, delete, selection) must be plain (eft::isPlainName) before any event or
//     file access; a selection only moves into an existing subdirectory of the current one, never changes the
//     process's current directory.
//  3. A received file is written under a temporary name. Block 0 flagged first comes first, then consecutive
//     numbers (modulo 65536), and the bytes must add up to the announced size. Each block is acknowledged once
//     written, the last once the file is complete, dated and renamed to its name. A gap, a repeat, a wrong size
//     or a write error is answered with the abort (36 02 6F 23; 22 for a full disk) and leaves nothing under
//     the name. FileSend(0) therefore means that the partner has the file.
//  4. A sender counts an acknowledgement only when it names 0x2F and the oldest unacknowledged block; anything
//     else, or a read error, aborts with 0x23 and FileSend(0x23). At most two blocks of a file (one of a
//     listing) are unacknowledged.
//  5. The end of the B3 connection or of the call, or a reset, fails a running transfer with AbortReason
//     0x75; Disconnect fires once per association.
//  6. Every PDU fits one B3 block: at most min(BlockSize, the handler's BufferSize) bytes; every other PDU
//     than a data block of a transfer at most 255 bytes. A PDU that does not fit is not sent at all: what
//     needed it fails as when the B3 connection takes nothing more.
//
// States (state(), TEFTState): idle; client: association requested, access requested, store requested, fetch
// requested, filestore list or directory listing requested or arriving, end of access sent, release sent;
// server: filestore selection expected, sending the directory file, its last block sent; both: sending a file
// (more blocks to come, last block sent), receiving a file, abort sent and its answer awaited.
#pragma once

#include "platform/vcl/event.h"
#include "transfer/eurofile/dirlist.h"
#include "transfer/eurofile/eftpdu.h"
#include "transfer/isdn/capiprotokoll.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QFile;
class QTemporaryDir;
class WholeFile;

// The engine's states, with the numbers it has always given them.
enum class TEFTState : uint8_t {
    Idle = 0,
    AssociationRequested = 1,    // client
    AccessRequested = 2,         // client
    SelectionExpected = 3,       // server: the data of a filestore selection
    StoreRequested = 4,          // client
    Sending = 5,                 // a file, more blocks to come
    LastBlockSent = 6,           // a file
    Receiving = 7,               // a file
    SendingDirectory = 10,       // server: the directory file
    LastDirectoryBlockSent = 11, // server
    FetchRequested = 13,         // client
    FilestoreList = 16,          // client: requested or arriving
    DirectoryListing = 17,       // client: requested or arriving
    AbortSent = 20,              // its answer awaited
    EndOfAccessSent = 21,        // client
    ReleaseSent = 22,            // client
};

// The functional units a server offers.
enum class TEFTOptions : uint8_t { ReadRestart, TypedData, Directory, Delete, Rename, Save, Load };
using TEFTOptionSet = TCapiSet<TEFTOptions>;

// The previous values of LocalDirectory while the partner moves through the filestores.
class TStack
{
public:
    static constexpr int Capacity = 1024;

    // Raises "TStack: Stack overrun" when Capacity elements are held.
    void Push(const QString &Element);
    // Raises "TStack: Stack underrun" when none is held.
    void Pop(QString &Element);
    void Clear() { m_elements.clear(); }
    int Count() const { return int(m_elements.size()); }

private:
    std::vector<QString> m_elements;
};

class TEFTProtokoll : public TCapiProtokoll
{
    Q_OBJECT
public:
    static constexpr int MaxDirName = 128;
    static constexpr int MaxUserName = 12;
    static constexpr int MaxAppName = 17;
    static constexpr int MaxAddress = 255;
    static constexpr int MaxDirMask = 32;

    explicit TEFTProtokoll(QObject *Owner = nullptr);
    ~TEFTProtokoll() override;

    // ---- client calls ----
    // A request that cannot go out gives -8 when the association has ended meanwhile, else -2 (it does not fit
    // a block: invariant 6).
    // Starts the listing of the partner's filestores and files (DirReceived reports it): 0, -8 without an
    // association, -9 while another operation runs.
    [[nodiscard]] int32_t GetDirectory(const QString &Mask);
    // Fetches Name into ReceiveDirectory and waits until the transfer has started: 0 started, -8 no association,
    // -9 busy or no answer within WaitTime, -1 a name that is not plain or a local file that cannot be created,
    // else the partner's reason.
    [[nodiscard]] int32_t LoadFile(const QString &Name);
    // Stores the local file Name on the partner and waits until the transfer has started: 0 started, -8, -9,
    // -1 the file cannot be opened, -2 any other outcome, else the partner's reason.
    [[nodiscard]] int32_t SaveFile(const QString &Name);
    // Aborts the running operation with Reason and waits for the partner's answer; the file's events carry
    // Reason. Always 0.
    int32_t AbortTransfer(uint32_t Reason);
    // Starts the orderly end of the association (T-END-ACCESS, T-RELEASE, link close, B3 cleared,
    // Disconnect). The bytes written: 0 when nothing went out.
    [[nodiscard]] int32_t EndSession();

    // ---- server ----
    // Writes List as the directory file "dir.tmp" in the engine's own temporary folder: 0 and FileName its full
    // (Linux) path, or -1 when it cannot be written.
    [[nodiscard]] int32_t WriteDirectoryFile(const TDirList &List, bool Extended, QString &FileName);

    // ---- properties ----
    QString userName() const { return m_userName; }
    void setUserName(const QString &value) { m_userName = value.left(MaxUserName); }
    QString password() const { return m_password; }
    void setPassword(const QString &value) { m_password = value.left(MaxUserName); }
    QString localDirectory() const { return m_localDirectory; }
    void setLocalDirectory(const QString &value) { m_localDirectory = dirName(value); }
    uint32_t waitTime() const { return m_waitTime; } // ms; 0 waits without limit
    void setWaitTime(uint32_t value) { m_waitTime = value; }
    QString ownAddress() const { return m_ownAddress; }
    void setOwnAddress(const QString &value) { m_ownAddress = value.left(MaxAddress); }
    QString ownAppName() const { return m_ownAppName; }
    void setOwnAppName(const QString &value) { m_ownAppName = value.left(MaxAppName); }
    TEFTOptionSet serverOptions() const { return m_serverOptions; }
    void setServerOptions(TEFTOptionSet value) { m_serverOptions = value; }
    QString baseDirectory() const { return m_baseDirectory; }
    void setBaseDirectory(const QString &value) { m_baseDirectory = dirName(value); }
    QString receiveDirectory() const { return m_receiveDirectory; }
    void setReceiveDirectory(const QString &value) { m_receiveDirectory = dirName(value); }
    // Listed names are always the full names: Linux file systems keep no short (8.3) names.
    bool useShortNames() const { return m_useShortNames; }
    void setUseShortNames(bool value) { m_useShortNames = value; }
    bool useFileStores() const { return m_useFileStores; }
    void setUseFileStores(bool value) { m_useFileStores = value; }
    bool useExtendedDir() const { return m_useExtendedDir; }
    void setUseExtendedDir(bool value) { m_useExtendedDir = value; }

    // ---- state, for the ISDN connection ----
    bool isActive() const { return m_active; }
    int sessionRole() const { return m_sessionRole; } // 0 none, 1 client, 2 server
    TEFTState state() const { return m_state; }
    int direction() const { return m_direction; } // 0 none, 1 sending a file, 2 receiving one
    int32_t lastResult() const { return m_lastResult; }
    uint32_t abortReason() const { return m_abortReason; }
    uint32_t blockSize() const { return m_blockSize; }
    const TDirList &dirList() const { return m_dirList; }
    const TEFTFileAttr &fileAttr() const { return m_fileAttr; }
    uint32_t sendFileSize() const { return m_sendFileSize; }
    uint32_t bytesSent() const { return m_bytesSent; }
    uint32_t bytesReceived() const { return m_bytesReceived; }
    QString assocParam40() const { return m_assocParam40; }
    QString assocParamA() const { return m_assocParamA; }
    QString partnerUser() const { return m_partnerUser; }
    // The partner's application name: on the server what the client sent as its name, on the client the
    // server's name from the association answer.
    QString partnerAppName() const { return m_partnerAppName; }

    // ---- events ----
    // Server: accept (true) or refuse a log-in. Without a handler every log-in is refused.
    vcl::Event<bool(QObject *Sender, const QString &Name, const QString &Passwd)> ReqConnect{this};
    // The association is ready (client) or accepted (server).
    vcl::Event<void(QObject *Sender)> Connect{this};
    // The association ended (once per association).
    vcl::Event<void(QObject *Sender)> Disconnect{this};
    // Server: the directory to list; may clear ExtendetFlag.
    vcl::Event<QString(QObject *Sender, const QString &DirName, bool &ExtendetFlag)> ReqDirectory{this};
    // Server: the directory whose subdirectories are the filestores.
    vcl::Event<QString(QObject *Sender, const QString &DirName)> ReqFileStore{this};
    // Server: allow a filestore selection ("" for the reset, ".." for the way back).
    vcl::Event<bool(QObject *Sender, const QString &DirName)> ChangeDirectory{this};
    // Client: the listing is in dirList().
    vcl::Event<void(QObject *Sender)> DirReceived{this};
    // Server: the file to send for a load request (a name without "\" lies in the current directory). Client:
    // a store has started.
    vcl::Event<QString(QObject *Sender, const QString &FileName)> PutFile{this};
    // Server: the file to write for a save request (a name without "\" lies in ReceiveDirectory). Client: a
    // fetch has started (with the local name).
    vcl::Event<QString(QObject *Sender, const QString &FileName)> GetFile{this};
    // Server: allow the deletion of a file (its full path).
    vcl::Event<bool(QObject *Sender, const QString &FileName)> EraseFile{this};
    // Published for the application; the protocol never renames.
    vcl::Event<bool(QObject *Sender, const QString &OldFileName, const QString &NewFileName)> RenameFile{this};
    // A block of a file went out or came in.
    vcl::Event<void(QObject *Sender)> BlockTransfer{this};
    // A transfer ended abnormally; Grund is the reason.
    vcl::Event<void(QObject *Sender, uint32_t Grund)> TransferAbort{this};
    // A received file is complete (0) or failed (the reason).
    vcl::Event<void(QObject *Sender, int32_t Result)> FileReceived{this};
    // A sent file is acknowledged (0) or failed (the reason).
    vcl::Event<void(QObject *Sender, int32_t Result)> FileSend{this};

protected:
    TVersionStr GetVersion() const override;
    // Takes a call whose B3 protocol is ISO 8208 (0) and hooks the handler's connection events; any other B3
    // protocol leaves the engine inactive (1).
    int DoSetBProtokoll(CapiBProtocolType &ProtokollParam) override;
    // 1 while active, else 0.
    int DoGetBProtokoll(const CapiParameterType &NCPI) override;

private:
    class Window;
    struct Notice
    {
        enum Kind { Received, B3Up, B3End, Reset, CallEnd } kind;
        bool outgoing = false;
    };
    enum class Association { None, Requested, Up };

    static QString dirName(const QString &value);

    // ---- hooks at the handler's events: each in place while the engine needs its event ----
    void chainCall(TCapi20Handler *h);
    void chainB3(TCapi20Handler *h);
    void chainData(TCapi20Handler *h);
    void unchainData();
    void unchainAll();
    void HandlerConnect(TCapi20Handler *Sender);
    void HandlerBConnect(TCapi20Handler *Sender, uint32_t NCCI);
    void HandlerBDisconnect(TCapi20Handler *Sender, uint32_t NCCI, uint32_t Grund,
                            const std::function<void(TCapi20Handler *, uint32_t, uint32_t)> &next);
    void notify(Notice notice);
    // Posts the wake of the private window unless one is on its way.
    void wake();

    // ---- notices and blocks ----
    void processNotices();
    void drainBlocks();
    QByteArray nextBlock();
    void handleBlock(const QByteArray &block);
    void onB3Up(bool outgoing);
    void onConnectionEnd();
    void onReset();
    // False when nothing went out: no B3 connection, a PDU too long for a block, or a write the end of the B3
    // connection cut short.
    [[nodiscard]] bool sendPdu(const QByteArray &pdu, uint16_t flags = 0);
    // Sends an answer that nothing further depends on (see its definition for what a failure means).
    void reply(const QByteArray &pdu, uint16_t flags = 0);
    // The result of a client call whose request did not go out.
    int32_t notSent() const;
    void disconnectB3();
    void waitWhile(TEFTState waiting);
    // Runs an event handler; a failure goes to the message service. False when it threw.
    bool guarded(const std::function<void()> &call);

    // ---- both roles ----
    void onPositive(eft::Bytes body);
    void onNegative(eft::Bytes body);
    void onAbort(eft::Bytes body);
    void onRelease();
    void onDataBlock(eft::Bytes body);
    void onFileBlock(const eft::DataBlock &block);
    // Sends the next block of `file`: 0 more to come, 1 the last went out, -1 read error, -2 the B3 connection
    // took it no more.
    [[nodiscard]] int sendNextBlock(QFile &file);
    // Ends the transfer after sendNextBlock failed with `sent`.
    void blockFailed(int sent);
    // Counts an acknowledgement of the oldest unacknowledged block; false for anything else.
    bool acknowledged(eft::Bytes body);
    void sendNextOnAck(eft::Bytes body);
    void sendFailed(uint32_t reason);
    void receiveFailed(uint32_t reason);
    void failRunning(uint32_t reason);
    void CloseCurrentFile();
    void endAssociation();
    void finishRelease();
    uint32_t pduLimit() const;

    // ---- client ----
    void clientLoggedIn(eft::Bytes body);
    void startSending();
    void startReceiving();
    void requestDirectory();
    void onListingBlock(const eft::DataBlock &block);
    void finishListing();

    // ---- server (eftserver.cpp) ----
    bool mayServe(uint8_t code);
    QString servedDirectory() const;
    QString servedPath(const QString &name) const;
    void onAssociationRequest(eft::Bytes body);
    void onAccessRequest();
    void onDirectoryRequest(eft::Bytes body);
    void onDirectoryAck(eft::Bytes body);
    void closeDirectoryFile();
    void onLoadRequest(const QByteArray &name);
    void onSaveRequest(const QByteArray &name);
    void onDeleteRequest(const QByteArray &name);
    void onNavigationList(const QByteArray &name);
    void onSelection(uint8_t code);
    void onSelectionData(eft::Bytes text);

    // Properties.
    QString m_userName;
    QString m_password;
    QString m_localDirectory;
    uint32_t m_waitTime = 10000;
    QString m_ownAddress;
    QString m_ownAppName;
    TEFTOptionSet m_serverOptions{TEFTOptions::Directory, TEFTOptions::Delete, TEFTOptions::Save, TEFTOptions::Load};
    QString m_baseDirectory;
    QString m_receiveDirectory;
    bool m_useShortNames = true;
    bool m_useFileStores = true;
    bool m_useExtendedDir = false;

    // Noted by the hooks, worked off by the notices.
    bool m_active = false;
    uint32_t m_ncci = TCapi20Handler::None;
    int m_sessionRole = 0;
    TEFTState m_state = TEFTState::Idle;
    CapiHook<void(TCapi20Handler *)> m_connectHook;
    CapiHook<void(TCapi20Handler *, uint32_t)> m_disconnectHook;
    CapiHook<bool(TCapi20Handler *, const CapiParameterType &, CapiParameterType &)> m_requestBConnectHook;
    CapiHook<void(TCapi20Handler *, uint32_t)> m_bConnectHook;
    CapiHook<void(TCapi20Handler *, uint32_t, uint32_t)> m_bDisconnectHook;
    CapiHook<void(TCapi20Handler *, uint32_t, uint32_t)> m_receiveHook;
    CapiHook<void(TCapi20Handler *, uint32_t)> m_bResetHook;
    std::deque<Notice> m_notices;
    bool m_wakePosted = false;
    std::deque<QByteArray> m_leftover; // blocks read when the B3 connection ended
    unsigned m_resets = 0;

    Window *m_window = nullptr;
    unsigned m_resetsSeen = 0;
    int m_writeDepth = 0;
    bool m_wakeDeferred = false;
    std::vector<uint8_t> m_readBuffer;
    Association m_association = Association::None;
    bool m_awaitingLinkStart = false;
    int m_direction = 0;
    int32_t m_lastResult = 0;
    uint32_t m_abortReason = 0;
    uint32_t m_blockSize = 1024;
    TDirList m_dirList;
    QString m_dirMask;
    TEFTFileAttr m_fileAttr;
    uint32_t m_sendFileSize = 0;
    uint32_t m_bytesSent = 0;
    uint32_t m_bytesReceived = 0;
    QString m_assocParam40;
    QString m_assocParamA;
    QString m_partnerUser;
    QString m_partnerAppName;
    // The file being sent and the one being received, and the listing being received.
    std::unique_ptr<QFile> m_sendFile;
    std::unique_ptr<WholeFile> m_receiveFile;
    QByteArray m_listing;
    QString m_localName;            // client: the local file of a fetch
    bool m_started = false;         // client: the fetch or store that a call waits for has started
    bool m_localFileFailed = false; // client: the local file of a fetch could not be created
    // Sending: the attribute values and the block counters.
    uint8_t m_sendFileType = eft::FileTypeFile;
    QByteArray m_sendName;
    bool m_firstBlock = true;
    uint32_t m_sendBlock = 0;
    uint16_t m_oldestOpen = 0;
    int m_outstanding = 0;
    // Receiving.
    bool m_receiveStarted = false;
    uint16_t m_receiveBlock = 0;
    // Server: the directory file being sent, the navigation stack.
    std::unique_ptr<QTemporaryDir> m_tempDir;
    std::unique_ptr<QFile> m_dirFile;
    TStack m_stack;
};
