// The platform's abstract string list: texts by index, each with an associated object that the list never
// frees, and an update bracket. A descendant supplies the storage (Count, Strings, Insert, Delete, Clear and,
// when it keeps objects, Objects); everything else is built on those and may be replaced.
//
//     list.BeginUpdate();          // SetUpdateState(true) on the first BeginUpdate
//     list.setStrings(2, "x");
//     list.EndUpdate();            // SetUpdateState(false) when the last EndUpdate closes the bracket
#pragma once

#include <QString>

class QObject;

namespace vcl {

class StringList
{
public:
    StringList() = default;
    StringList(const StringList &) = delete;
    StringList &operator=(const StringList &) = delete;
    virtual ~StringList() = default;

    virtual int Count() const = 0;
    virtual QString Strings(int index) const = 0;
    // Replaces the text; the object stays. The default deletes the entry and inserts the new text with the
    // old object.
    virtual void setStrings(int index, const QString &text);
    // Lists that keep no objects answer null and ignore writes.
    virtual QObject *Objects(int index) const;
    virtual void setObjects(int index, QObject *object);

    virtual void Insert(int index, const QString &text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    // The text after the last entry; answers its index.
    virtual int Add(const QString &text);
    void InsertObject(int index, const QString &text, QObject *object);
    // Swaps two entries (texts and objects).
    virtual void Exchange(int index1, int index2);
    // Takes the entry out and inserts it again at `newIndex`.
    virtual void Move(int curIndex, int newIndex);
    // Clears the list and copies every text and object of `source`.
    virtual void Assign(const StringList &source);

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }

protected:
    // Called when the outermost update bracket opens (true) and closes (false).
    virtual void SetUpdateState(bool updating) {}

private:
    int m_updateCount = 0;
};

} // namespace vcl
