// The two lists of a record set's typed fields: TDatenFelder, every field in the order of creation with a
// lookup by name (without regard to case), and TKeyFelder, the keys of the record as lists of segment
// fields. Fields enter both lists by themselves when they are created with the record set as owner.
#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class TDataMenge;
class TDatenFeld;

class TDatenFelder
{
public:
    explicit TDatenFelder(TDataMenge *owner);
    // Clear: frees the fields owned by the record set.
    ~TDatenFelder();
    TDatenFelder(const TDatenFelder &) = delete;
    TDatenFelder &operator=(const TDatenFelder &) = delete;

    // Appends the field; its name path becomes the key of the name table. A name already in the table
    // raises "DTACLASS" 1002 (owner's class name, name path); the field then stays in the list without a
    // table entry. Returns the field's index.
    int Add(TDatenFeld *field);
    // Frees every field whose owner is this list's record set; fields of other record sets are only removed.
    void Clear();
    bool ExistsFeldName(const QString &name, TDatenFeld *&field) const;
    int GetCount() const { return int(m_list.size()); }
    // An index outside the list raises EQORException.
    TDatenFeld *GetItem(int index) const;
    // An unknown name raises "DTACLASS" 1001 with the name.
    TDatenFeld *GetItemByName(const QString &name) const;
    // The index found under the field's own name path, -1 when absent.
    int IndexOf(const TDatenFeld *field) const;

    // Takes a field out of the list without freeing it (a field destroyed outside Clear).
    void remove(TDatenFeld *field);

private:
    void rebuildNames();

    TDataMenge *m_owner;
    std::vector<TDatenFeld *> m_list;
    QHash<QString, int> m_names; // upper-cased name path -> index
};

class TKeyFelder
{
public:
    explicit TKeyFelder(TDataMenge *owner);
    TKeyFelder(const TKeyFelder &) = delete;
    TKeyFelder &operator=(const TKeyFelder &) = delete;

    // Puts the field at its segment position in every key of its key set, growing the lists as needed.
    void Add(TDatenFeld *field);
    // Number of key entries: the highest key number used + 1.
    int GetCount() const { return int(m_keys.size()); }
    // The segment field; positions outside the lists raise EQORException. A gap (a segment position that no
    // field took) answers nullptr.
    TDatenFeld *GetItem(int keyNr, int segment) const;
    // Length of the key's segment list, 0 for a key without one.
    int GetSegmentCount(int keyNr) const;

    // Takes a field out of every key (a field destroyed outside its record set's Clear).
    void remove(TDatenFeld *field);

private:
    TDataMenge *m_owner;
    std::vector<std::unique_ptr<std::vector<TDatenFeld *>>> m_keys;
};
