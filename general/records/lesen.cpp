// The read engine of TBtrFile: every read of a record file goes through Lesen. It prepares the key buffer
// from key values or filter bounds, calls the engine, walks on while fields carry filters until a record
// passes them or the filter range along the current key is left, decodes, validates and offers the record
// to OnSatzGelesen, and keeps the user interface alive every sixth engine call. With the show-scan-progress
// option a progress display (scanprogress.h) shows the key values passed and lets the user abort.
#include "general/records/btrfile.h"

#include <QCoreApplication>

#include <cstring>

using btrieve::BtrOp;
using btrieve::BtrStatus;

namespace {

// Sub-statuses of the reads that end without a record of their own making.
constexpr std::int16_t SubAborted = 1;       // 4: the abort flag was set
constexpr std::int16_t SubNoMatch = -1;      // 4: an equal read whose record fails the filters or is rejected
constexpr std::int16_t SubLeftEqual = -2;    // 9: the filter range along the key was left: by an equal read,
constexpr std::int16_t SubLeftUpward = -3;   //    by a read upward,
constexpr std::int16_t SubLeftDownward = -4; //    by a read downward,
constexpr std::int16_t SubLeftStepping = -5; //    by next or previous

// Engine calls between two looks at the pending window messages, less one.
constexpr int PassesPerKeepAlive = 5;

bool isEqualOrDirect(BtrOp op)
{
    return op == BtrOp::GetEqual || op == BtrOp::GetDirect;
}
bool isUpward(BtrOp op)
{
    return op == BtrOp::GetGreater || op == BtrOp::GetGreaterOrEqual || op == BtrOp::GetFirst;
}
bool isDownward(BtrOp op)
{
    return op == BtrOp::GetLess || op == BtrOp::GetLessOrEqual || op == BtrOp::GetLast;
}

// What the filtered walk does with a record.
enum class Step { Accept, Again, Next, Previous, End };

struct Decision
{
    Step step;
    std::int16_t status = 0;
    std::int16_t subStatus = 0;
};

constexpr Decision rangeLeft(std::int16_t subStatus)
{
    return {Step::End, toStatus(BtrStatus::EndOfFile), subStatus};
}

// The decision table of a filtered read: fvSmaller and fvGreater are decided on the requested operation,
// fvNotOk on the current one.
Decision decide(TFilterValidateResult r, BtrOp requested, BtrOp current)
{
    switch (r) {
    case fvSmaller:
        if (isEqualOrDirect(requested))
            return rangeLeft(SubLeftEqual);
        if (requested == BtrOp::GetNext)
            return {Step::Again};
        if (requested == BtrOp::GetPrevious)
            return rangeLeft(SubLeftStepping);
        if (isUpward(requested))
            return {Step::Next};
        if (isDownward(requested))
            return rangeLeft(SubLeftDownward);
        return {Step::Accept};
    case fvGreater:
        if (isEqualOrDirect(requested))
            return rangeLeft(SubLeftEqual);
        if (requested == BtrOp::GetNext)
            return rangeLeft(SubLeftStepping);
        if (requested == BtrOp::GetPrevious)
            return {Step::Again};
        if (isUpward(requested))
            return rangeLeft(SubLeftUpward);
        if (isDownward(requested))
            return {Step::Previous};
        return {Step::Accept};
    case fvNotOk:
        if (isEqualOrDirect(current))
            return {Step::End, toStatus(BtrStatus::KeyNotFound), SubNoMatch};
        if (current == BtrOp::GetNext || isUpward(current))
            return {Step::Next};
        if (current == BtrOp::GetPrevious || isDownward(current))
            return {Step::Previous};
        return {Step::Accept};
    default:
        return {Step::Accept};
    }
}

} // namespace

bool TBtrFile::Lesen(std::int16_t operation)
{
    return withContext("TBtrFile.Lesen", [&] { return lesen(operation); });
}

