// The abstract record set: use count, error state, bulk field operations and the key-aware filter test.
#include "general/records/datamenge.h"

#include "general/records/datenfeld.h"
#include "general/records/datenfeld_p.h"

#include <algorithm>
#include <vector>

TDataMenge::TDataMenge(QObject *owner)
    : QObject(owner), m_felder(std::make_unique<TDatenFelder>(this)), m_keyFelder(std::make_unique<TKeyFelder>(this))
{
}

TDataMenge::~TDataMenge()
{
    withContextNoRaise("TDataMenge.Destroy", [&] { closef(); });
    withContextNoRaise("TDataMenge.Destroy", [&] { Params.Clear(); });
    withContextNoRaise("TDataMenge.Destroy", [&] { m_keyFelder.reset(); });
    withContextNoRaise("TDataMenge.Destroy", [&] { m_felder.reset(); });
}

void TDataMenge::runConstructionStep()
{
    if (m_constructed)
        return;
    m_constructed = true;
    constructionStep();
}

void TDataMenge::notImplemented(const char *context, const char *operation) const
{
    GlobalInfo->CheckRaiseParams(QStringLiteral("TDataMenge.") + QLatin1String(context),
                                 {QString::fromLatin1(operation)}, nullptr, nullptr, 1000, DtaClass);
    throw EQORException(GlobalInfo); // CheckRaiseParams always raises here; keeps the compiler informed
}

std::int32_t TDataMenge::GetPosition()
{
    notImplemented("GetPosition", "GetPosition");
}
void TDataMenge::SetPosition(std::int32_t)
{
    notImplemented("SetPosition", "SetPosition");
}
bool TDataMenge::get_again()
{
    notImplemented("get_again", "get_again");
}
bool TDataMenge::get_first()
{
    notImplemented("get_first", "get_first");
}
bool TDataMenge::get_last()
{
    notImplemented("get_last", "get_last");
}
bool TDataMenge::get_next()
{
    notImplemented("get_next", "get_next");
}
bool TDataMenge::get_previous()
{
    notImplemented("get_previous", "get_previous");
}
bool TDataMenge::get_equal()
{
    notImplemented("get_equal", "get_equal");
}
void TDataMenge::Insert()
{
    notImplemented("Insert", "insert");
}
void TDataMenge::Update()
{
    notImplemented("Update", "update");
}
void TDataMenge::Delete()
{
    notImplemented("Delete", "delete");
}
bool TDataMenge::BuchenTesten(const QString &)
{
    notImplemented("BuchenTesten", "BuchenTesten");
}
bool TDataMenge::BuchenTestenOhneRI(const QString &)
{
    notImplemented("BuchenTestenOhnrRI", "BuchenTestenOhneRI");
}
void TDataMenge::Buchen(const QString &, const void *)
{
    notImplemented("Buchen", "Buchen");
}
void TDataMenge::Buchen(const QString &, const void *, int)
{
    notImplemented("Buchen", "Buchen");
}

void TDataMenge::SetKeyNr(std::int16_t)
{
    KeyNr = -1;
}

template <typename F> static void forEachField(const TDatenFelder *felder, F &&f)
{
    for (int i = 0; i < felder->GetCount(); ++i)
        f(felder->GetItem(i));
}

void TDataMenge::FilterClear()
{
    withContext("TDataMenge.FilterClear", [&] { forEachField(Felder(), [](TDatenFeld *f) { f->FilterClear(); }); });
}

void TDataMenge::DatenFelderClear()
{
    withContext("TDataMenge.DatenFelderClear", [&] { forEachField(Felder(), [](TDatenFeld *f) { f->Clear(); }); });
}

void TDataMenge::KeyFelderClear()
{
    withContext("TDataMenge.KeyFelderClear", [&] {
        for (int k = 0; k < m_keyFelder->GetCount(); ++k) {
            for (int s = 0; s < m_keyFelder->GetSegmentCount(k); ++s) {
                if (TDatenFeld *field = m_keyFelder->GetItem(k, s))
                    field->KeyWertClear();
            }
        }
    });
}

void TDataMenge::Restore()
{
    withContext("TDataMenge.Restore", [&] {
        ErrorClear();
        forEachField(Felder(), [](TDatenFeld *f) { f->Restore(); });
    });
}

void TDataMenge::WerteNachLetzteWerte()
{
    withContext("TDataMenge.WerteNachLetzteWerte",
                [&] { forEachField(Felder(), [](TDatenFeld *f) { f->WertNachLetztenWert(); }); });
}

