// The read engine of TBtrFile: every read of a record file goes through Lesen. It prepares the key buffer
// from key values or filter bounds, calls the engine, walks on while fields carry filters until a record
// passes them or the filter range along the current key is left, decodes, validates and offers the record
// to OnSatzGelesen, and keeps the user interface alive every sixth engine call. With the show-scan-progress
// option a progress dialog shows the key values passed and lets the user abort.
#include "general/records/btrfile.h"

#include "general/foundation/progressdialog.h"

#include <QCoreApplication>

#include <cstring>

using btrieve::BtrOp;

namespace {

enum Op : std::int16_t {
    GetEqual = 5,
    GetNext = 6,
    GetPrevious = 7,
    GetGreater = 8,
    GetGreaterOrEqual = 9,
    GetLess = 10,
    GetLessOrEqual = 11,
    GetFirst = 12,
    GetLast = 13,
    GetDirect = 23,
};

bool isEqualOrDirect(int op)
{
    return op == GetEqual || op == GetDirect;
}
bool isUpward(int op)
{
    return op == GetGreater || op == GetGreaterOrEqual || op == GetFirst;
}
bool isDownward(int op)
{
    return op == GetLess || op == GetLessOrEqual || op == GetLast;
}

// What the filtered walk does with a record.
enum class Step { Accept, Again, Next, Previous, End };

struct Decision
{
    Step step;
    std::int16_t status = 0;
    std::int16_t subStatus = 0;
};

// The decision table of a filtered read: fvSmaller and fvGreater are decided on the requested operation,
// fvNotOk on the current one.
Decision decide(TFilterValidateResult r, int requested, int current)
{
    switch (r) {
    case fvSmaller:
        if (isEqualOrDirect(requested))
            return {Step::End, 9, -2};
        if (requested == GetNext)
            return {Step::Again};
        if (requested == GetPrevious)
            return {Step::End, 9, -5};
        if (isUpward(requested))
            return {Step::Next};
        if (isDownward(requested))
            return {Step::End, 9, -4};
        return {Step::Accept};
    case fvGreater:
        if (isEqualOrDirect(requested))
            return {Step::End, 9, -2};
        if (requested == GetNext)
            return {Step::End, 9, -5};
        if (requested == GetPrevious)
            return {Step::Again};
        if (isUpward(requested))
            return {Step::End, 9, -3};
        if (isDownward(requested))
            return {Step::Previous};
        return {Step::Accept};
    case fvNotOk:
        if (isEqualOrDirect(current))
            return {Step::End, 4, -1};
        if (current == GetNext || isUpward(current))
            return {Step::Next};
        if (current == GetPrevious || isDownward(current))
            return {Step::Previous};
        return {Step::Accept};
    default:
        return {Step::Accept};
    }
}

} // namespace

void TBtrFile::createScanDialog()
{
    auto *dialog = new TQORStdProgressDialog(ProgressOwner);
    dialog->setAbortBtnCaption(QStringLiteral("Abbrechen"));
    for (TQORFont *font : {&dialog->abortBtnFont(), &dialog->captionsFont(), &dialog->countersFont()}) {
        font->setColorTyp(sctDefault);
        font->setNameTyp(sfnDefaultProp);
        font->setSizeTyp(sfsDefault);
    }
    dialog->setAbortButton(true);
    dialog->setCaption(QStringLiteral("Test auf zulässige Löschung"));
    dialog->setCountingEnabled(true);
    dialog->setDialogPosition(dpOwnerCenter);
    dialog->setDisableOwner(true);
    dialog->setElementSpacing(15);
    dialog->setHeight(150);
    dialog->setLeft(285);
    dialog->setTop(100);
    dialog->setWidth(300);
    if (KeyNr >= 0) {
        for (int s = 0; s < KeyFelder()->GetSegmentCount(KeyNr); ++s) {
            TDatenFeld *field = KeyFelder()->GetItem(KeyNr, s);
            if (!field)
                continue;
            TProgCountersCollectItem *item = dialog->progressCounters().Add();
            item->setItemName(field->FeldName);
            item->setCaption(field->FeldBez);
            item->setCaptionAlignment(taLeftJustify);
            item->setCounter(QString());
            item->setCounterAlignment(taRightJustify);
        }
    }
    m_scanDialog = dialog;
    dialog->Show();
}

bool TBtrFile::Lesen(std::int16_t operation)
{
    return withContext("TBtrFile.Lesen", [&] { return lesen(operation); });
}

