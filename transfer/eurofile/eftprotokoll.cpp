// TEFTProtokoll: attachment to the call handler, the notices its hooks take, the block loop, the client calls
// and the block transfer that both roles share. The server's answers are in eftserver.cpp.
#include "transfer/eurofile/eftprotokoll.h"

#include "general/filesystem/wholefile.h"
#include "general/foundation/qorinfo.h"
#include "platform/win/codec.h"
#include "platform/win/regularfile.h"
#include "platform/win/winpath.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

namespace {

// The one event type of the private window: "notices are waiting".
const QEvent::Type WakeEvent = QEvent::Type(QEvent::User + 1);

// The part of a Windows-form path after its last separator.
QString fileNamePart(const QString &path)
{
    // lastIndexOf gives -1 for a separator that is not there, so a path without "\", "/" or ":" is
    // kept whole by mid(0). For "C:\DATA\A.TXT" the last "\" is at 7 and "A.TXT" is returned; for
    // "C:A.TXT" the ":" at 1 decides.
    const qsizetype at = std::max(
        {path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char(':'))});
    return path.mid(at + 1);
}

} // namespace

// The private window: takes the wake events that the hooks post and lets the engine work off its notices.
class TEFTProtokoll::Window : public QObject
{
public:
    // The window is a child of the engine, so Qt deletes it with the engine and no wake event can
    // reach a window whose engine is gone.
    explicit Window(TEFTProtokoll *engine) : QObject(engine), m_engine(engine) {}

    // Only the wake event is taken here; all other events go on to QObject. The wake flag is not
    // cleared here: processNotices clears it as its first step.
    bool event(QEvent *e) override
    {
        if (e->type() != WakeEvent)
            return QObject::event(e);
        withContextNoRaise("TEFTProtokoll.WndProc", [this] { m_engine->processNotices(); });
        return true;
    }

private:
    TEFTProtokoll *m_engine;
};

// ---- TStack ----------------------------------------------------------------------------------------------------

void TStack::Push(const QString &Element)
{
    // A push onto a full stack throws and leaves the elements as they were.
    if (Count() >= Capacity)
        throw Exception(QStringLiteral("TStack: Stack overrun"));
    m_elements.push_back(Element);
}

// The top element is copied into Element before it is removed. On an empty stack it throws and
// Element keeps its old value.
void TStack::Pop(QString &Element)
{
    if (m_elements.empty())
        throw Exception(QStringLiteral("TStack: Stack underrun"));
    Element = m_elements.back();
    m_elements.pop_back();
}

// ---- component -------------------------------------------------------------------------------------------------

TEFTProtokoll::TEFTProtokoll(QObject *Owner) : TCapiProtokoll(Owner), m_window(new Window(this)) {}

// The hooks go with their members: the handler calls no more into the engine.
TEFTProtokoll::~TEFTProtokoll() = default;

TVersionStr TEFTProtokoll::GetVersion() const
{
    return QStringLiteral("1.25");
}

// The value is cut to MaxDirName first and only then loses one trailing backslash. For example,
// "C:\DATA\" becomes "C:\DATA". A second trailing backslash stays.
QString TEFTProtokoll::dirName(const QString &value)
{
    QString name = value.left(MaxDirName);
    if (name.endsWith(QLatin1Char('\\')))
        name.chop(1);
    return name;
}

// Every event of the component is raised through here, under the same context name that the
// window's event handler uses.
bool TEFTProtokoll::guarded(const std::function<void()> &call)
{
    return withContextNoRaise("TEFTProtokoll.WndProc", call);
}

// ---- hooks at the handler's events ------------------------------------------------------------------------------

int TEFTProtokoll::DoSetBProtokoll(CapiBProtocolType &)
{
    // Only an ISO 8208 B3 protocol makes the engine take part. Any other protocol leaves it
    // inactive, returns 1 and installs no hooks.
    TCapi20Handler *h = handler();
    if (!h || h->b3Protokol() != ISO8208) {
        m_active = false;
        return 1;
    }
    m_state = TEFTState::Idle;
    m_active = true;
    chainCall(h);
    return 0;
}

// Reports 1 while the engine takes part in the call, so the handler knows the B protocol is in
// use.
int TEFTProtokoll::DoGetBProtokoll(const CapiParameterType &)
{
    return m_active ? 1 : 0;
}

// The non-empty connect hook marks that this handler is already chained, so a second set-up does
// not hook the call events twice.
void TEFTProtokoll::chainCall(TCapi20Handler *h)
{
    if (m_connectHook)
        return;
    // The previously chained handler sees the connect first. The engine only then chains its B3
    // hooks and, on an outgoing call, starts the B3 connection.
    m_connectHook = h->OnConnect.hook([this](const auto &next, TCapi20Handler *Sender) {
        if (next)
            next(Sender);
        HandlerConnect(Sender);
    });
    // std::exchange makes the CallEnd notice go out once and clears m_active. From then on every
    // other hook passes events through untouched. The hooks are dropped only after the chained
    // handler has had the disconnect.
    m_disconnectHook = h->OnDisconnect.hook([this](const auto &next, TCapi20Handler *Sender, uint32_t Grund) {
        if (std::exchange(m_active, false))
            notify({Notice::CallEnd});
        if (next)
            next(Sender, Grund);
        unchainAll();
    });
}

