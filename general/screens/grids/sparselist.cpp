#include "general/screens/grids/sparselist.h"

#include "general/foundation/format.h"
#include "general/screens/grids/componentstream.h"
#include "general/screens/grids/gridstyle.h"

#include <utility>

namespace {

constexpr int MaxSections = 4096;

ERangeError rangeError()
{
    return ERangeError(QStringLiteral("Fehler bei Bereichsprüfung"));
}

} // namespace

// --- TSparsePointerArray

TSparsePointerArray::TSparsePointerArray(SparseQuantum quantum)
    : m_sectionShift(quantum == SparseQuantum::Small ? 4 : 8), m_indexMask((1 << m_sectionShift) - 1),
      m_sectionSize(1 << m_sectionShift), m_maxIndex(MaxSections * m_sectionSize - 1)
{
}

TSparsePointerArray::~TSparsePointerArray() = default;

void **TSparsePointerArray::slot(int index) const
{
    const std::size_t section = std::size_t(index) >> m_sectionShift;
    if (section >= m_directory.size() || !m_directory[section])
        return nullptr;
    return &m_directory[section][index & m_indexMask];
}

void **TSparsePointerArray::makeSlot(int index)
{
    if (index < 0 || index > m_maxIndex)
        throw rangeError();
    const std::size_t section = std::size_t(index) >> m_sectionShift;
    if (section >= m_directory.size())
        m_directory.resize(section + 1);
    if (!m_directory[section])
        m_directory[section] = std::make_unique<void *[]>(std::size_t(m_sectionSize)); // zero-filled
    if (index > m_highBound)
        m_highBound = index;
    m_cachedIndex = -1;
    return &m_directory[section][index & m_indexMask];
}

void *TSparsePointerArray::Items(int index) const
{
    if (index < 0)
        throw rangeError();
    if (index == m_cachedIndex)
        return m_cachedItem;
    void **p = slot(index);
    m_cachedIndex = index;
    m_cachedItem = p ? *p : nullptr;
    return m_cachedItem;
}

void TSparsePointerArray::setItems(int index, void *item)
{
    if (index < 0)
        throw rangeError();
    if (!item && !slot(index))
        return;
    *makeSlot(index) = item;
    if (!item)
        ResetHighBound();
}

int TSparsePointerArray::ForAll(const SparseApply &apply) const
{
    for (std::size_t section = 0; section < m_directory.size(); ++section) {
        if (!m_directory[section])
            continue;
        for (int i = 0; i < m_sectionSize; ++i) {
            void *item = m_directory[section][i];
            if (!item)
                continue;
            if (const int result = apply(int(section << m_sectionShift) + i, item))
                return result;
        }
    }
    return 0;
}

void TSparsePointerArray::ResetHighBound()
{
    int index = m_highBound;
    while (index >= 0) {
        const std::size_t section = std::size_t(index) >> m_sectionShift;
        if (section >= m_directory.size() || !m_directory[section]) {
            index = int(section << m_sectionShift) - 1; // the whole section is empty
            continue;
        }
        if (m_directory[section][index & m_indexMask])
            break;
        --index;
    }
    m_highBound = index;
}

int TSparsePointerArray::AllocatedSections() const
{
    int count = 0;
    for (const auto &section : m_directory)
        count += section ? 1 : 0;
    return count;
}

// --- TSparseList

TSparseList::TSparseList(SparseQuantum quantum)
    : m_quantum(quantum), m_array(std::make_unique<TSparsePointerArray>(quantum))
{
}

void TSparseList::Clear()
{
    m_array = std::make_unique<TSparsePointerArray>(m_quantum);
    m_count = 0;
}

void TSparseList::Error(int index) const
{
    throw EListError(Format(QStringLiteral("Listenindex überschreitet das Maximum (%d)"), {index}));
}

void *TSparseList::Get(int index) const
{
    if (index < 0)
        Error(index);
    return m_array->Items(index);
}

void TSparseList::Put(int index, void *item)
{
    if (index < 0)
        Error(index);
    m_array->setItems(index, item);
    m_count = m_array->HighBound() + 1;
}

// The items of [from, Count()) one place up; the caller made sure the last one fits.
void TSparseList::shiftUp(int from)
{
    std::vector<std::pair<int, void *>> moved;
    m_array->ForAll([&](int index, void *item) {
        if (index >= from && index < m_count)
            moved.emplace_back(index, item);
        return 0;
    });
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        m_array->setItems(it->first, nullptr);
        m_array->setItems(it->first + 1, it->second);
    }
}

// The items of (from, Count()) one place down, over the slot at `from`.
void TSparseList::shiftDown(int from)
{
    std::vector<std::pair<int, void *>> moved;
    m_array->ForAll([&](int index, void *item) {
        if (index > from && index < m_count)
            moved.emplace_back(index, item);
        return 0;
    });
    m_array->setItems(from, nullptr);
    for (const auto &[index, item] : moved) {
        m_array->setItems(index, nullptr);
        m_array->setItems(index - 1, item);
    }
}