bool TBtrFile::lesen(std::int16_t operation)
{
    SatzVorhanden = false;
    m_readCalls = 0;
    const auto requested = BtrOp(operation % btrieve::LockBiasUnit);
    Read read{requested, requested, std::int16_t(operation / btrieve::LockBiasUnit * btrieve::LockBiasUnit)};
    if (startRead(read))
        scan(read);
    if (Status != 0) {
        if (read.requested != BtrOp::GetDirect)
            Position = 0; // no record: nothing for get_again to read again
        return false;
    }
    WerteNachLetzteWerte();
    SatzVorhanden = true;
    return true;
}

// Everything before the first engine call; false ends the read with its status.
bool TBtrFile::startRead(Read &read)
{
    if (read.requested == BtrOp::GetDirect && Position == 0) {
        Status = toStatus(BtrStatus::InvalidPositioning);
        SubStatus = 0;
        return false;
    }
    if (read.requested == BtrOp::GetFirst)
        read.current = BtrOp::GetGreaterOrEqual;
    else if (read.requested == BtrOp::GetLast)
        read.current = BtrOp::GetLessOrEqual;
    if (read.current != BtrOp::GetDirect)
        Position = 0;
    if (OpenCount() <= 0) {
        Status = toStatus(BtrStatus::FileNotOpen);
        SubStatus = 0;
        return false;
    }
    return prepareKeyBuffer(read);
}

// The key buffer: filter bounds for first and last, key values for the others; next and previous go on
// from what the last call left in it. False for a bad key number.
bool TBtrFile::prepareKeyBuffer(const Read &read)
{
    if (read.current == BtrOp::GetNext || read.current == BtrOp::GetPrevious)
        return true;
    std::uint8_t fill = 0x00;
    std::uint8_t mode = 0; // KeyPufferFuellen: 0 key values, 1 lower bounds, 2 upper bounds
    if (read.requested == BtrOp::GetFirst) {
        mode = 1;
    } else if (read.requested == BtrOp::GetLast) {
        fill = 0xFF;
        mode = 2;
    } else if (read.current == BtrOp::GetLess || read.current == BtrOp::GetLessOrEqual) {
        fill = 0xFF;
    }
    if (KeyPuffer)
        std::memset(KeyPuffer, fill, KeyLaenge);
    ErrorClear(); // a bad key number left by an earlier read must not pass for this one's
    KeyPufferFuellen(mode);
    if (Status == toStatus(BtrStatus::InvalidKeyNumber) && SubStatus == 1)
        return false;
    ErrorClear();
    return true;
}

// The walk from the first engine call to the accepted record or the status that ends the read.
void TBtrFile::scan(Read &read)
{
    AbortFlag = false;
    int pass = 0;
    const bool filtered = FilterAktiv();
    if (ShowScanProgress)
        showScanProgress();
    struct HideProgress
    {
        std::unique_ptr<ScanProgress> &progress;
        ~HideProgress() { progress.reset(); }
    } hide{m_scanProgress};

    for (;;) {
        if (pass == PassesPerKeepAlive) {
            QCoreApplication::processEvents();
            pass = 0;
        } else {
            ++pass;
        }
        if (m_scanProgress && m_scanProgress->aborted())
            AbortFlag = true;
        if (AbortFlag) {
            Status = toStatus(BtrStatus::KeyNotFound);
            SubStatus = SubAborted;
            Aborted();
            return;
        }
        if (readCall(read) != 0)
            return;
        if (filtered) {
            const Decision d = decide(filterRecord(), read.requested, read.current);
            if (d.step == Step::End) {
                Status = d.status;
                SubStatus = d.subStatus;
                return;
            }
            if (d.step == Step::Next)
                read.current = BtrOp::GetNext;
            else if (d.step == Step::Previous)
                read.current = BtrOp::GetPrevious;
            if (d.step != Step::Accept)
                continue;
        }
        if (!takeRecord())
            return;
        if (!OnSatzGelesen || OnSatzGelesen(this))
            return;
        // Rejected: an equal read ends, a read in one direction walks on in it.
        if (isEqualOrDirect(read.current)) {
            Status = toStatus(BtrStatus::KeyNotFound);
            SubStatus = SubNoMatch;
            return;
        }
        if (isUpward(read.current))
            read.current = BtrOp::GetNext;
        else if (isDownward(read.current))
            read.current = BtrOp::GetPrevious;
    }
}

