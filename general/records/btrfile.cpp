// TBtrFile: construction, buffer binding, open and close, structure and status checks, key buffer, writing,
// deleting, the key-free test, the test dialogs and posting. The read engine is in lesen.cpp.
#include "general/records/btrfile.h"

#include "general/foundation/qorallg.h"
#include "general/foundation/qortyco.h"
#include "general/records/btrstream.h"
#include "general/records/recvmsg.h"
#include "platform/win/codec.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cstring>

using btrieve::BtrOp;
using btrieve::BtrStatus;

namespace {

// Runs `f` when the scope ends, also when an exception leaves it.
template <typename F> struct Finally
{
    F f;
    ~Finally() { f(); }
};
template <typename F> Finally(F) -> Finally<F>;

// The status a posting test of an unknown kind is stored with.
constexpr std::int16_t StatusUnknownPostingKind = 6;

std::uint16_t get16(const std::uint8_t *at)
{
    return std::uint16_t(at[0] | (at[1] << 8));
}

} // namespace

TBtrFile::TBtrFile(QObject *owner) : TRecvDataMenge(owner)
{
    KeyNr = 0;
}

TBtrFile::~TBtrFile()
{
    withContextNoRaise("TBtrFile.Destroy", [&] {
        m_postingStreamResult.reset();
        m_postingStream.reset();
    });
    withContextNoRaise("TBtrFile.Destroy", [&] { closef(); });
}

void TBtrFile::constructionStep()
{
    withContext("TBtrFile.Create", [&] {
        DatenFelderCreate();
        FeldPuffer.assign(std::size_t(Felder()->GetCount()), TBufferDescriptor{});
        int segments = 0;
        for (int k = 0; k < KeyFelder()->GetCount(); ++k)
            segments = std::max(segments, KeyFelder()->GetSegmentCount(k));
        KeySegmente.assign(std::size_t(KeyFelder()->GetCount()), std::vector<TBufferDescriptor>(std::size_t(segments)));
        SatzLayout();
        DateiInfo();
        SetDateiName(DateiName);
    });
}

std::int16_t TBtrFile::call(BtrOp operation, void *data, std::uint16_t &length, void *key, std::int16_t keyNumber,
                            std::int16_t lockBias)
{
    return BtrCall(std::int16_t(std::int16_t(operation) + lockBias), PositionBlock.data(), data, length, key,
                   keyNumber);
}

// ---- Names, open, close, structure ----

void TBtrFile::SetDateiName(const QString &fileName)
{
    if (OpenCount() >= 1) {
        Status = StatusFileIsOpen;
        return;
    }
    DateiName = fileName;
    FullPath = GetDatenPfad(DatenGruppe, fileName);
}

void TBtrFile::SetDateiPfad(const QString &path)
{
    if (OpenCount() > 0) {
        Status = StatusFileIsOpen;
        return;
    }
    FullPath = path;
}

QByteArray TBtrFile::pathKey() const
{
    QByteArray key = win::toWin1252(FullPath.trimmed());
    key.append('\0');
    return key;
}

static std::int16_t resolveOpenMode(std::int16_t mode, const QString &group)
{
    if (mode != TBtrFile::OpenModeOfGroup)
        return mode;
    const bool temporary = group.compare(QStringLiteral("STATEMP"), Qt::CaseInsensitive) == 0 ||
                           group.compare(QStringLiteral("MDEDATA"), Qt::CaseInsensitive) == 0;
    return temporary ? btrieve::OpenAccelerated : btrieve::OpenNormal;
}

void TBtrFile::open(std::int16_t mode)
{
    withContext("TBtrFile.Open", [&] {
        OpenBehaviour = OpenOnly;
        TDataMenge::open(resolveOpenMode(mode, DatenGruppe));
        StatusPruefen(QStringLiteral("TBtrFile.Open"), InfoOpen, false);
    });
}

void TBtrFile::OpenNew(std::int16_t mode)
{
    withContext("TBtrFile.OpenNew", [&] {
        OpenBehaviour = OpenOrCreate;
        TDataMenge::open(resolveOpenMode(mode, DatenGruppe));
        StatusPruefen(QStringLiteral("TBtrFile.OpenNew"), InfoOpen, false);
    });
}

