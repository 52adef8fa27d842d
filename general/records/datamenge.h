// TDataMenge: the abstract record set. It owns the typed fields of one record in a field list, groups them
// into keys, opens and closes by a use count, and keeps a first-error-wins error state that it hands to the
// message service on request. It stores nothing itself: every operation that touches data is virtual and
// the base reports a programmer error ("DTACLASS" 1000) for it. Receive record sets, Btrieve files and
// received messages derive from it.
//
// Error state: ErrorSet stores an error only while error number and status are both 0, so the first error
// of a series survives until ErrorClear (open, close and Restore clear it). Data errors never raise here.
//
// Construction and destruction in two steps. C++ constructors and destructors never reach the overrides
// of the class being built or torn down, so:
//  - Work of construction that must call overridden operations (a Btrieve file creating its fields,
//    binding them and describing its file) goes into an override of constructionStep(). The most derived
//    class (every record definition, table-driven or written out) calls runConstructionStep() as the last
//    statement of its constructor, after its own members exist; the step then runs once, with every
//    override in place. A class that may itself be derived from does not call it.
//  - The destructor of TDataMenge force-closes with closef(), which here reaches only the base's empty
//    DoClose. A class whose DoClose does work calls closef() in its own destructor.
//
// Lifetime follows the owner (QObject parent), as for every component.
#pragma once

#include "general/foundation/format.h"
#include "general/foundation/qorinfo.h"
#include "general/records/datenfeld.h"
#include "general/records/datenfelder.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TDataMenge : public QObject
{
public:
    explicit TDataMenge(QObject *owner = nullptr);
    ~TDataMenge() override;

    // The class name as messages show it.
    virtual QString ClassName() const { return QStringLiteral("TDataMenge"); }

    // Positions: a 32-bit value whose meaning belongs to the derived class; 0 is no position.
    virtual std::int32_t GetPosition();
    virtual void SetPosition(std::int32_t position);
    virtual void DoClose() {}
    virtual void DoOpen(std::int16_t mode) {}
    // The base has no keys: the key number becomes -1 whatever is passed.
    virtual void SetKeyNr(std::int16_t keyNr);
    virtual void Abort() { AbortFlag = true; }
    virtual void FilterClear();
    virtual void DatenFelderClear();
    virtual void KeyFelderClear();
    virtual void Restore();
    virtual void WerteNachLetzteWerte();
    virtual void WerteNachKeyWerte();
    virtual bool FilterAktiv();
    // Validates every field in list order, stopping at the first that fails.
    virtual bool DatenFelderValidate(std::uint8_t mode);
    // open raises the use count (DoOpen on the first); close lowers it (DoClose on the last) and does
    // nothing on a closed record set, so an unmatched close never makes a later open skip DoOpen;
    // closef closes at once. Each starts with ErrorClear.
    virtual void open(std::int16_t mode);
    virtual void close();
    virtual void closef();
    virtual bool KeyFrei(std::int16_t keyNr) { return true; }
    virtual bool get_again();
    virtual bool get_first();
    virtual bool get_last();
    virtual bool get_next();
    virtual bool get_previous();
    virtual bool get_equal();
    virtual void Insert();
    virtual void Update();
    virtual void Delete();
    // The kind is one of postingkind (qortyco.h); a longer kind counts by its first two characters.
    virtual bool BuchenTesten(const QString &kind);
    virtual bool BuchenTestenOhneRI(const QString &kind);
    virtual void Buchen(const QString &kind, const void *record);
    virtual void Buchen(const QString &kind, const void *record, int length);
    virtual bool UpdateTestDialog(QObject *anchor) { return true; }
    virtual bool InsertTestDialog(QObject *anchor) { return true; }
    virtual bool DeleteTestDialog(QObject *anchor) { return true; }
    virtual void PositionFreigeben(std::int32_t position) {}
    virtual std::int32_t PositionKopieren(std::int32_t position) { return position; }
    virtual bool PositionGleich(std::int32_t a, std::int32_t b) { return a == b; }

    // Error state.
    void ErrorClear();
    // Stores the error only while error number and status are both 0 (first error wins). Status and
    // sub-status are 16-bit: a value beyond that range is stored as the nearest 16-bit value, so a
    // recorded status never turns into 0.
    void ErrorSet(std::int32_t number, std::int32_t status, std::int32_t subStatus, const FormatArgs &params);
    // Hands the error state to GlobalInfo: AddContext with number, group, file, status and sub-status, then
    // the parameters.
    void ErrorNachInfo(const QString &context);
    // ErrorNachInfo, then raises EQORException when the service holds a message.
    void ErrorRaise(const QString &context);
    bool IsOk() const { return Status == 0; }
    QString GetErrorGruppe() const;
    QString GetErrorDatei() const;
    bool errorStateEmpty() const { return ErrorNummer == 0 && Status == 0; }

    // Whether the fields' values lie inside their filters; along key `keyNr` (when >= 0) a failure in the
    // first segment that is not a single-value match tells the side (fvSmaller, fvGreater).
    TFilterValidateResult FilterValidate(std::int16_t keyNr);
    // Fires OnAbort with this record set as sender when one is set.
    void Aborted();

    TDatenFelder *Felder() const { return m_felder.get(); }
    TKeyFelder *KeyFelder() const { return m_keyFelder.get(); }
    int OpenCount() const { return m_openCount; }

    // Attributes.
    std::function<void(TDataMenge *sender)> OnAbort;
    TDataMenge *Parent = nullptr; // enclosing record set for name paths; not owned
    bool AbortFlag = false;       // a running scan is to stop
    std::int32_t ErrorNummer = 0; // message number of the first error, 0 = none
    QString ErrorGruppe;          // message group of the error state
    QString ErrorDatei;           // file text of the error state
    std::int16_t Status = 0;      // status of the last operation, 0 = success
    std::int16_t SubStatus = 0;
    TVariableArray Params;      // format parameters of the error state
    bool SatzVorhanden = false; // the last read found a record
    QString Caption;            // user-visible name ("Land")
    QString Name;               // internal name ("Ldfile"), used in the name paths of fields
    std::int16_t KeyNr = -1;    // current key; -1 = none

protected:
    // Runs constructionStep() once; later calls do nothing.
    void runConstructionStep();
    // The construction work that needs the finished object's overrides; the base has none.
    virtual void constructionStep() {}
    // Raises "DTACLASS" 1000 with the operation's quoted name, context "TDataMenge.<context>".
    [[noreturn]] void notImplemented(const char *context, const char *operation) const;

private:
    std::unique_ptr<TDatenFelder> m_felder;
    std::unique_ptr<TKeyFelder> m_keyFelder;
    std::int32_t m_openCount = 0;
    bool m_constructed = false;

    friend class TDatenFeld;
};