void TEFTProtokoll::chainB3(TCapi20Handler *h)
{
    if (m_requestBConnectHook)
        return;
    // While active, the engine answers the partner's B3 request itself with its own NCPI and
    // accepts it. The next handler is not asked. Inactive, the chain decides, and with no chain
    // the request is accepted.
    m_requestBConnectHook = h->OnRequestBConnect.hook(
        [this](const auto &next, TCapi20Handler *Sender, const CapiParameterType &DestNCPI, CapiParameterType &NCPI) {
            if (m_active) {
                NCPI = CapiParameterType::fromBytes(eft::ncpiConnect());
                return true;
            }
            return next ? next(Sender, DestNCPI, NCPI) : true;
        });
    // As with the call connect, the chained handler first, then the engine records the NCCI and
    // posts B3Up.
    m_bConnectHook = h->OnBConnect.hook([this](const auto &next, TCapi20Handler *Sender, uint32_t NCCI) {
        if (next)
            next(Sender, NCCI);
        HandlerBConnect(Sender, NCCI);
    });
    // The whole order of this event, including when `next` runs, is left to HandlerBDisconnect. It
    // must read the remaining data before anything else sees the disconnect.
    m_bDisconnectHook =
        h->OnBDisconnect.hook([this](const auto &next, TCapi20Handler *Sender, uint32_t NCCI, uint32_t Grund) {
            HandlerBDisconnect(Sender, NCCI, Grund, next);
        });
}

void TEFTProtokoll::chainData(TCapi20Handler *h)
{
    if (m_receiveHook)
        return;
    // Sending is driven by the partner's acknowledgements, not by the driver's confirmations: OnSend stays
    // as it is.
    m_receiveHook = h->OnReceive.hook([this](const auto &next, TCapi20Handler *Sender, uint32_t NCCI, uint32_t Count) {
        // Data on the engine's own NCCI is not read here and not passed on; the notice makes
        // drainBlocks read it later from the event loop. Data for any other NCCI, or while
        // inactive, goes down the chain.
        if (m_active && NCCI == m_ncci)
            notify({Notice::Received});
        else if (next)
            next(Sender, NCCI, Count);
    });
    // Resets are counted rather than handled here. drainBlocks compares m_resets with
    // m_resetsSeen, so three resets before the next drain lead to one onReset.
    m_bResetHook = h->OnBReset.hook([this](const auto &next, TCapi20Handler *Sender, uint32_t NCCI) {
        if (next)
            next(Sender, NCCI);
        if (m_active && NCCI == m_ncci) {
            ++m_resets;
            notify({Notice::Reset});
        }
    });
}

void TEFTProtokoll::unchainData()
{
    m_receiveHook.release();
    m_bResetHook.release();
}

// The data hooks go first, then the B3 hooks, then the call hooks; afterwards a new
// DoSetBProtokoll chains everything anew.
void TEFTProtokoll::unchainAll()
{
    unchainData();
    m_requestBConnectHook.release();
    m_bConnectHook.release();
    m_bDisconnectHook.release();
    m_connectHook.release();
    m_disconnectHook.release();
}

// An inactive engine lets the call go by. For an outgoing call, automatic B3 set-up is switched
// off so that the B3 connection is made with the engine's NCPI.
void TEFTProtokoll::HandlerConnect(TCapi20Handler *Sender)
{
    if (!m_active)
        return;
    chainB3(Sender);
    if (Sender->callDirection() == TCallDirection::Outgoing) {
        Sender->setAutoBConnect(false);
        // A refusal is reported by the handler; without a B3 connection no association comes, which ends the
        // caller's attempt.
        (void)Sender->ConnectB3(CapiParameterType::fromBytes(eft::ncpiConnect()));
    }
}

// The data hooks are chained only now that there is an NCCI to match blocks against. The work of a
// new connection waits for the notice, outside the handler's callback.
void TEFTProtokoll::HandlerBConnect(TCapi20Handler *Sender, uint32_t NCCI)
{
    if (!m_active)
        return;
    chainData(Sender);
    m_ncci = NCCI;
    notify({Notice::B3Up, Sender->callDirection() == TCallDirection::Outgoing});
}

// A disconnect counts only for the engine's current NCCI.
void TEFTProtokoll::HandlerBDisconnect(TCapi20Handler *Sender, uint32_t NCCI, uint32_t Grund,
                                       const std::function<void(TCapi20Handler *, uint32_t, uint32_t)> &next)
{
    const bool ours = m_active && NCCI == m_ncci;
    if (ours) {
        // What arrived and was not read yet is kept: the notices read it before they end the connection.
        std::vector<uint8_t> buffer(std::max<size_t>(Sender->bDataBlockSize(), 4096));
        // Read returns 0 once nothing is left, which ends the loop. Every block still queued is
        // moved to m_leftover before the NCCI is forgotten, so nextBlock can serve it after the
        // handler has dropped the connection.
        while (const uint32_t n = Sender->Read(NCCI, buffer.data(), uint32_t(buffer.size())))
            m_leftover.emplace_back(reinterpret_cast<const char *>(buffer.data()), qsizetype(n));
        // With the NCCI cleared, nextBlock and sendPdu stop using the handler for this connection.
        m_ncci = TCapi20Handler::None;
    }
    if (next)
        next(Sender, NCCI, Grund);
    // The B3End notice comes after the chained handler has seen the disconnect. processNotices
    // drains m_leftover before it ends the association.
    if (ours) {
        unchainData();
        notify({Notice::B3End});
    }
}

void TEFTProtokoll::notify(Notice notice)
{
    m_notices.push_back(notice);
    wake();
}

// At most one wake event is on its way at a time. Five notices before the event loop runs give one
// event, and processNotices works them all off.
void TEFTProtokoll::wake()
{
    if (!std::exchange(m_wakePosted, true))
        QCoreApplication::postEvent(m_window, new QEvent(WakeEvent));
}

// ---- notices and blocks ----------------------------------------------------------------------------------------