void TBtrFile::DoOpen(std::int16_t mode)
{
    Position = 0;
    FilterClear();
    KeyFelderClear();
    QByteArray key = pathKey();
    std::uint8_t data[2] = {0, 0};
    const auto openFile = [&] {
        std::uint16_t length = 0;
        return call(BtrOp::Open, data, length, key.data(), mode);
    };
    const auto createFile = [&](std::uint8_t keyNumber) {
        std::uint16_t length = CreateSpecLength;
        return call(BtrOp::Create, CreateSpec, length, key.data(), keyNumber);
    };
    std::int16_t status = 0;
    switch (OpenBehaviour) {
    case CreateAndOpen:
        status = createFile(btrieve::CreateReplace);
        if (status == 0)
            status = openFile();
        break;
    case OpenOrCreate:
        status = openFile();
        if (status == toStatus(BtrStatus::FileNotFound)) {
            status = createFile(btrieve::CreateNew);
            if (status == 0)
                status = openFile();
        }
        break;
    default:
        status = openFile();
        break;
    }
    Status = status;
    SubStatus = 0;
    if (Status == 0 && CheckStructureOnOpen)
        StrukturPruefen();
}

void TBtrFile::DoClose()
{
    ErrorClear();
    Position = 0;
    QByteArray key = pathKey();
    std::uint8_t data[2] = {0, 0};
    std::uint16_t length = 0;
    std::int16_t status = call(BtrOp::Close, data, length, key.data(), KeyNr);
    if (status == toStatus(BtrStatus::FileNotOpen))
        status = 0;
    Status = status;
    StatusPruefen(QStringLiteral("TBtrFile.DoClose"), InfoClose, false);
}

std::uint16_t TBtrFile::FileFlags() const
{
    return CreateSpec && CreateSpecLength >= btrieve::SpecFileSize ? get16(CreateSpec + 10) : 0;
}

std::uint16_t TBtrFile::PostedLength() const
{
    if (!BlankTruncation() || !SatzPuffer)
        return SatzLaenge;
    const std::uint16_t fixed = std::min(get16(CreateSpec), SatzLaenge);
    std::uint16_t length = SatzLaenge;
    while (length > fixed && SatzPuffer[length - 1] == ' ')
        --length;
    return length;
}

// The deep comparison of one key: flags and extended type of its first segment after normalising (a
// binary key compares as unsigned binary, a key without extended type as string), then, for a key of
// several segments, their number, positions and lengths. Sub-statuses 6 to 10.
template <typename Mismatch>
static bool deepKeyMatches(const std::uint8_t *want, int wantCount, const std::uint8_t *have, int haveCount,
                           Mismatch &&mismatch)
{
    const auto type = [](const std::uint8_t *seg) {
        const std::uint16_t flags = get16(seg + 4);
        if (flags & btrieve::KeyBinary)
            return std::uint8_t(btrieve::TypeUnsignedBinary);
        if (!(flags & btrieve::KeyExtendedType))
            return std::uint8_t(btrieve::TypeString);
        return seg[10];
    };
    constexpr std::uint16_t keyFlags = btrieve::KeyDuplicates | btrieve::KeyModifiable | btrieve::KeyCaseInsensitive;
    if ((get16(want + 4) & keyFlags) != (get16(have + 4) & keyFlags)) {
        mismatch(6);
        return false;
    }
    if (type(want) != type(have)) {
        mismatch(7);
        return false;
    }
    if (wantCount == 1 && haveCount == 1)
        return true;
    if (wantCount != haveCount) {
        mismatch(8);
        return false;
    }
    for (int i = 0; i < wantCount; ++i) {
        const std::uint8_t *w = want + i * btrieve::SpecSegmentSize;
        const std::uint8_t *h = have + i * btrieve::SpecSegmentSize;
        if (get16(w) != get16(h)) {
            mismatch(9);
            return false;
        }
        if (get16(w + 2) != get16(h + 2)) {
            mismatch(10);
            return false;
        }
    }
    return true;
}