// One engine call of the walk; the status it leaves, also in Status.
std::int16_t TBtrFile::readCall(const Read &read)
{
    if (read.current == BtrOp::GetDirect && SatzPuffer) {
        const std::uint32_t p = std::uint32_t(Position);
        for (int i = 0; i < 4; ++i)
            SatzPuffer[i] = std::uint8_t(p >> (8 * i));
    }
    std::uint16_t length = SatzLaenge;
    std::int16_t status = call(read.current, SatzPuffer, length, KeyPuffer, KeyNr, read.lockBias);
    ++m_readCalls;
    if (VariableLength()) {
        if (status == toStatus(BtrStatus::DataBufferTooShort) && length == SatzLaenge)
            status = 0;
        if (status == 0 && BlankTruncation() && length < SatzLaenge)
            std::memset(SatzPuffer + length, ' ', std::size_t(SatzLaenge - length));
    }
    Status = status;
    SubStatus = 0;
    return status;
}

// Decodes what the filters look at, shows the key values passed, and asks the filters.
TFilterValidateResult TBtrFile::filterRecord()
{
    DatenfelderGet(0); // the fields with an active filter
    ErrorClear();
    if (m_scanProgress) {
        DatenfelderGet(2); // the segments of the current key
        for (TDatenFeld *field : keySegmentFields())
            m_scanProgress->setCounter(field->FeldName, field->GetStringWert());
    }
    return FilterValidate(KeyNr);
}

// Takes the record found: its position, its fields and their validation. False leaves the status that
// ends the read.
bool TBtrFile::takeRecord()
{
    if (getPosition(Position) != 0) {
        Position = 0;
        Status = StatusNoPosition;
        return false;
    }
    DatenfelderGet(UseSelection ? 3 : 1); // the selected fields, or all
    if (!KeepReadDecodingErrors)
        ErrorClear();
    if (Status != 0)
        return false;
    if (!UseSelection) {
        DatenFelderValidate(0);
        if (!KeepReadValidationErrors)
            ErrorClear();
        if (Status != 0)
            return false;
    }
    return true;
}

void TBtrFile::showScanProgress()
{
    const ScanProgressMaker &maker = scanProgressMaker();
    if (!maker)
        return;
    std::vector<ScanProgressCounter> counters;
    for (TDatenFeld *field : keySegmentFields())
        counters.push_back({field->FeldName, field->FeldBez});
    m_scanProgress = maker(ProgressOwner, QStringLiteral("Test auf zulässige Löschung"), counters);
}

std::vector<TDatenFeld *> TBtrFile::keySegmentFields()
{
    std::vector<TDatenFeld *> fields;
    for (int s = 0; KeyNr >= 0 && s < KeyFelder()->GetSegmentCount(KeyNr); ++s) {
        if (TDatenFeld *field = KeyFelder()->GetItem(KeyNr, s))
            fields.push_back(field);
    }
    return fields;
}

bool TBtrFile::read(BtrOp operation, const char *context)
{
    const bool found = Lesen(std::int16_t(operation));
    StatusPruefen(QString::fromLatin1(context), InfoRead, /*read=*/true);
    return found;
}

bool TBtrFile::get_again()
{
    return read(BtrOp::GetDirect, "TBtrFile.get_again");
}
bool TBtrFile::get_equal()
{
    return read(BtrOp::GetEqual, "TBtrFile.get_equal");
}
bool TBtrFile::get_first()
{
    return read(BtrOp::GetFirst, "TBtrFile.get_first");
}
bool TBtrFile::get_last()
{
    return read(BtrOp::GetLast, "TBtrFile.get_last");
}
bool TBtrFile::get_next()
{
    return read(BtrOp::GetNext, "TBtrFile.get_next");
}
bool TBtrFile::get_previous()
{
    return read(BtrOp::GetPrevious, "TBtrFile.get_previous");
}