void TEFTProtokoll::processNotices()
{
    // The flag is cleared before the queue is read, so a notice queued during the work posts a
    // fresh wake instead of being stranded.
    m_wakePosted = false; // a notice from now on posts a new wake
    // A write in sendPdu is lower on the stack, waiting for room while events run. The queue stays
    // untouched, and m_wakeDeferred makes the end of that write post the wake again.
    if (m_writeDepth > 0) {
        // A write waits for room and lets events through: the blocks wait until it is done, so that what
        // answers them goes out after what is being written.
        m_wakeDeferred = true;
        return;
    }
    // Notices are taken in the order they came. For B3End, the blocks still held are handled
    // before the connection end is reported.
    while (!m_notices.empty()) {
        const Notice notice = m_notices.front();
        m_notices.pop_front();
        switch (notice.kind) {
        case Notice::Received:
        case Notice::Reset:
            drainBlocks();
            break;
        case Notice::B3Up:
            onB3Up(notice.outgoing);
            break;
        case Notice::B3End:
            drainBlocks();
            onConnectionEnd();
            break;
        case Notice::CallEnd:
            onConnectionEnd();
            break;
        }
    }
}

// A reset is looked at before each block, so blocks read after a reset are handled in a state that
// has already dropped the transfer the reset broke.
void TEFTProtokoll::drainBlocks()
{
    for (;;) {
        if (m_resets != m_resetsSeen) {
            m_resetsSeen = m_resets;
            onReset();
        }
        // An empty block means that nothing more is waiting, or that there is no connection; both
        // end the drain.
        const QByteArray block = nextBlock();
        if (block.isEmpty())
            return;
        handleBlock(block);
    }
}

// Blocks saved at the B3 disconnect come before anything the handler still holds. Without a
// handler or NCCI, the result is an empty block.
QByteArray TEFTProtokoll::nextBlock()
{
    if (!m_leftover.empty()) {
        QByteArray block = std::move(m_leftover.front());
        m_leftover.pop_front();
        return block;
    }
    TCapi20Handler *h = handler();
    if (!h || m_ncci == TCapi20Handler::None)
        return {};
    // The buffer is at least 4096 bytes and at least one B3 data block. A Read of 0 gives an empty
    // QByteArray, which ends drainBlocks.
    m_readBuffer.resize(std::max<size_t>(h->bDataBlockSize(), 4096));
    const uint32_t n = h->Read(m_ncci, m_readBuffer.data(), uint32_t(m_readBuffer.size()));
    return QByteArray(reinterpret_cast<const char *>(m_readBuffer.data()), qsizetype(n));
}

void TEFTProtokoll::handleBlock(const QByteArray &block)
{
    const eft::Bytes bytes = eft::bytesOf(block);
    // Link start blocks are told apart before any PDU parsing, since they are not PDUs. A request
    // is answered only by the called side (role 2). An answer counts only for the caller (role 1)
    // while it waits, and it is what sends the association request.
    switch (eft::readLinkStart(bytes)) {
    case eft::LinkStart::Request:
        if (m_sessionRole == 2)
            reply(eft::linkStartAnswer(), eft::QualifierFlag);
        return;
    case eft::LinkStart::Answer:
        if (m_sessionRole == 1 && m_awaitingLinkStart) {
            m_awaitingLinkStart = false;
            m_state = TEFTState::AssociationRequested;
            m_association = Association::Requested;
            // The identification goes as "user/password" in Windows-1252. The receiving side
            // splits it at the first "/".
            const QByteArray identification = win::toWin1252(m_userName + QLatin1Char('/') + m_password);
            // Without the request no association comes; the caller's wait for it ends the attempt.
            if (!sendPdu(eft::associationRequest(win::toWin1252(m_ownAppName), identification))) {
                m_state = TEFTState::Idle;
                m_association = Association::None;
            }
        }
        return;
    case eft::LinkStart::Ignored:
        return;
    case eft::LinkStart::NotLinkStart:
        break;
    }
    // Only an empty block gives no PDU; the length indicator is not checked against the block.
    const std::optional<eft::Pdu> pdu = eft::readPdu(bytes);
    if (!pdu)
        return;
    switch (pdu->code) {
    case eft::Associate:
        onAssociationRequest(pdu->body);
        return;
    case eft::Release:
        onRelease();
        return;
    case eft::Access:
        onAccessRequest();
        return;
    case eft::EndAccess:
        reply(eft::positive(eft::EndAccess));
        return;
    case eft::Directory:
        onDirectoryRequest(pdu->body);
        return;
    case eft::Load: {
        // Names are read up to 255 bytes so that the navigation names compare in full; any other
        // name counts as a file name for the request handlers.
        const QByteArray name = eft::readName(pdu->body, eft::MaxAttrNameLength);
        if (name == eft::NavigationList || name == eft::NavigationFilestore)
            onNavigationList(name);
        else if (name == eft::NavigationSelect)
            onSelection(eft::Load);
        else
            onLoadRequest(name);
        return;
    }
    case eft::Save: {
        const QByteArray name = eft::readName(pdu->body, eft::MaxAttrNameLength);
        if (name == eft::NavigationSelect)
            onSelection(eft::Save);
        else
            onSaveRequest(name);
        return;
    }
    case eft::Delete:
        onDeleteRequest(eft::readName(pdu->body, eft::MaxAttrNameLength));
        return;
    case eft::Data:
        onDataBlock(pdu->body);
        return;
    case eft::Positive:
        // A positive answer clears the last result before the state decides what it answers.
        m_lastResult = 0;
        onPositive(pdu->body);
        return;
    case eft::Negative:
        onNegative(pdu->body);
        return;
    case eft::Abort:
        onAbort(pdu->body);
        return;
    // An unknown code is refused with the Load code and reason 0x49, since the reply needs some
    // answered code.
    default:
        reply(eft::negative(eft::Load, eft::ReasonRefused));
        return;
    }
}