bool TBtrFile::StrukturPruefen()
{
    return withContext("TBtrFile.StrukturPruefen", [&] {
        std::vector<std::uint8_t> stat(4096, 0);
        std::vector<std::uint8_t> key(256, 0);
        if (KeyPuffer)
            std::memcpy(key.data(), KeyPuffer, std::min<std::size_t>(KeyLaenge, key.size()));
        std::uint16_t length = 4096;
        const std::int16_t status = call(BtrOp::Stat, stat.data(), length, key.data(), 0);
        if (status != 0) {
            Status = status;
            return false;
        }
        if (!CreateSpec || CreateSpecLength < btrieve::SpecFileSize)
            return Status == 0;
        const auto mismatch = [&](int sub) {
            Status = StatusStructureMismatch;
            SubStatus = std::int16_t(sub);
        };
        const std::uint8_t *want = CreateSpec;
        const std::uint8_t *have = stat.data();
        const int wantSegments = (CreateSpecLength - btrieve::SpecFileSize) / btrieve::SpecSegmentSize;
        const int haveSegments = std::max(0, (int(length) - btrieve::SpecFileSize) / btrieve::SpecSegmentSize);
        if (get16(want) != get16(have))
            mismatch(2);
        const int keys = get16(want + 4);
        if (keys != get16(have + 4)) {
            mismatch(3);
            return Status == 0;
        }
        // The run of segments of the key that starts at `s`; returns its segment count and total length.
        const auto keyAt = [](const std::uint8_t *spec, int count, int s, int &total) {
            int n = 0;
            total = 0;
            while (s + n < count) {
                const std::uint8_t *seg = spec + btrieve::SpecFileSize + (s + n) * btrieve::SpecSegmentSize;
                total += get16(seg + 2);
                ++n;
                if (!(get16(seg + 4) & btrieve::KeySegmented))
                    break;
            }
            return n;
        };
        int ws = 0, hs = 0;
        for (int k = 0; k < keys; ++k) {
            if (ws >= wantSegments || hs >= haveSegments)
                break;
            int wantTotal = 0, haveTotal = 0;
            const int wn = keyAt(want, wantSegments, ws, wantTotal);
            const int hn = keyAt(have, haveSegments, hs, haveTotal);
            const std::uint8_t *w = want + btrieve::SpecFileSize + ws * btrieve::SpecSegmentSize;
            const std::uint8_t *h = have + btrieve::SpecFileSize + hs * btrieve::SpecSegmentSize;
            if (get16(w) != get16(h)) {
                mismatch(4);
                break;
            }
            if (wantTotal != haveTotal) {
                mismatch(5);
                break;
            }
            if (wn == hn) {
                const std::uint16_t wf = get16(w + 4), hf = get16(h + 4);
                if ((wf & btrieve::KeyModifiable) != (hf & btrieve::KeyModifiable)) {
                    mismatch(51);
                    break;
                }
                if ((wf & btrieve::KeyDuplicates) != (hf & btrieve::KeyDuplicates)) {
                    mismatch(52);
                    break;
                }
            }
            if (DeepStructureCheck && !deepKeyMatches(w, wn, h, hn, mismatch))
                break;
            ws += wn;
            hs += hn;
        }
        return Status == 0;
    });
}

void TBtrFile::StatusPruefen(const QString &context, std::int32_t information, bool read)
{
    if (Status != 0) {
        if (ErrorNummer == 0)
            ErrorNummer = information;
        if (ErrorDatei.isEmpty())
            ErrorDatei = FullPath;
    }
    if ((read && SatzVorhanden) || Status == 0 || ReportMode == ReportKeep)
        return;
    if (read && ReportMode == ReportRaise &&
        (Status == toStatus(BtrStatus::KeyNotFound) || Status == toStatus(BtrStatus::EndOfFile) ||
         Status == toStatus(BtrStatus::InvalidRecordAddress)))
        return;
    ErrorRaise(context);
}

// ---- Key buffer ----

void TBtrFile::KeyPufferPut(std::uint8_t mode)
{
    if (KeyNr < 0 || std::size_t(KeyNr) >= KeySegmente.size())
        return;
    const std::vector<TBufferDescriptor> &segments = KeySegmente[std::size_t(KeyNr)];
    for (int s = 0; s < int(segments.size()) && s < KeyFelder()->GetSegmentCount(KeyNr); ++s) {
        const TBufferDescriptor &d = segments[std::size_t(s)];
        if (!d.present)
            continue;
        if (TDatenFeld *field = KeyFelder()->GetItem(KeyNr, s))
            KeySegmentPut(field, mode, d.length, d.address);
    }
}