void TDataMenge::WerteNachKeyWerte()
{
    withContext("TDataMenge.WerteNachKeyWerte",
                [&] { forEachField(Felder(), [](TDatenFeld *f) { f->WertNachKeyWert(); }); });
}

bool TDataMenge::FilterAktiv()
{
    return withContext("TDataMenge.FilterAktiv", [&] {
        for (int i = 0; i < Felder()->GetCount(); ++i) {
            if (Felder()->GetItem(i)->FilterAktiv())
                return true;
        }
        return false;
    });
}

bool TDataMenge::DatenFelderValidate(std::uint8_t mode)
{
    return withContext("TDataMenge.DatenFelderValidate", [&] {
        for (int i = 0; i < Felder()->GetCount(); ++i) {
            if (!Felder()->GetItem(i)->Validate(mode))
                return false;
        }
        return true;
    });
}

void TDataMenge::open(std::int16_t mode)
{
    withContext("TDataMenge.open", [&] {
        ErrorClear();
        if (m_openCount == 0)
            DoOpen(mode);
        ++m_openCount; // also after a failed physical open: the next close or closef undoes it
    });
}

void TDataMenge::close()
{
    withContext("TDataMenge.close", [&] {
        ErrorClear();
        if (m_openCount <= 0)
            return; // an unmatched close must not make the next open skip the physical open
        if (--m_openCount == 0)
            DoClose();
    });
}

void TDataMenge::closef()
{
    withContext("TDataMenge.closef", [&] {
        ErrorClear();
        if (m_openCount > 0)
            DoClose();
        m_openCount = 0;
    });
}

void TDataMenge::ErrorClear()
{
    withContext("TDataMenge.ErrorClear", [&] {
        ErrorNummer = 0;
        ErrorDatei.clear();
        Status = 0;
        SubStatus = 0;
        Params.Clear();
    });
}

static std::int16_t toInt16(std::int32_t value)
{
    // Status values of the record model fit 16 bits; a larger one keeps its sign instead of wrapping to 0.
    return std::int16_t(std::clamp<std::int32_t>(value, -32768, 32767));
}

void TDataMenge::ErrorSet(std::int32_t number, std::int32_t status, std::int32_t subStatus, const FormatArgs &params)
{
    withContext("TDataMenge.ErrorSet", [&] {
        if (!errorStateEmpty())
            return;
        ErrorNummer = number;
        Status = toInt16(status);
        SubStatus = toInt16(subStatus);
        Params.SetAll(params);
    });
}

void TDataMenge::ErrorNachInfo(const QString &context)
{
    GlobalInfo->AddContext(context, ErrorNummer, ErrorGruppe, ErrorDatei, Status, SubStatus);
    GlobalInfo->SetParams(Params.AsArray(), nullptr, nullptr);
}

void TDataMenge::ErrorRaise(const QString &context)
{
    ErrorNachInfo(context);
    GlobalInfo->CheckRaise(QString());
}

QString TDataMenge::GetErrorGruppe() const
{
    return errorStateEmpty() ? QString() : ErrorGruppe;
}

QString TDataMenge::GetErrorDatei() const
{
    return errorStateEmpty() ? QString() : ErrorDatei;
}

TFilterValidateResult TDataMenge::FilterValidate(std::int16_t keyNr)
{
    return withContext("TDataMenge.FilterValidate", [&] {
        std::vector<TFilterValidateResult> segments;
        if (keyNr >= 0)
            segments.assign(std::size_t(m_keyFelder->GetSegmentCount(keyNr)), fvNotOk);
        TFilterValidateResult result = fvOk;
        for (int i = 0; i < Felder()->GetCount(); ++i) {
            TDatenFeld *field = Felder()->GetItem(i);
            if (!field->FilterAktiv())
                continue;
            const TFilterValidateResult r = field->FilterValidate();
            const int segment = keyNr >= 0 ? field->GetKeySeg(keyNr) : -1;
            if (segment >= 0 && std::size_t(segment) < segments.size())
                segments[std::size_t(segment)] = r;
            if (r != fvOk && r != fvUniqueOk)
                result = fvNotOk;
        }
        if (result != fvNotOk || keyNr < 0)
            return result;
        for (TFilterValidateResult r : segments) {
            if (r == fvUniqueOk)
                continue;
            if (r == fvSmaller || r == fvGreater)
                return r;
            break;
        }
        return result;
    });
}

void TDataMenge::Aborted()
{
    withContext("TDataMenge.Aborted", [&] {
        if (OnAbort)
            OnAbort(this);
    });
}
