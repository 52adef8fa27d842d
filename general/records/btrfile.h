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
// Report modes: 0 keeps a failure in the error state only; 1 (the default) also reports and raises it,
// except statuses 4, 9 and 43 of reads; 2 reports and raises every failure.
//
// A record of a variable-length file that is stored longer than the record buffer (read with status 22
// accepted, or grown through a record stream) keeps its stored tail when it is updated: only the buffer's
// bytes are rewritten.
#pragma once

#include "general/foundation/progressdialog.h"
#include "general/records/btrcall.h"
#include "general/records/recordbinding.h"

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

class TBtrFile : public RecordBufferBinding
{
public:
    explicit TBtrFile(QObject *owner = nullptr);
    ~TBtrFile() override;

    QString ClassName() const override { return QStringLiteral("TBtrFile"); }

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
    // The scan progress dialog while a read shows it.
    TQORStdProgressDialog *ScanDialog() const { return m_scanDialog; }
    // Number of engine calls of the running or last read.
    int ReadCalls() const { return m_readCalls; }

    // File state and options.
    std::uint8_t ReportMode = 1;
    std::uint8_t OpenBehaviour = 0; // 0 open, 1 create (replacing) and open, 2 open or create
    std::int32_t Position = 0;      // physical position of the current record, 0 = none
    std::array<std::uint8_t, btrieve::PositionBlockSize> PositionBlock{};
    TSatzGelesenEvent OnSatzGelesen;
    QString FullPath;
    bool UseSelection = false;
    bool ShowScanProgress = false;
    bool DeleteTestRunning = false;
    QPointer<QObject> ProgressOwner;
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
    // One engine call on this file with its position block.
    [[nodiscard]] std::int16_t call(std::int16_t operation, void *data, std::uint16_t &length, void *key,
                                    std::int16_t keyNumber);

private:
    bool read(std::int16_t operation, const char *context);
    bool lesen(std::int16_t operation);
    void createScanDialog();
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

    QPointer<TQORStdProgressDialog> m_scanDialog;
    int m_readCalls = 0;
    std::unique_ptr<TBtrStream> m_postingStream;
    std::unique_ptr<QObject> m_postingStreamResult;
};