void TBtrFile::KeySegmentPut(TDatenFeld *field, std::uint8_t mode, int length, std::uint8_t *address)
{
    if (mode == 0 && !field->KeyWertGesetzt())
        return;
    if ((mode == 1 || mode == 2) && !field->FilterAktiv())
        return;
    field->BinaryKeyPut(mode, address, length);
}

void TBtrFile::KeyPufferFuellen(std::uint8_t mode)
{
    withContext("TBtrFile.KeyPufferFuellen", [&] {
        if (KeyNr < 0 || std::size_t(KeyNr) >= KeySegmente.size()) {
            Status = toStatus(BtrStatus::InvalidKeyNumber);
            SubStatus = 1;
            return;
        }
        if (VorKeyPufferPut(mode)) {
            KeyPufferPut(mode);
            NachKeyPufferPut(mode);
        }
    });
}

void TBtrFile::WerteNachKeyWerte()
{
    withContext("TBtrFile.WerteNachKeyWerte", [&] {
        if (KeyNr < 0)
            return;
        for (int s = 0; s < KeyFelder()->GetSegmentCount(KeyNr); ++s) {
            if (TDatenFeld *field = KeyFelder()->GetItem(KeyNr, s))
                field->WertNachKeyWert();
        }
    });
}

// ---- Positions ----

std::int16_t TBtrFile::getPosition(std::int32_t &into)
{
    std::uint8_t bytes[4] = {0, 0, 0, 0};
    std::uint16_t length = 4;
    const std::int16_t status = call(BtrOp::GetPosition, bytes, length, KeyPuffer, 0);
    if (status == 0)
        into = std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                            std::uint32_t(bytes[3]) << 24);
    return status;
}

void TBtrFile::SetPosition(std::int32_t position)
{
    withContext("TBtrFile.SetPosition", [&] {
        Position = position;
        get_again();
    });
}

TBtrStream *TBtrFile::GetStream()
{
    return withContext("TBtrFile.GetStream", [&]() -> TBtrStream * {
        get_again();
        return new TBtrStream(this, SatzLaenge);
    });
}

// ---- Writing and deleting ----

bool TBtrFile::SchreibenTesten(bool insert)
{
    return withContext("TBtrFile.SchreibenTesten", [&] {
        ErrorClear();
        if (OpenCount() <= 0) {
            Status = toStatus(BtrStatus::FileNotOpen);
            return false;
        }
        bool ok = true;
        if (insert ? ValidateOnInsert : ValidateOnUpdate)
            ok = DatenFelderValidate(insert ? 2 : 1);
        if (ok)
            ok = VorSchreiben(insert);
        if (ok && (insert ? CheckParentsOnInsert : CheckParentsOnUpdate))
            ok = ParentRIPruefen();
        return ok;
    });
}

bool TBtrFile::hasStoredTail()
{
    if (!VariableLength() || Position == 0)
        return false;
    TBtrReadChunkDescriptor probe;
    std::uint8_t byte = 0;
    probe.set(std::uint32_t(Position), btrieve::ChunkRandomIndirect, SatzLaenge, 1, &byte);
    std::uint16_t length = TBtrReadChunkDescriptor::Length;
    return call(BtrOp::GetDirect, probe.bytes.data(), length, KeyPuffer, btrieve::GetDirectChunk) == 0 && length == 1;
}

