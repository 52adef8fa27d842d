// TBtrFile: a record set stored in one record file of the engine, and the base of every file definition.
// A definition supplies its fields (DatenFelderCreate), the places of fields and key segments in the record
// and key buffers (SatzLayout) and its file description with the create specification (DateiInfo); the
// base opens and creates the file and checks its structure, reads through one read engine (Lesen), writes
// after validation and the foreign-key checks, deletes, posts, and feeds failures to the message service
// according to its report mode.
//
// Construction: a definition's constructor creates its own members and then calls runConstructionStep()
// as its last statement (datamenge.h); the step runs DatenFelderCreate, sizes the binding tables, runs
// SatzLayout and DateiInfo and derives the path from the data group and the file name.
//
// A record of a variable-length file that is stored longer than the record buffer (read with status 22
// accepted, or grown through a record stream) keeps its stored tail when it is updated: only the buffer's
// bytes are rewritten.
#pragma once

#include "general/records/btrcall.h"
#include "general/records/recvdatamenge.h"
#include "general/records/scanprogress.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TBtrStream;

// Asked for every record the read engine accepts; false rejects it.
using TSatzGelesenEvent = std::function<bool(TDataMenge *sender)>;

class TBtrFile : public TRecvDataMenge
{
public:
    explicit TBtrFile(QObject *owner = nullptr);
    ~TBtrFile() override;

    QString ClassName() const override { return QStringLiteral("TBtrFile"); }

    // Report modes: what StatusPruefen does with a failure besides keeping it in the error state.
    static constexpr std::uint8_t ReportKeep = 0;  // nothing
    static constexpr std::uint8_t ReportRaise = 1; // report and raise, except statuses 4, 9 and 43 of reads
    static constexpr std::uint8_t ReportAll = 2;   // report and raise every failure
    // The open mode of open and OpenNew that the data group decides: 255 for "STATEMP" and "MDEDATA", else 0.
    static constexpr std::int16_t OpenModeOfGroup = -1;
    // Open behaviours.
    static constexpr std::uint8_t OpenOnly = 0;      // set by open
    static constexpr std::uint8_t CreateAndOpen = 1; // an existing file is replaced
    static constexpr std::uint8_t OpenOrCreate = 2;  // set by OpenNew
    // Statuses of the record layer beside the engine's (btrieve::BtrStatus).
    static constexpr std::int16_t StatusStructureMismatch = 504; // the sub-status names the difference
    static constexpr std::int16_t StatusFileIsOpen = 505;        // name or path changed while open
    static constexpr std::int16_t StatusNoPosition = 11030;      // the position of a record just read
    // Information numbers: the error number of a failed operation when none is set yet.
    static constexpr std::int32_t InfoOpen = 101;
    static constexpr std::int32_t InfoRead = 103;
    static constexpr std::int32_t InfoInsert = 104;
    static constexpr std::int32_t InfoUpdate = 105;
    static constexpr std::int32_t InfoClose = 106;
    static constexpr std::int32_t InfoDelete = 107;
    static constexpr std::int32_t InfoPosting = 110;

    // The contract of a definition.
    virtual void DatenFelderCreate() = 0;
    virtual void SatzLayout() = 0;
    virtual void DateiInfo() = 0;
    // Key buffer.
    virtual void KeyPufferPut(std::uint8_t mode);
    virtual void KeySegmentPut(TDatenFeld *field, std::uint8_t mode, int length, std::uint8_t *address);
    virtual bool VorKeyPufferPut(std::uint8_t) { return true; }
    virtual void NachKeyPufferPut(std::uint8_t) {}
    // Mode 0 key values, 1 lower filter bounds, 2 upper filter bounds; status 6 / 1 for a bad key number.
    void KeyPufferFuellen(std::uint8_t mode);

    // Writing hooks; the base calls only VorSchreiben.
    virtual bool VorSchreiben(bool insert) { return true; }
    virtual void NachSchreiben() {}
    virtual bool VorLoeschen() { return true; }
    virtual void NachLoeschen() {}
    // Foreign-key checks (foreignkey.cpp).
    virtual bool ParentRIPruefen();
    virtual bool ChildRIPruefen();
    virtual void BuchenMitStream(const QString &kind);
    virtual void BuchenMitStreamEnde();

    // TDataMenge.
    std::int32_t GetPosition() override { return Position; }
    void SetPosition(std::int32_t position) override;
    void DoClose() override;
    void DoOpen(std::int16_t mode) override;
    void SetKeyNr(std::int16_t keyNr) override { KeyNr = keyNr; }
    void WerteNachKeyWerte() override;
    void open(std::int16_t mode) override;
    bool KeyFrei(std::int16_t keyNr) override;
    bool get_again() override;
    bool get_first() override;
    bool get_last() override;
    bool get_next() override;
    bool get_previous() override;
    bool get_equal() override;
    void Insert() override;
    void Update() override;
    void Delete() override;
    bool BuchenTesten(const QString &kind) override;
    bool BuchenTestenOhneRI(const QString &kind) override;
    void Buchen(const QString &kind, const void *record) override;
    void Buchen(const QString &kind, const void *record, int length) override;
    bool UpdateTestDialog(QObject *anchor) override;
    bool InsertTestDialog(QObject *anchor) override;
    bool DeleteTestDialog(QObject *anchor) override;