// A new B3 connection starts from scratch: the stack, state and association are reset. Role 1 is
// the caller, role 2 the called side.
void TEFTProtokoll::onB3Up(bool outgoing)
{
    m_stack.Clear();
    m_state = TEFTState::Idle;
    m_association = Association::None;
    m_sessionRole = outgoing ? 1 : 2;
    // Without the link start no association comes; the caller's wait for it ends the attempt.
    m_awaitingLinkStart = outgoing && sendPdu(eft::linkStartRequest(), eft::QualifierFlag);
}

// The running transfer is failed first, so its file events come before the Disconnect event. The
// abort reason is set only when there was an association to end.
void TEFTProtokoll::onConnectionEnd()
{
    failRunning(eft::ReasonConnectionEnded);
    m_awaitingLinkStart = false;
    m_sessionRole = 0;
    if (m_association != Association::None)
        m_abortReason = eft::ReasonConnectionEnded;
    endAssociation();
}

// The check on m_state relies on the states from SelectionExpected on being the ones in which
// blocks are exchanged. With nothing running, a reset changes nothing.
void TEFTProtokoll::onReset()
{
    // A reset gives up the blocks on their way: a transfer cannot go on. The association stays.
    if (m_direction != 0 || m_dirFile || m_state >= TEFTState::SelectionExpected)
        failRunning(eft::ReasonConnectionEnded);
}

// A PDU has to fit both the configured block size and the handler's buffer. With a block size of
// 2048 and a buffer size of 1024, the limit is 1024.
uint32_t TEFTProtokoll::pduLimit() const
{
    const TCapi20Handler *h = handler();
    return h ? std::min(m_blockSize, h->bufferSize()) : m_blockSize;
}

// The NCCI is copied before the write. Events that run while the write waits can clear m_ncci
// through HandlerBDisconnect, and the call must keep the NCCI it started with.
bool TEFTProtokoll::sendPdu(const QByteArray &pdu, uint16_t flags)
{
    TCapi20Handler *h = handler();
    const uint32_t ncci = m_ncci;
    // A PDU travels in one block: one that does not fit (partners' texts and a small BufferSize can make it so)
    // is not cut, it is not sent.
    if (!h || ncci == TCapi20Handler::None || uint32_t(pdu.size()) > pduLimit())
        return false;
    // m_writeDepth counts nested writes. While it is above 0, processNotices keeps the blocks
    // queued.
    ++m_writeDepth;
    // The notices deferred meanwhile get their wake when the write is over, also when it ends by an exception
    // (an event that the handler raises while it waits for room).
    const auto over = qScopeGuard([this] {
        // Only the outermost write posts the deferred wake, and only when a wake was held back
        // meanwhile.
        if (--m_writeDepth == 0 && std::exchange(m_wakeDeferred, false))
            wake();
    });
    // Success means the handler took every byte of the PDU; a partial write counts as not sent.
    return h->WriteWithFlags(ncci, pdu.constData(), uint32_t(pdu.size()), flags) == uint32_t(pdu.size());
}

void TEFTProtokoll::reply(const QByteArray &pdu, uint16_t flags)
{
    // What this answers needs nothing more. An answer that cannot go out leaves the partner waiting: either
    // the B3 connection is going (its end comes as a notice and ends the association), or the answer does not
    // fit a block, and the partner's wait for it ends the exchange there.
    (void)sendPdu(pdu, flags);
}

// The DisconnectB3 result is ignored: either way the association is over.
void TEFTProtokoll::disconnectB3()
{
    // The association is over either way; a B3 connection that does not go in time goes with the call.
    if (TCapi20Handler *h = handler())
        (void)h->DisconnectB3(m_ncci, CapiParameterType::fromBytes(eft::ncpiDisconnect()));
}