std::int16_t TBtrFile::updateKeepingTail()
{
    std::uint16_t length = PostedLength();
    if (!hasStoredTail())
        return call(BtrOp::Update, SatzPuffer, length, KeyPuffer, KeyNr);
    // The stored record is longer than the buffer (it was read with status 22, or grew through a stream):
    // only the buffer's bytes are rewritten, in one call, so the tail behind them stays as it is.
    const int chunks = (SatzLaenge + BtrMaxChunk - 1) / BtrMaxChunk;
    std::vector<std::uint8_t> descriptor(std::size_t(btrieve::ChunkWriteHeaderSize + chunks * btrieve::ChunkEntrySize));
    const auto put = [&](std::size_t at, std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            descriptor[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    put(0, btrieve::ChunkRandomIndirect, 4);
    put(4, std::uint32_t(chunks), 4);
    for (int c = 0; c < chunks; ++c) {
        const std::size_t at = std::size_t(btrieve::ChunkWriteHeaderSize + c * btrieve::ChunkEntrySize);
        const int offset = c * BtrMaxChunk;
        put(at, std::uint32_t(offset), 4);
        put(at + 4, std::uint32_t(std::min(BtrMaxChunk, SatzLaenge - offset)), 4);
        put(at + 8, std::uint64_t(reinterpret_cast<std::uintptr_t>(SatzPuffer + offset)), 8);
    }
    length = std::uint16_t(descriptor.size());
    return call(BtrOp::UpdateChunk, descriptor.data(), length, KeyPuffer, KeyNr);
}

void TBtrFile::Schreiben(bool insert)
{
    withContext("TBtrFile.Schreiben", [&] {
        QByteArray saved;
        if (!insert)
            saved = QByteArray(reinterpret_cast<const char *>(SatzPuffer), SatzLaenge);
        DatenfelderPut(insert ? 0 : 1);
        if (!(insert ? KeepPutErrorsOnInsert : KeepPutErrorsOnUpdate))
            ErrorClear();
        if (Status != 0) {
            if (!insert)
                std::memcpy(SatzPuffer, saved.constData(), std::size_t(saved.size()));
            return;
        }
        std::int16_t status = 0;
        if (insert) {
            std::uint16_t length = PostedLength();
            status = call(BtrOp::Insert, SatzPuffer, length, KeyPuffer, KeyNr);
        } else {
            status = updateKeepingTail();
        }
        Status = status;
        SubStatus = 0;
        if (status != 0)
            return;
        WerteNachLetzteWerte();
        Position = 0;
        if (getPosition(Position) != 0)
            Position = 0;
    });
}

void TBtrFile::Insert()
{
    withContext("TBtrFile.Insert", [&] {
        if (SchreibenTesten(true))
            Schreiben(true);
        StatusPruefen(QStringLiteral("TBtrFile.Insert"), InfoInsert, false);
    });
}

void TBtrFile::Update()
{
    withContext("TBtrFile.update", [&] {
        if (SchreibenTesten(false))
            Schreiben(false);
        StatusPruefen(QStringLiteral("TBtrFile.update"), InfoUpdate, false);
    });
}

bool TBtrFile::LoeschenTesten()
{
    return withContext("TBtrFile.LoeschenTesten", [&] {
        ErrorClear();
        if (OpenCount() <= 0) {
            Status = toStatus(BtrStatus::FileNotOpen);
            return false;
        }
        if (!CheckChildrenOnDelete)
            return true;
        Restore();
        return ChildRIPruefen();
    });
}

void TBtrFile::Loeschen()
{
    withContext("TBtrFile.Loeschen", [&] {
        ErrorClear();
        std::uint16_t length = SatzLaenge;
        Status = call(BtrOp::Delete, SatzPuffer, length, KeyPuffer, KeyNr);
        if (Status == 0)
            Position = 0;
    });
}

void TBtrFile::Delete()
{
    withContext("TBtrFile.delete", [&] {
        if (LoeschenTesten())
            Loeschen();
        StatusPruefen(QStringLiteral("TBtrFile.delete"), InfoDelete, false);
    });
}

bool TBtrFile::KeyFrei(std::int16_t keyNr)
{
    return withContext("TBtrFile.KeyFrei", [&] {
        if (keyNr < 0)
            keyNr = 0;
        ErrorClear();
        if (OpenCount() <= 0) {
            Status = toStatus(BtrStatus::FileNotOpen);
            return false;
        }
        SatzPush();
        const std::int16_t oldKey = KeyNr;
        const std::int32_t oldPosition = Position;
        const auto restore = [&] {
            SetKeyNr(oldKey);
            if (oldPosition != 0) {
                SetPosition(oldPosition);
                PositionFreigeben(oldPosition);
            }
            SatzPop();
        };
        bool free = false;
        std::int16_t status = 0;
        try {
            SetKeyNr(keyNr);
            if (KeyPuffer)
                std::memset(KeyPuffer, 0, KeyLaenge);
            KeyPufferFuellen(0);
            ErrorClear();
            std::uint16_t length = SatzLaenge;
            status = call(BtrOp::GetEqualKeyOnly, SatzPuffer, length, KeyPuffer, KeyNr);
            if (status == toStatus(BtrStatus::KeyNotFound)) {
                status = 0;
                free = true;
            }
        } catch (...) {
            withContextNoRaise("TBtrFile.KeyFrei", restore); // the first failure is the one raised
            throw;
        }
        restore();
        Status = status;
        return free;
    });
}

// ---- Test dialogs ----

bool TBtrFile::runTestDialog(QObject *anchor, bool ok, const char *context)
{
    if (Status == 0)
        return ok;
    ErrorNachInfo(QString::fromLatin1(context));
    auto *widget = qobject_cast<QWidget *>(anchor);
    GlobalInfo->SetParams({}, widget && widget->isWindow() ? widget : nullptr, nullptr);
    GlobalInfo->ShowMeldungOhneStatus(0);
    return ok;
}

bool TBtrFile::InsertTestDialog(QObject *anchor)
{
    return withContext("TBtrFile.InsertTestDialog",
                       [&] { return runTestDialog(anchor, SchreibenTesten(true), "TBtrFile.InsertTestDialog"); });
}

bool TBtrFile::UpdateTestDialog(QObject *anchor)
{
    return withContext("TBtrFile.UpdateTestDialog",
                       [&] { return runTestDialog(anchor, SchreibenTesten(false), "TBtrFile.UpdateTestDialog"); });
}

bool TBtrFile::DeleteTestDialog(QObject *anchor)
{
    return withContext("TBtrFile.DeleteTestDialog", [&] {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const bool oldFlag = DeleteTestRunning;
        const QPointer<QObject> oldOwner = ProgressOwner;
        const Finally restore{[&] {
            DeleteTestRunning = oldFlag;
            ProgressOwner = oldOwner;
            QGuiApplication::restoreOverrideCursor();
        }};
        DeleteTestRunning = true;
        ProgressOwner = anchor;
        return runTestDialog(anchor, LoeschenTesten(), "TBtrFile.DeleteTestDialog");
    });
}

// ---- Posting ----

bool TBtrFile::buchenTestenKind(const QString &kind)
{
    const QString k = kind.left(2);
    if (k == postingkind::Rewrite)
        return SchreibenTesten(false);
    if (k == postingkind::Write)
        return SchreibenTesten(true);
    if (k == postingkind::Delete)
        return LoeschenTesten();
    ErrorClear();
    ErrorSet(InfoPosting, StatusUnknownPostingKind, 0, {});
    return false;
}

bool TBtrFile::BuchenTesten(const QString &kind)
{
    return withContext("TBtrFile.BuchenTesten", [&] {
        const bool ok = buchenTestenKind(kind);
        StatusPruefen(QStringLiteral("TBtrFile.BuchenTesten"), InfoPosting, false);
        return ok;
    });
}

bool TBtrFile::BuchenTestenOhneRI(const QString &kind)
{
    return withContext("TBtrFile.BuchenTestenOhneRI", [&] {
        const bool update = CheckParentsOnUpdate, insert = CheckParentsOnInsert, children = CheckChildrenOnDelete;
        const Finally restore{[&] {
            CheckParentsOnUpdate = update;
            CheckParentsOnInsert = insert;
            CheckChildrenOnDelete = children;
        }};
        CheckParentsOnUpdate = CheckParentsOnInsert = CheckChildrenOnDelete = false;
        return BuchenTesten(kind);
    });
}

void TBtrFile::Buchen(const QString &kind, const void *record)
{
    Buchen(kind, record, -1);
}

void TBtrFile::Buchen(const QString &kind, const void *record, int length)
{
    withContext("TBtrFile.Buchen", [&] {
        ErrorClear();
        const std::uint8_t oldMode = ReportMode;
        const Finally restore{[&] { ReportMode = oldMode; }};
        ReportMode = ReportRaise;
        if (record)
            buchenRecv(kind, record, length);
        else
            buchenDirect(kind, length);
    });
}

void TBtrFile::buchenDirect(const QString &kind, int length)
{
    PostingObject *posting = GetBuchungsObjekt();
    int unused = 0;
    posting->begin(BuchungsBereich, unused);
    const QString k = kind.left(2);
    if (k == postingkind::Rewrite)
        Schreiben(false);
    else if (k == postingkind::Write)
        Schreiben(true);
    else if (k == postingkind::Delete)
        Loeschen();
    else
        ErrorSet(InfoPosting, 0, 0, {});
    StatusPruefen(QStringLiteral("TBtrFile.Buchen"), InfoPosting, false);
    posting->writeRecord(GetRecvKennung(), kind, SatzPuffer, length == -1 ? PostedLength() : length);
    posting->end();
}

void TBtrFile::buchenRecv(const QString &kind, const void *image, int length)
{
    withContext("TBtrFile.Buchen.BuchenRecv", [&] {
        PostingObject *posting = GetBuchungsObjekt();
        ErrorClear();
        SetKeyNr(0);
        int unused = 0;
        posting->begin(BuchungsBereich, unused);
        QByteArray copy(static_cast<const char *>(image), SatzLaenge);
        std::memcpy(SatzPuffer, copy.constData(), SatzLaenge);
        // Segment bytes of key 0: each segment field's bytes in the record buffer go to its key-buffer place.
        if (!KeySegmente.empty()) {
            for (int s = 0; s < int(KeySegmente[0].size()) && s < KeyFelder()->GetSegmentCount(0); ++s) {
                const TBufferDescriptor &d = KeySegmente[0][std::size_t(s)];
                TDatenFeld *field = KeyFelder()->GetItem(0, s);
                if (!d.present || !field)
                    continue;
                const int index = Felder()->IndexOf(field);
                if (index < 0 || std::size_t(index) >= FeldPuffer.size())
                    continue;
                std::memcpy(d.address, FeldPuffer[std::size_t(index)].address,
                            std::size_t(std::min(d.length, FeldPuffer[std::size_t(index)].length)));
            }
        }
        std::uint16_t dataLength = SatzLaenge;
        std::int16_t status = call(BtrOp::GetEqual, SatzPuffer, dataLength, KeyPuffer, 0);
        if (status == toStatus(BtrStatus::DataBufferTooShort) && dataLength == SatzLaenge && VariableLength())
            status = 0;
        std::memcpy(SatzPuffer, copy.constData(), SatzLaenge);
        if (status == 0 && getPosition(Position) != 0)
            status = StatusNoPosition;
        SatzVorhanden = status == 0;
        Status = status;
        if (status != 0)
            ErrorDatei = FullPath;
        StatusPruefen(QStringLiteral("TBtrFile.Buchen.BuchenRecv"), InfoRead, true);
        const QString k = kind.left(2);
        const bool exists = SatzVorhanden;
        ErrorClear();
        const auto record = [&](std::int16_t result, std::int32_t number) {
            if (result != 0)
                ErrorSet(number, result, 0, {});
        };
        if (k == postingkind::Write || k == postingkind::Rewrite) {
            std::uint16_t written = PostedLength();
            if (exists) {
                const std::int16_t st = updateKeepingTail();
                record(st, InfoUpdate);
            } else {
                const std::int16_t st = call(BtrOp::Insert, SatzPuffer, written, KeyPuffer, 0);
                record(st, InfoInsert);
            }
            if (Status == 0 && getPosition(Position) != 0)
                Position = 0;
        } else if (k == postingkind::Delete) {
            if (exists) {
                std::uint16_t written = SatzLaenge;
                record(call(BtrOp::Delete, SatzPuffer, written, KeyPuffer, 0), InfoDelete);
                if (Status == 0)
                    Position = 0;
            }
        } else {
            ErrorSet(InfoPosting, 0, 0, {});
        }
        StatusPruefen(QStringLiteral("TBtrFile.Buchen.BuchenRecv"), InfoPosting, false);
        posting->writeRecord(GetRecvKennung(), kind, SatzPuffer, length == -1 ? PostedLength() : length);
        posting->end();
    });
}

void TBtrFile::BuchenMitStream(const QString &kind)
{
    withContext("TBtrFile.BuchenMitStream", [&] {
        PostingObject *posting = GetBuchungsObjekt();
        int unused = 0;
        posting->begin(BuchungsBereich, unused);
        Buchen(kind, nullptr);
        m_postingStream.reset(GetStream());
        m_postingStreamResult = posting->stream(GetRecvKennung(), kind, m_postingStream.get());
    });
}

void TBtrFile::BuchenMitStreamEnde()
{
    withContext("TBtrFile.BuchenMitStreamEnde", [&] {
        m_postingStreamResult.reset();
        m_postingStream.reset();
        GetBuchungsObjekt()->end();
    });
}
