#include "platform/vcl/stringlist.h"

namespace vcl {

namespace {

// Closes the update bracket also when the body fails.
class UpdateBracket
{
public:
    explicit UpdateBracket(StringList &list) : m_list(list) { m_list.BeginUpdate(); }
    ~UpdateBracket() { m_list.EndUpdate(); }
    UpdateBracket(const UpdateBracket &) = delete;
    UpdateBracket &operator=(const UpdateBracket &) = delete;

private:
    StringList &m_list;
};

} // namespace

void StringList::setStrings(int index, const QString &text)
{
    QObject *object = Objects(index);
    Delete(index);
    InsertObject(index, text, object);
}

QObject *StringList::Objects(int) const
{
    return nullptr;
}

void StringList::setObjects(int, QObject *) {}

int StringList::Add(const QString &text)
{
    const int index = Count();
    Insert(index, text);
    return index;
}

void StringList::InsertObject(int index, const QString &text, QObject *object)
{
    Insert(index, text);
    setObjects(index, object);
}

void StringList::Exchange(int index1, int index2)
{
    UpdateBracket bracket(*this);
    const QString text = Strings(index1);
    QObject *object = Objects(index1);
    setStrings(index1, Strings(index2));
    setObjects(index1, Objects(index2));
    setStrings(index2, text);
    setObjects(index2, object);
}

void StringList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    UpdateBracket bracket(*this);
    const QString text = Strings(curIndex);
    QObject *object = Objects(curIndex);
    Delete(curIndex);
    InsertObject(newIndex, text, object);
}

void StringList::Assign(const StringList &source)
{
    if (&source == this)
        return;
    UpdateBracket bracket(*this);
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        InsertObject(Count(), source.Strings(i), source.Objects(i));
}

void StringList::BeginUpdate()
{
    if (m_updateCount++ == 0)
        SetUpdateState(true);
}

void StringList::EndUpdate()
{
    if (m_updateCount > 0 && --m_updateCount == 0)
        SetUpdateState(false);
}

} // namespace vcl