bool TBtrFile::lesen(std::int16_t operation)
{
    SatzVorhanden = false;
    m_readCalls = 0;
    const std::int16_t bias = std::int16_t(operation / 100 * 100);
    const int requested = operation % 100;
    if (requested == GetDirect && Position == 0) {
        Status = 8;
        SubStatus = 0;
        return false;
    }
    int current = requested == GetFirst ? GetGreaterOrEqual : requested == GetLast ? GetLessOrEqual : requested;
    if (current != GetDirect)
        Position = 0;
    if (OpenCount() <= 0) {
        Status = 3;
        SubStatus = 0;
        return false;
    }

    // The key buffer: filter bounds for first and last, key values for the others; next and previous go
    // on from what the last call left in it.
    if (current != GetNext && current != GetPrevious) {
        std::uint8_t fill = 0x00;
        std::uint8_t mode = 0;
        if (requested == GetFirst) {
            mode = 1;
        } else if (requested == GetLast) {
            fill = 0xFF;
            mode = 2;
        } else if (current == GetLess || current == GetLessOrEqual) {
            fill = 0xFF;
        }
        if (KeyPuffer)
            std::memset(KeyPuffer, fill, KeyLaenge);
        ErrorClear(); // a 6 / 1 left by an earlier read must not pass for this one's
        KeyPufferFuellen(mode);
        if (Status == 6 && SubStatus == 1)
            return false; // no such key
        ErrorClear();
    }

    AbortFlag = false;
    int pass = 0;
    const bool filtered = FilterAktiv();
    if (ShowScanProgress)
        createScanDialog();
    struct DialogGuard
    {
        QPointer<TQORStdProgressDialog> &dialog;
        ~DialogGuard()
        {
            if (!dialog)
                return;
            dialog->Hide();
            delete dialog.data();
        }
    } guard{m_scanDialog};

    for (;;) {
        if (pass == 5) {
            QCoreApplication::processEvents();
            pass = 0;
        } else {
            ++pass;
        }
        if (m_scanDialog && m_scanDialog->GetAborted())
            AbortFlag = true;
        if (AbortFlag) {
            Status = 4;
            SubStatus = 1;
            Aborted();
            break;
        }
        if (current == GetDirect && SatzPuffer) {
            const std::uint32_t p = std::uint32_t(Position);
            for (int i = 0; i < 4; ++i)
                SatzPuffer[i] = std::uint8_t(p >> (8 * i));
        }
        std::uint16_t length = SatzLaenge;
        std::int16_t status = call(std::int16_t(current + bias), SatzPuffer, length, KeyPuffer, KeyNr);
        ++m_readCalls;
        if (VariableLength()) {
            if (status == std::int16_t(btrieve::BtrStatus::DataBufferTooShort) && length == SatzLaenge)
                status = 0;
            if (status == 0 && BlankTruncation() && length < SatzLaenge)
                std::memset(SatzPuffer + length, ' ', std::size_t(SatzLaenge - length));
        }
        Status = status;
        SubStatus = 0;
        if (status != 0)
            break;

        if (filtered) {
            DatenfelderGet(0);
            ErrorClear();
            if (m_scanDialog) {
                DatenfelderGet(2);
                for (int s = 0; KeyNr >= 0 && s < KeyFelder()->GetSegmentCount(KeyNr); ++s) {
                    if (TDatenFeld *field = KeyFelder()->GetItem(KeyNr, s))
                        m_scanDialog->SetCounterByName(field->FeldName, field->GetStringWert());
                }
            }
            const Decision d = decide(FilterValidate(KeyNr), requested, current);
            if (d.step == Step::End) {
                Status = d.status;
                SubStatus = d.subStatus;
                break;
            }
            if (d.step == Step::Next) {
                current = GetNext;
                continue;
            }
            if (d.step == Step::Previous) {
                current = GetPrevious;
                continue;
            }
            if (d.step == Step::Again)
                continue;
        }

        // Accept.
        if (getPosition(Position) != 0) {
            Position = 0;
            Status = 11030;
            break;
        }
        DatenfelderGet(UseSelection ? 3 : 1);
        if (!KeepReadDecodingErrors)
            ErrorClear();
        if (Status != 0)
            break;
        if (!UseSelection) {
            DatenFelderValidate(0);
            if (!KeepReadValidationErrors)
                ErrorClear();
            if (Status != 0)
                break;
        }
        if (OnSatzGelesen && !OnSatzGelesen(this)) {
            if (isEqualOrDirect(current)) {
                Status = 4;
                SubStatus = -1;
                break;
            }
            if (current == GetGreater || current == GetGreaterOrEqual || current == GetFirst)
                current = GetNext;
            else if (isDownward(current))
                current = GetPrevious;
            continue;
        }
        break;
    }

    if (Status != 0) {
        if (requested != GetDirect)
            Position = 0; // no record: nothing for get_again to read again
        return false;
    }
    WerteNachLetzteWerte();
    SatzVorhanden = true;
    return true;
}

bool TBtrFile::read(std::int16_t operation, const char *context)
{
    const bool found = Lesen(operation);
    StatusPruefen(QString::fromLatin1(context), 103, /*read=*/true);
    return found;
}

bool TBtrFile::get_again()
{
    return read(GetDirect, "TBtrFile.get_again");
}
bool TBtrFile::get_equal()
{
    return read(GetEqual, "TBtrFile.get_equal");
}
bool TBtrFile::get_first()
{
    return read(GetFirst, "TBtrFile.get_first");
}
bool TBtrFile::get_last()
{
    return read(GetLast, "TBtrFile.get_last");
}
bool TBtrFile::get_next()
{
    return read(GetNext, "TBtrFile.get_next");
}
bool TBtrFile::get_previous()
{
    return read(GetPrevious, "TBtrFile.get_previous");
}
