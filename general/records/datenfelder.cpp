// The field list and the key list of a record set.
#include "general/records/datenfelder.h"

#include "general/records/datamenge.h"
#include "general/records/datenfeld.h"
#include "general/records/datenfeld_p.h"

#include <algorithm>
#include <stdexcept>

static QString nameKey(const QString &name)
{
    return name.toUpper();
}

TDatenFelder::TDatenFelder(TDataMenge *owner) : m_owner(owner)
{
    m_list.reserve(20);
}

TDatenFelder::~TDatenFelder()
{
    withContextNoRaise("TDatenFelder.Destroy", [&] { Clear(); });
}

int TDatenFelder::Add(TDatenFeld *field)
{
    return withContext("TDatenFelder.Add", [&] {
        const int index = int(m_list.size());
        m_list.push_back(field);
        if (field->DataMenge == m_owner)
            field->m_inFieldList = true;
        const QString path = field->GetNamePath();
        const QString key = nameKey(path);
        if (m_names.contains(key)) {
            GlobalInfo->CheckRaiseParams(QStringLiteral("TDatenFelder.Add"), {m_owner->ClassName(), path}, nullptr,
                                         nullptr, 1002, DtaClass);
        }
        m_names.insert(key, index);
        return index;
    });
}

void TDatenFelder::Clear()
{
    withContext("TDatenFelder.Clear", [&] {
        std::vector<TDatenFeld *> fields;
        fields.swap(m_list);
        m_names.clear();
        for (TDatenFeld *field : fields) {
            if (field->DataMenge != m_owner)
                continue;
            field->m_inFieldList = false;
            delete field;
        }
    });
}

bool TDatenFelder::ExistsFeldName(const QString &name, TDatenFeld *&field) const
{
    return withContext("TDatenFelder.ExistsFeldName", [&] {
        field = nullptr;
        const auto it = m_names.constFind(nameKey(name));
        if (it == m_names.cend())
            return false;
        field = m_list.at(std::size_t(*it));
        return true;
    });
}

TDatenFeld *TDatenFelder::GetItem(int index) const
{
    return withContext("TDatenFelder.GetItem", [&] {
        if (index < 0 || std::size_t(index) >= m_list.size())
            throw std::out_of_range("Listenindex außerhalb des gültigen Bereichs (" + std::to_string(index) + ")");
        return m_list[std::size_t(index)];
    });
}

TDatenFeld *TDatenFelder::GetItemByName(const QString &name) const
{
    return withContext("TDatenFelder.GetItemByName", [&] {
        TDatenFeld *field = nullptr;
        if (!ExistsFeldName(name, field)) {
            GlobalInfo->CheckRaiseParams(QStringLiteral("TDatenFelder.GetItemByName"), {name}, nullptr, nullptr, 1001,
                                         DtaClass);
        }
        return field;
    });
}

int TDatenFelder::IndexOf(const TDatenFeld *field) const
{
    return withContext("TDatenFelder.IndexOf", [&] { return m_names.value(nameKey(field->GetNamePath()), -1); });
}

void TDatenFelder::remove(TDatenFeld *field)
{
    const auto it = std::find(m_list.begin(), m_list.end(), field);
    if (it == m_list.end())
        return;
    m_list.erase(it);
    field->m_inFieldList = false;
    rebuildNames();
}

void TDatenFelder::rebuildNames()
{
    // The first field of a name owns its entry, as when the fields were added one by one.
    m_names.clear();
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        const QString key = nameKey(m_list[i]->GetNamePath());
        if (!m_names.contains(key))
            m_names.insert(key, int(i));
    }
}

TKeyFelder::TKeyFelder(TDataMenge *owner) : m_owner(owner) {}

void TKeyFelder::Add(TDatenFeld *field)
{
    withContext("TKeyFelder.Add", [&] {
        for (int keyNr = 0; keyNr < 32; ++keyNr) {
            if (!(field->KeyNummern & (TKeyNummern(1) << keyNr)))
                continue;
            const int segment = field->GetKeySeg(keyNr);
            if (segment < 0)
                throw std::out_of_range("Segmentposition fehlt");
            if (m_keys.size() <= std::size_t(keyNr))
                m_keys.resize(std::size_t(keyNr) + 1);
            auto &key = m_keys[std::size_t(keyNr)];
            if (!key)
                key = std::make_unique<std::vector<TDatenFeld *>>();
            if (key->size() <= std::size_t(segment))
                key->resize(std::size_t(segment) + 1, nullptr);
            (*key)[std::size_t(segment)] = field;
        }
    });
}

TDatenFeld *TKeyFelder::GetItem(int keyNr, int segment) const
{
    return withContext("TKeyFelder.GetItem", [&] {
        if (keyNr < 0 || std::size_t(keyNr) >= m_keys.size() || !m_keys[std::size_t(keyNr)])
            throw std::out_of_range("Listenindex außerhalb des gültigen Bereichs (" + std::to_string(keyNr) + ")");
        const auto &key = *m_keys[std::size_t(keyNr)];
        if (segment < 0 || std::size_t(segment) >= key.size())
            throw std::out_of_range("Listenindex außerhalb des gültigen Bereichs (" + std::to_string(segment) + ")");
        return key[std::size_t(segment)];
    });
}

int TKeyFelder::GetSegmentCount(int keyNr) const
{
    return withContext("TKeyFelder.GetSegmentCount", [&] {
        if (keyNr < 0 || std::size_t(keyNr) >= m_keys.size() || !m_keys[std::size_t(keyNr)])
            return 0;
        return int(m_keys[std::size_t(keyNr)]->size());
    });
}

void TKeyFelder::remove(TDatenFeld *field)
{
    for (auto &key : m_keys) {
        if (!key)
            continue;
        for (TDatenFeld *&entry : *key) {
            if (entry == field)
                entry = nullptr;
        }
    }
}