void TSparseList::Insert(int index, void *item)
{
    if (index < 0)
        Error(index);
    if (index > MaxIndex() || m_count > MaxIndex())
        throw rangeError();
    if (index >= m_count)
        m_count = index;
    else
        shiftUp(index);
    m_array->setItems(index, item);
    ++m_count;
}

void TSparseList::Delete(int index)
{
    if (index < 0 || index >= m_count)
        return;
    shiftDown(index);
    --m_count;
}

void TSparseList::Exchange(int index1, int index2)
{
    void *item1 = Get(index1);
    void *item2 = Get(index2);
    if (index1 > MaxIndex() || index2 > MaxIndex())
        throw rangeError();
    Put(index1, item2);
    Put(index2, item1);
}

void TSparseList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    void *item = Get(curIndex);
    if (newIndex < 0)
        Error(newIndex);
    if (newIndex > MaxIndex())
        throw rangeError(); // before Delete: a refused move loses no item
    Delete(curIndex);
    Insert(newIndex, item);
}

// --- TStringSparseList

TStrItem::TStrItem(const QString &itemText, QObject *itemObject) : object(itemObject), text(itemText) {}

TStrItem::~TStrItem() = default;

TStringSparseList::TStringSparseList(SparseQuantum quantum, TGridStyleFactory cellStyleClass)
    : m_list(std::make_unique<TSparseList>(quantum)), m_cellStyleClass(std::move(cellStyleClass))
{
}

TStringSparseList::~TStringSparseList()
{
    freeItems();
}

void TStringSparseList::freeItems()
{
    m_list->ForAll([](int, void *item) {
        delete static_cast<TStrItem *>(item);
        return 0;
    });
}

void TStringSparseList::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TStringSparseList::Error() const
{
    throw EStringSparseListError(QStringLiteral("PutObject auf undefiniertes Element"));
}

QString TStringSparseList::Strings(int index) const
{
    const TStrItem *it = item(index);
    return it ? it->text : QString();
}

QObject *TStringSparseList::Objects(int index) const
{
    const TStrItem *it = item(index);
    return it ? it->object : nullptr;
}

TGridStyle *TStringSparseList::CellStyle(int index) const
{
    const TStrItem *it = item(index);
    return it ? it->style.get() : nullptr;
}

void TStringSparseList::setStrings(int index, const QString &text)
{
    TStrItem *old = item(index);
    if (index > m_list->MaxIndex())
        throw rangeError();
    std::unique_ptr<TStrItem> replacement;
    if (!text.isEmpty() || (old && (old->object || old->style))) {
        replacement = std::make_unique<TStrItem>(text, old ? old->object : nullptr);
        if (old)
            replacement->style = std::move(old->style);
    }
    m_list->Put(index, replacement.release());
    delete old;
    Changed();
}

void TStringSparseList::setObjects(int index, QObject *object)
{
    if (TStrItem *it = item(index)) {
        it->object = object;
    } else if (object) {
        auto created = std::make_unique<TStrItem>(QString(), object);
        m_list->Put(index, created.get());
        created.release();
    }
    Changed();
}

void TStringSparseList::setCellStyle(int index, const TGridStyle *source)
{
    TStrItem *it = item(index);
    if (!source) {
        if (it && it->style) {
            it->style.reset();
            --m_styledItems;
        }
        Changed();
        return;
    }
    if (!it) {
        auto created = std::make_unique<TStrItem>(QString(), nullptr);
        m_list->Put(index, created.get());
        it = created.release();
    }
    if (!it->style) {
        it->style = m_cellStyleClass();
        ++m_styledItems;
    }
    it->style->Assign(*source);
    Changed();
}

void TStringSparseList::Insert(int index, const QString &text)
{
    auto created = std::make_unique<TStrItem>(text, nullptr);
    m_list->Insert(index, created.get());
    created.release();
    Changed();
}

void TStringSparseList::Delete(int index)
{
    TStrItem *it = item(index);
    if (index < m_list->Count()) {
        m_list->Delete(index);
        if (it && it->style)
            --m_styledItems;
        delete it;
    }
    Changed();
}

void TStringSparseList::Exchange(int index1, int index2)
{
    m_list->Exchange(index1, index2);
}

void TStringSparseList::Move(int curIndex, int newIndex)
{
    BeginUpdate();
    try {
        m_list->Move(curIndex, newIndex);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStringSparseList::Clear()
{
    freeItems();
    m_list->Clear();
    m_styledItems = 0;
    Changed();
}

void TStringSparseList::WriteList(ComponentWriter &writer) const
{
    std::vector<std::pair<int, const TStrItem *>> items;
    m_list->ForAll([&](int index, void *it) {
        items.emplace_back(index, static_cast<const TStrItem *>(it));
        return 0;
    });
    writer.WriteInteger(std::int32_t(items.size()));
    for (const auto &[index, it] : items) {
        writer.WriteInteger(index);
        writer.WriteString(it->text);
    }
}

void TStringSparseList::ReadList(ComponentReader &reader)
{
    // An entry takes at least two tagged values of five bytes each.
    const std::int32_t count = reader.ReadCount(10);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t index = reader.ReadInteger();
        const QString text = reader.ReadString();
        InsertObject(index, text, nullptr);
    }
}