// A wait time of 0 means no bound. For example, 5000 ms lets the state stay unchanged for about
// five seconds.
void TEFTProtokoll::waitWhile(TEFTState waiting)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_waitTime);
    while (m_state == waiting) {
        if (m_waitTime != 0 && std::chrono::steady_clock::now() >= deadline)
            return;
        // Messages are pumped so the partner's answer can change m_state. The 10 ms sleep follows
        // only when it did not.
        if (TCapi20Handler *h = handler())
            h->ProcessMessages();
        else
            QCoreApplication::processEvents();
        if (m_state != waiting)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// ---- responses and aborts --------------------------------------------------------------------------------------

void TEFTProtokoll::onPositive(eft::Bytes body)
{
    // A positive answer means whatever the current state asked for. In any other state it is
    // dropped.
    switch (m_state) {
    case TEFTState::AssociationRequested:
        clientLoggedIn(body);
        return;
    case TEFTState::AccessRequested:
        m_state = TEFTState::Idle;
        m_association = Association::Up;
        // The access answer completes the association, so the Connect event comes only now and not
        // at the log-in answer.
        guarded([&] { Connect(this); });
        return;
    case TEFTState::StoreRequested:
        startSending();
        return;
    case TEFTState::Sending:
    case TEFTState::LastBlockSent:
        sendNextOnAck(body);
        return;
    case TEFTState::SendingDirectory:
    case TEFTState::LastDirectoryBlockSent:
        onDirectoryAck(body);
        return;
    case TEFTState::FetchRequested:
        startReceiving();
        return;
    case TEFTState::AbortSent:
        m_state = TEFTState::Idle;
        return;
    case TEFTState::EndOfAccessSent:
        // End of access leads to release. The association is finished either by the release's
        // answer or right away when the release cannot be sent.
        m_state = TEFTState::ReleaseSent;
        // A release the partner cannot hear ends the association here.
        if (!sendPdu(eft::release()))
            finishRelease();
        return;
    case TEFTState::ReleaseSent:
        finishRelease();
        return;
    default:
        return;
    }
}

void TEFTProtokoll::onNegative(eft::Bytes body)
{
    // m_lastResult takes the partner's reason, or 0 for an answer without one. LoadFile and
    // SaveFile return it.
    const std::optional<eft::Result> result = eft::readResult(body);
    m_lastResult = result && result->reason ? *result->reason : 0;
    switch (m_state) {
    case TEFTState::AssociationRequested:
        // The log-in was refused; the partner clears the B3 connection.
        m_abortReason = eft::ReasonConnectionEnded;
        CloseCurrentFile();
        endAssociation();
        return;
    // The store was refused before any block went out: the file is dropped without file events,
    // and SaveFile reports m_lastResult.
    case TEFTState::StoreRequested:
        m_state = TEFTState::Idle;
        m_direction = 0;
        m_sendFile.reset();
        return;
    case TEFTState::FetchRequested:
        m_state = TEFTState::Idle;
        return;
    case TEFTState::Sending:
    case TEFTState::LastBlockSent:
        sendFailed(eft::ReasonFailed);
        return;
    case TEFTState::SendingDirectory:
    case TEFTState::LastDirectoryBlockSent:
        sendFailed(eft::ReasonFailed); // the directory file
        return;
    // A refused filestore list does not stop the listing: the directory itself is still asked for.
    case TEFTState::FilestoreList:
        requestDirectory();
        return;
    // A refused directory request still raises DirReceived, with whatever the filestore list added
    // to m_dirList.
    case TEFTState::DirectoryListing:
        m_state = TEFTState::Idle;
        m_listing.clear();
        guarded([&] { DirReceived(this); });
        return;
    default:
        return;
    }
}

// A reason of 6F rr is read as rr.
void TEFTProtokoll::onAbort(eft::Bytes body)
{
    const uint8_t reason = eft::readAbortReason(body);
    // A reason of 0 would read as success in the file's events.
    m_abortReason = reason != 0 ? reason : eft::ReasonFailed;
    // An abort that answers a pending request becomes the request's result, so LoadFile or
    // SaveFile returns the partner's reason.
    if (m_state == TEFTState::StoreRequested || m_state == TEFTState::FetchRequested)
        m_lastResult = int32_t(m_abortReason);
    m_state = TEFTState::Idle;
    closeDirectoryFile();
    m_listing.clear();
    // The abort is acknowledged before the file events run, so an event that sends something sends
    // it after the acknowledgement.
    reply(eft::positive(eft::Abort));
    CloseCurrentFile();
}

// The release is answered first, then the transfer is failed and the association ended, so the
// partner hears the answer before the B3 connection goes.
void TEFTProtokoll::onRelease()
{
    reply(eft::positive(eft::Release));
    failRunning(eft::ReasonConnectionEnded);
    m_abortReason = eft::ReasonConnectionEnded;
    endAssociation();
}

// A pending request gets the reason as its result even when nothing else runs. With no transfer,
// no directory file and an idle state, nothing is closed and m_abortReason stays as it was.
void TEFTProtokoll::failRunning(uint32_t reason)
{
    const TEFTState state = m_state;
    if (state == TEFTState::StoreRequested || state == TEFTState::FetchRequested)
        m_lastResult = int32_t(reason);
    if (m_direction == 0 && !m_dirFile && state == TEFTState::Idle)
        return;
    m_abortReason = reason;
    m_state = TEFTState::Idle;
    closeDirectoryFile();
    m_listing.clear();
    CloseCurrentFile();
}

// A send that goes wrong is reported to the partner by an abort. The directory file is closed too,
// since the server sends it through the same states.
void TEFTProtokoll::sendFailed(uint32_t reason)
{
    m_abortReason = reason;
    m_state = TEFTState::Idle;
    reply(eft::abortPdu(uint8_t(reason)));
    closeDirectoryFile();
    CloseCurrentFile();
}

// The abort tells the partner that no more blocks are wanted. The file being written is dropped,
// not committed.
void TEFTProtokoll::receiveFailed(uint32_t reason)
{
    m_abortReason = reason;
    m_state = TEFTState::Idle;
    reply(eft::abortPdu(uint8_t(reason)));
    CloseCurrentFile();
}

// m_direction is 1 while sending and 2 while receiving. It is cleared before the events run, so a
// nested call from an event returns at once.
void TEFTProtokoll::CloseCurrentFile()
{
    const int direction = m_direction;
    if (direction == 0)
        return;
    m_direction = 0;
    m_sendFile.reset();
    m_receiveFile.reset(); // never committed: nothing stays under the name
    // The file events take 0 as success, so an unset reason is reported as 0x23.
    const uint32_t reason = m_abortReason != 0 ? m_abortReason : eft::ReasonFailed;
    guarded([&] { TransferAbort(this, reason); });
    if (direction == 1)
        guarded([&] { FileSend(this, int32_t(reason)); });
    else
        guarded([&] { FileReceived(this, int32_t(reason)); });
}

// Disconnect is raised at most once per association, whichever of release, abort, refusal or
// connection end comes first.
void TEFTProtokoll::endAssociation()
{
    if (m_association == Association::None)
        return;
    m_association = Association::None;
    guarded([&] { Disconnect(this); });
}

// ---- data blocks -----------------------------------------------------------------------------------------------

void TEFTProtokoll::onDataBlock(eft::Bytes body)
{
    // In SelectionExpected, even a malformed block is handed on, with an empty payload. While
    // receiving a file, a malformed block aborts the transfer. While listing, it is ignored.
    const std::optional<eft::DataBlock> block = eft::readDataBlock(body);
    switch (m_state) {
    case TEFTState::SelectionExpected:
        onSelectionData(block ? block->payload : eft::Bytes());
        return;
    case TEFTState::Receiving:
        if (block)
            onFileBlock(*block);
        else
            receiveFailed(eft::ReasonFailed);
        return;
    case TEFTState::FilestoreList:
    case TEFTState::DirectoryListing:
        if (block)
            onListingBlock(*block);
        return;
    default:
        return; // nobody waits for it: neither written nor acknowledged
    }
}

void TEFTProtokoll::onFileBlock(const eft::DataBlock &block)
{
    // The first block must be number 0, carry the first flag and announce a size. Without a size,
    // the exact length check at the end could not be made.
    if (!m_receiveStarted) {
        if (block.number != 0 || !block.first())
            return receiveFailed(eft::ReasonFailed);
        m_receiveStarted = true;
        m_fileAttr = block.group ? eft::readAttributes(*block.group) : TEFTFileAttr();
        m_bytesReceived = 0;
        if (!m_fileAttr.HasSize)
            return receiveFailed(eft::ReasonFailed);
    } else if (block.number != uint16_t(m_receiveBlock + 1) || block.first()) {
        return receiveFailed(eft::ReasonFailed); // a gap or a repeat
    }
    m_receiveBlock = block.number;
    const qint64 n = qint64(block.payload.size());
    // The file never grows past the announced size. With a size of 1000, 900 bytes received and a
    // block of 200, the transfer is aborted before anything is written.
    if (m_bytesReceived + uint64_t(n) > m_fileAttr.Size)
        return receiveFailed(eft::ReasonFailed);
    const auto writeFailure = [this] {
        // A resource error of the file is read as a full disk and reported with reason 0x22; any
        // other error with 0x23.
        return m_receiveFile->error() == QFileDevice::ResourceError ? eft::ReasonDiskFull : eft::ReasonFailed;
    };
    if (n > 0 && m_receiveFile->write(reinterpret_cast<const char *>(block.payload.data()), n) != n)
        return receiveFailed(writeFailure());
    m_bytesReceived += uint32_t(n);
    // A block that is not the last is acknowledged before BlockTransfer runs, so the partner can
    // go on while the event works.
    if (!block.last()) {
        reply(eft::blockAck(block.number));
        guarded([&] { BlockTransfer(this); });
        return;
    }
    // For the last block, the event runs before anything is committed. An event that aborts the
    // transfer leaves m_state or m_receiveFile changed, and that is checked next.
    guarded([&] { BlockTransfer(this); });
    if (m_state != TEFTState::Receiving || !m_receiveFile)
        return; // the event ended the transfer
    // The last block is acknowledged only after the size has matched, the date has been set and
    // the file has been committed. The partner's success thus means that the file is stored.
    if (m_bytesReceived != m_fileAttr.Size)
        return receiveFailed(eft::ReasonFailed);
    const QDateTime date = eft::dateTimeOf(m_fileAttr);
    if (date.isValid() && !m_receiveFile->setFileTime(date, QFileDevice::FileModificationTime))
        return receiveFailed(eft::ReasonFailed);
    if (!m_receiveFile->commit())
        return receiveFailed(writeFailure());
    m_receiveFile.reset();
    m_state = TEFTState::Idle;
    m_direction = 0;
    reply(eft::blockAck(block.number));
    guarded([&] { FileReceived(this, 0); });
}

// Returns 1 for the last block, 0 when more follow, -1 for a local failure and -2 for a PDU that
// could not be sent.
int TEFTProtokoll::sendNextBlock(QFile &file)
{
    std::optional<QByteArray> group;
    uint8_t flags = eft::FlagAlways;
    if (m_firstBlock) {
        // Sizes go as 32 bits in the attribute group, so a file of 4 GiB or more cannot be sent.
        if (file.size() > qint64(UINT32_MAX))
            return -1;
        m_firstBlock = false;
        m_sendFileSize = uint32_t(file.size());
        m_sendBlock = 0;
        m_oldestOpen = 0;
        m_outstanding = 0;
        m_bytesSent = 0;
        flags |= eft::FlagFirst;
        group =
            eft::attributeGroup(m_sendFileType, m_sendName, m_sendName, QFileInfo(file).lastModified(), m_sendFileSize);
    } else {
        ++m_sendBlock;
    }
    const uint16_t number = uint16_t(m_sendBlock);
    const qint64 params = eft::blockControl(flags, number).size() + (group ? 2 + group->size() : 0);
    // The 4 bytes are the code and the longest length indicator (FF hi lo). For a limit of 2048, a
    // 4-byte block control and a 40-byte group sent as 30 n group, room is 2048 - (4 + 42) - 4 =
    // 1998.
    const qint64 room = qint64(pduLimit()) - params - 4;
    if (room < 0)
        return -1;
    const QByteArray data = file.read(room);
    if (file.error() != QFileDevice::NoError)
        return -1;
    // A short read marks the end. When the file size is a multiple of room, the last full block is
    // not marked, and an empty block follows carrying FlagLast.
    const bool last = data.size() < room;
    if (last)
        flags |= eft::FlagLast;
    if (!sendPdu(eft::dataPdu(flags, number, group, data)))
        return -2;
    // Each block sent waits for its own acknowledgement; m_outstanding counts those not yet
    // answered.
    ++m_outstanding;
    m_bytesSent += uint32_t(data.size());
    return last ? 1 : 0;
}

// A block that could not be sent means that the connection is going, so no abort is sent. A local
// failure is reported to the partner.
void TEFTProtokoll::blockFailed(int sent)
{
    if (sent == -2)
        failRunning(eft::ReasonConnectionEnded); // the B3 connection is going
    else
        sendFailed(eft::ReasonFailed);
}

bool TEFTProtokoll::acknowledged(eft::Bytes body)
{
    const std::optional<eft::Result> ack = eft::readResult(body);
    // Acknowledgements must come in order: each must answer a data block, and its number must be
    // the oldest one unanswered. Any other answer fails the send.
    if (!ack || ack->code != eft::Data || !ack->block || *ack->block != m_oldestOpen || m_outstanding == 0)
        return false;
    ++m_oldestOpen;
    --m_outstanding;
    return true;
}

void TEFTProtokoll::sendNextOnAck(eft::Bytes body)
{
    if (!acknowledged(body))
        return sendFailed(eft::ReasonFailed);
    // While blocks remain, each acknowledgement sends one more, which keeps the two blocks of
    // startSending on their way.
    if (m_state == TEFTState::Sending) {
        const int sent = sendNextBlock(*m_sendFile);
        if (sent < 0)
            return blockFailed(sent);
        if (sent == 1)
            m_state = TEFTState::LastBlockSent;
        guarded([&] { BlockTransfer(this); });
        return;
    }
    // After the last block, the file is done only when every block has been acknowledged.
    if (m_outstanding > 0) {
        guarded([&] { BlockTransfer(this); });
        return;
    }
    m_sendFile.reset();
    m_state = TEFTState::Idle;
    m_direction = 0;
    guarded([&] { FileSend(this, 0); });
}

// ---- client ----------------------------------------------------------------------------------------------------

int32_t TEFTProtokoll::GetDirectory(const QString &Mask)
{
    // -8 means no session, -9 means busy. The call does not wait: the result comes with
    // DirReceived, after the filestore list, the directory request and its blocks.
    if (m_sessionRole == 0)
        return -8;
    if (m_state != TEFTState::Idle)
        return -9;
    m_lastResult = 0;
    m_dirMask = Mask.left(MaxDirMask);
    m_dirList.Clear();
    m_dirList.setPath(QString()); // the client never selects a filestore
    m_listing.clear();
    m_state = TEFTState::FilestoreList;
    if (!sendPdu(eft::nameRequest(eft::Load, eft::NavigationList))) {
        m_state = TEFTState::Idle;
        return notSent();
    }
    return 0;
}

// A session that ended while the write waited gives -8; otherwise a PDU that could not be sent
// gives -2.
int32_t TEFTProtokoll::notSent() const
{
    return m_sessionRole == 0 ? -8 : -2;
}

// Waits for the partner's answer. Returns 0 once receiving has started, -1 for a bad name or a
// local file that could not be opened, and -9 when the wait ended unanswered. Otherwise it returns
// the partner's reason, or -2.
int32_t TEFTProtokoll::LoadFile(const QString &Name)
{
    if (m_sessionRole == 0)
        return -8;
    if (m_state != TEFTState::Idle)
        return -9;
    const QByteArray name = win::toWin1252(Name);
    // Names with a separator, a drive colon or a trailing dot are refused before anything goes
    // out, so the local name cannot leave m_receiveDirectory.
    if (!eft::isPlainName(name))
        return -1;
    // The name is joined to the receive directory with "\" in the Windows form; win::toLinuxPath
    // translates it when receiving starts.
    m_localName = m_receiveDirectory.isEmpty() ? Name : m_receiveDirectory + QLatin1Char('\\') + Name;
    m_lastResult = 0;
    m_started = false;
    m_localFileFailed = false;
    m_state = TEFTState::FetchRequested;
    if (!sendPdu(eft::nameRequest(eft::Load, name))) {
        m_state = TEFTState::Idle;
        return notSent();
    }
    waitWhile(TEFTState::FetchRequested);
    if (m_started)
        return 0;
    if (m_localFileFailed)
        return -1;
    if (m_state == TEFTState::FetchRequested)
        return -9;
    return m_lastResult != 0 ? m_lastResult : -2;
}

void TEFTProtokoll::startReceiving()
{
    // A local file that cannot be opened aborts the fetch, and m_localFileFailed makes LoadFile
    // return -1 rather than a partner's reason.
    const std::optional<QString> path = win::toLinuxPath(m_localName);
    auto file = std::make_unique<WholeFile>(path.value_or(QString()));
    if (!path || !file->open(QIODevice::WriteOnly)) {
        m_localFileFailed = true;
        m_state = TEFTState::Idle;
        reply(eft::abortPdu(eft::ReasonFailed));
        return;
    }
    m_receiveFile = std::move(file);
    m_receiveStarted = false;
    m_bytesReceived = 0;
    m_fileAttr = {};
    // From here on, CloseCurrentFile treats the transfer as a receive and raises FileReceived when
    // it ends.
    m_direction = 2;
    m_state = TEFTState::Receiving;
    m_started = true;
    guarded([&] { GetFile(this, m_localName); });
}

// The local file is opened before the request goes out, so a file that cannot be read gives -1
// without any exchange.
int32_t TEFTProtokoll::SaveFile(const QString &Name)
{
    if (m_sessionRole == 0)
        return -8;
    if (m_state != TEFTState::Idle)
        return -9;
    const std::optional<QString> path = win::toLinuxPath(Name);
    std::unique_ptr<QFile> file = path ? win::openRegularFile(*path, QIODevice::ReadOnly) : nullptr;
    if (!file)
        return -1;
    m_sendFile = std::move(file);
    m_firstBlock = true;
    m_sendFileType = eft::FileTypeFile;
    m_sendName = win::toWin1252(Name);
    m_lastResult = 0;
    m_started = false;
    m_direction = 1;
    m_state = TEFTState::StoreRequested;
    // The request carries only the part of the name after its last separator, in Windows-1252.
    if (!sendPdu(eft::nameRequest(eft::Save, win::toWin1252(fileNamePart(Name))))) {
        m_state = TEFTState::Idle;
        m_direction = 0;
        m_sendFile.reset();
        return notSent();
    }
    waitWhile(TEFTState::StoreRequested);
    if (m_started)
        return 0;
    const int32_t result = m_state == TEFTState::StoreRequested ? -9 : (m_lastResult != 0 ? m_lastResult : -2);
    // Unless sending has begun, the file is closed here. A positive answer that comes after a
    // timed-out wait then finds no file and makes startSending abort.
    if (m_state != TEFTState::Sending && m_state != TEFTState::LastBlockSent) {
        m_sendFile.reset();
        if (m_direction == 1)
            m_direction = 0;
    }
    return result;
}

void TEFTProtokoll::startSending()
{
    if (!m_sendFile)
        return sendFailed(eft::ReasonFailed); // the call gave up waiting and closed the file
    m_started = true;
    m_direction = 1;
    // Two blocks go out before the first acknowledgement, unless the first one is already the
    // last.
    int sent = sendNextBlock(*m_sendFile);
    if (sent == 0)
        sent = sendNextBlock(*m_sendFile);
    if (sent < 0)
        return blockFailed(sent);
    m_state = sent == 1 ? TEFTState::LastBlockSent : TEFTState::Sending;
    guarded([&] { PutFile(this, win::fromWin1252(m_sendName)); });
    guarded([&] { BlockTransfer(this); });
}

// An idle engine has nothing to abort. The reason's low byte goes out, and the engine waits for
// the partner's positive answer, which onPositive turns into Idle.
int32_t TEFTProtokoll::AbortTransfer(uint32_t Reason)
{
    if (m_state == TEFTState::Idle)
        return 0;
    m_state = TEFTState::AbortSent;
    // The events of the file carry this reason: an earlier one may be 0, which would read as success.
    m_abortReason = Reason & 0xFF;
    // Only an abort that went out is answered.
    if (sendPdu(eft::abortPdu(uint8_t(Reason))))
        waitWhile(TEFTState::AbortSent);
    closeDirectoryFile();
    m_listing.clear();
    CloseCurrentFile();
    return 0;
}

// Returns the 6 bytes of the end-of-access PDU when it went out, or 0. The release and the
// Disconnect event follow from the partner's answers.
int32_t TEFTProtokoll::EndSession()
{
    if (m_sessionRole == 0)
        return 0;
    m_state = TEFTState::EndOfAccessSent;
    const QByteArray pdu = eft::endAccess();
    return sendPdu(pdu) ? int32_t(pdu.size()) : 0;
}

// The partner's application name is cut to MaxAppName. The access request follows at once, and its
// positive answer completes the association.
void TEFTProtokoll::clientLoggedIn(eft::Bytes body)
{
    const eft::Association answer = eft::readAssociation(body);
    if (answer.appName)
        m_partnerAppName = win::fromWin1252(answer.appName->left(MaxAppName));
    if (answer.paramA)
        m_assocParamA = win::fromWin1252(*answer.paramA);
    m_state = TEFTState::AccessRequested;
    m_sessionRole = 1;
    // Without the request the association is not ready; the caller's wait for it ends the attempt.
    if (!sendPdu(eft::accessRequest()))
        m_state = TEFTState::Idle;
}

// The association is cleared before the B3 disconnect, so the connection end that follows does not
// raise Disconnect a second time. It is raised here only if there was an association.
void TEFTProtokoll::finishRelease()
{
    m_state = TEFTState::Idle;
    reply(eft::linkClose(), eft::LinkCloseFlags);
    m_abortReason = eft::ReasonConnectionEnded;
    CloseCurrentFile();
    const bool associated = m_association != Association::None;
    m_association = Association::None; // the end of the B3 connection does not report it again
    disconnectB3();
    if (associated)
        guarded([&] { Disconnect(this); });
}

void TEFTProtokoll::requestDirectory()
{
    m_state = TEFTState::DirectoryListing;
    m_listing.clear();
    // A request that cannot go out ends the listing with what the filestore list brought.
    if (!sendPdu(eft::directoryRequest(win::toWin1252(m_dirMask), m_useExtendedDir)))
        finishListing();
}

void TEFTProtokoll::onListingBlock(const eft::DataBlock &block)
{
    // Filestore lines become directory entries, bounded by the room left in m_dirList. Each block
    // is acknowledged, and the last one leads to the directory request.
    if (m_state == TEFTState::FilestoreList) {
        std::vector<eft::ListingEntry> entries;
        eft::readFilestoreLines(block.payload, entries, size_t(TDirList::MaxEntries - m_dirList.Count()));
        for (const eft::ListingEntry &e : entries)
            m_dirList.Add({win::fromWin1252(e.name), e.size, e.attr, e.time});
        reply(eft::blockAck(block.number));
        if (block.last())
            requestDirectory();
        return;
    }
    // The group of block 0 tells whether the listing is extended; finishListing chooses the parser
    // by its file type.
    if (block.number == 0 && block.group)
        m_fileAttr = eft::readAttributes(*block.group);
    // The listing is bounded at 1 MiB. Bytes past the bound are dropped, and the listing ends with
    // what fits.
    const qsizetype room = eft::MaxListingBytes - m_listing.size();
    if (qsizetype(block.payload.size()) > room) {
        // A listing stops at its bound: the partner is told, what came is listed.
        m_listing.append(reinterpret_cast<const char *>(block.payload.data()), room);
        reply(eft::abortPdu(eft::ReasonFailed));
        return finishListing();
    }
    m_listing.append(reinterpret_cast<const char *>(block.payload.data()), qsizetype(block.payload.size()));
    reply(eft::blockAck(block.number));
    if (block.last())
        finishListing();
}

void TEFTProtokoll::finishListing()
{
    m_state = TEFTState::Idle;
    const eft::Bytes listing = eft::bytesOf(m_listing);
    // The entries are bounded by the room left in m_dirList, which may already hold filestores
    // from the filestore list.
    const size_t room = size_t(TDirList::MaxEntries - m_dirList.Count());
    const std::vector<eft::ListingEntry> entries = m_fileAttr.FileType == eft::FileTypeExtendedListing
                                                       ? eft::readExtendedListing(listing, room)
                                                       : eft::readTextListing(listing, room);
    for (const eft::ListingEntry &e : entries)
        m_dirList.Add({win::fromWin1252(e.name), e.size, e.attr, e.time});
    m_listing.clear();
    guarded([&] { DirReceived(this); });
}