    void OpenNew(std::int16_t mode);
    void SetDateiName(const QString &fileName);
    void SetDateiPfad(const QString &path);
    void StatusPruefen(const QString &context, std::int32_t information, bool read);
    void Schreiben(bool insert);
    bool SchreibenTesten(bool insert);
    void Loeschen();
    bool LoeschenTesten();
    bool StrukturPruefen();
    // The read engine: Btrieve get operations 5..13 and 23, a lock bias in whole hundreds allowed.
    bool Lesen(std::int16_t operation);
    // Reads the current record again and gives a stream over its variable part; the caller owns it.
    TBtrStream *GetStream();

    // File flags of the create specification (0 when there is none).
    std::uint16_t FileFlags() const;
    bool VariableLength() const { return FileFlags() & btrieve::FileVariableLength; }
    bool BlankTruncation() const
    {
        return (FileFlags() & (btrieve::FileVariableLength | btrieve::FileBlankTruncation)) ==
               (btrieve::FileVariableLength | btrieve::FileBlankTruncation);
    }
    // Record length less trailing blanks behind the fixed part of the specification for a blank-truncated
    // file; the record length otherwise.
    std::uint16_t PostedLength() const;
    // The progress display while a read shows it (scanprogress.h).
    ScanProgress *ScanProgressFront() const { return m_scanProgress.get(); }
    // Number of engine calls of the running or last read.
    int ReadCalls() const { return m_readCalls; }

    // File state and options.
    std::uint8_t ReportMode = ReportRaise;
    std::uint8_t OpenBehaviour = OpenOnly;
    std::int32_t Position = 0; // physical position of the current record, 0 = none
    std::array<std::uint8_t, btrieve::PositionBlockSize> PositionBlock{};
    TSatzGelesenEvent OnSatzGelesen;
    QString FullPath;
    bool UseSelection = false;
    bool ShowScanProgress = false;
    bool DeleteTestRunning = false;
    QPointer<QObject> ProgressOwner; // owner of the progress display, disabled while it shows
    bool KeepReadValidationErrors = false;
    bool ValidateOnUpdate = true;
    bool ValidateOnInsert = true;
    bool KeepReadDecodingErrors = false;
    bool KeepPutErrorsOnUpdate = true;
    bool KeepPutErrorsOnInsert = true;
    bool CheckParentsOnUpdate = true;
    bool CheckParentsOnInsert = true;
    bool CheckChildrenOnDelete = true;
    bool CheckStructureOnOpen = true;
    bool DeepStructureCheck = false;
    std::uint8_t *KeyPuffer = nullptr;  // directly behind the record buffer
    std::uint16_t KeyLaenge = 0;        // the longest key
    std::uint8_t *CreateSpec = nullptr; // the engine's create data buffer
    std::uint16_t CreateSpecLength = 0;
    std::vector<std::vector<TBufferDescriptor>> KeySegmente; // [key][segment]
    QString DatenGruppe;                                     // "STADATA", "STATEMP", "STAHILF", "MDEDATA", "Bilder"
    QString DateiName;                                       // "Ldfile.bt"

protected:
    void constructionStep() override;
    // One engine call on this file with its position block; `lockBias` is added to the operation.
    [[nodiscard]] std::int16_t call(btrieve::BtrOp operation, void *data, std::uint16_t &length, void *key,
                                    std::int16_t keyNumber, std::int16_t lockBias = 0);

private:
    // The read engine (lesen.cpp): the operation asked for and the one sent next, without the lock bias.
    struct Read
    {
        btrieve::BtrOp requested;
        btrieve::BtrOp current;
        std::int16_t lockBias;
    };
    bool read(btrieve::BtrOp operation, const char *context);
    bool lesen(std::int16_t operation);
    bool startRead(Read &read);
    bool prepareKeyBuffer(const Read &read);
    void scan(Read &read);
    std::int16_t readCall(const Read &read);
    TFilterValidateResult filterRecord();
    bool takeRecord();
    void showScanProgress();
    // The segment fields of the current key, in segment order.
    std::vector<TDatenFeld *> keySegmentFields();
    std::int16_t getPosition(std::int32_t &into);
    QByteArray pathKey() const;
    bool runTestDialog(QObject *anchor, bool ok, const char *context);
    bool buchenTestenKind(const QString &kind);
    void buchenDirect(const QString &kind, int length);
    void buchenRecv(const QString &kind, const void *image, int length);
    // Whether the current record of a variable-length file is stored longer than the record buffer.
    bool hasStoredTail();
    // Update; a record stored longer than the buffer keeps the bytes behind it.
    std::int16_t updateKeepingTail();

    std::unique_ptr<ScanProgress> m_scanProgress;
    int m_readCalls = 0;
    std::unique_ptr<TBtrStream> m_postingStream;
    std::unique_ptr<QObject> m_postingStreamResult;
};
