// The protocol routing table: for a protocol of the transfer format and a computer type, whether computers
// of that type receive the protocol and with which parameter. TStdRkrTabelle builds it once, in its
// constructor, from the protocol records (kind "PROT") of the computer objects (Trobjfile) and the protocol
// relations (kind "AUSPROT") of the communication relations (Trkomfile); afterwards it answers from memory
// and does not follow later changes of the two files.
//
// Table classes are kept in a registry by class name (compared without regard to case), each with the
// factory that stands for its virtual constructor. The dictionary's start enters TStdRkrTabelle, its end
// removes it again.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// A set of computer-type letters "A" to "Z".
class TRechnertypen
{
public:
    TRechnertypen() = default;
    // The letters of `letters`; any character other than "A" to "Z" is a programming error (Exception).
    explicit TRechnertypen(QStringView letters);

    bool contains(QChar letter) const;

private:
    std::uint32_t m_letters = 0; // bit i: letter "A" + i
};

// What the table knows of a protocol.
struct TProtInfo
{
    QString Parm;                // the protocol record's parameter
    std::int32_t ProtLaenge = 0; // its length
    bool ProtVarLaenge = false;  // the length is variable ("V")
};

class TRkrTabelle;

// Called once per protocol by Enum: the identifier, its information, the table, and Weiter, true on entry;
// the walk ends after a call that sets Weiter to false.
using TRkrEnumProc =
    std::function<void(const QString &Kennung, const TProtInfo &Info, TRkrTabelle &Tabelle, bool &Weiter)>;

// The abstract routing table. Identifiers and computer-type letters are compared without regard to case.
class TRkrTabelle
{
public:
    virtual ~TRkrTabelle() = default;
    TRkrTabelle(const TRkrTabelle &) = delete;
    TRkrTabelle &operator=(const TRkrTabelle &) = delete;

    // Whether a protocol with this identifier was read.
    virtual bool GetExists(const QString &Kennung) = 0;
    // The protocol's information; an unknown identifier raises and leaves Info as it was.
    virtual void GetInfo(const QString &Kennung, TProtInfo &Info) = 0;
    // Whether computers of the type receive the protocol.
    virtual bool GetEmpfang(const QString &Kennung, QChar Rechnertyp) = 0;
    // The receiver parameter of the protocol for the type; a pair without one raises and leaves Parm as it was.
    virtual void GetEmpfangParm(const QString &Kennung, QChar Rechnertyp, QString &Parm) = 0;
    // Calls Callback once per protocol, in no defined order, until every protocol was visited or the callback
    // asked to stop; an exception of the callback ends the walk and passes on.
    virtual void Enum(const TRkrEnumProc &Callback) = 0;

protected:
    TRkrTabelle() = default;
};

// A table under text keys compared without regard to case, with unique keys; it owns its entries.
template <class T> class RkrHashTable
{
public:
    // Enters the value under the key; a key already there in any case raises (Exception) and names both.
    void insert(const QString &key, T value);
    // The value under the key, nullptr when there is none.
    const T *find(const QString &key) const;
    // The value under the key; a missing key raises (Exception).
    const T &get(const QString &key) const;
    // Calls visit(key as entered, value) per entry until it returns false.
    void walk(const std::function<bool(const QString &, const T &)> &visit) const;

private:
    struct Entry
    {
        QString key; // as entered
        T value;
    };
    std::map<QString, Entry> m_entries; // case-folded key -> entry
};

// The routing table built from the two files of the data group "STAHILF".
class TStdRkrTabelle : public TRkrTabelle
{
public:
    // Reads the files (a missing file is created and reads as empty) and loads the relations of the letters
    // in the set. Raises on failure, with both files closed; there is no partly built table. Two protocol
    // identifiers that differ only in case are such a failure.
    explicit TStdRkrTabelle(const TRechnertypen &Rechnertypen);
    ~TStdRkrTabelle() override;

    bool GetExists(const QString &Kennung) override;
    void GetInfo(const QString &Kennung, TProtInfo &Info) override;
    bool GetEmpfang(const QString &Kennung, QChar Rechnertyp) override;
    void GetEmpfangParm(const QString &Kennung, QChar Rechnertyp, QString &Parm) override;
    void Enum(const TRkrEnumProc &Callback) override;

private:
    void load(const TRechnertypen &rechnertypen);

    RkrHashTable<TProtInfo> m_protokolle; // identifier -> protocol
    RkrHashTable<QString> m_empfaenger;   // identifier, "#" and letter -> receiver parameter
};

// A table class: its name and its virtual constructor.
struct TRkrTabelleClass
{
    QString Name;
    std::function<std::unique_ptr<TRkrTabelle>(const TRechnertypen &)> Create;
};

// Enters the class; a name already present stays as it is.
void RegisterRkrClass(const TRkrTabelleClass &klasse);
// Removes the class of that name; an absent one changes nothing.
void UnregisterRkrClass(const QString &name);
// The registered class of that name, nullptr when there is none.
const TRkrTabelleClass *FindRkrClass(const QString &name);

// The module's start and end, run by the dictionary's: TStdRkrTabelle enters and leaves the registry.
void startRoutingTables();
void endRoutingTables();
// Empties the class registry (process-wide state), for tests that must not see what an earlier one left.
void resetRkrClasses();
