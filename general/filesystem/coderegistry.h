// The registry behind the factories of file systems and of transfer media: registrations by code (compared
// without regard to case, a second registration of a code ignored), each with its class, caption and
// parameter, and the instances, each created on first use with its registered parameter and owned here.
#pragma once

#include <QStringList>

#include <memory>
#include <vector>

template <class Base> class CodeRegistry
{
public:
    // Makes an instance from the registered parameter.
    using Class = std::unique_ptr<Base> (*)(const QString &parameter);

    // False (and nothing registered) when the code is registered already.
    bool add(const QString &code, const QString &caption, const QString &parameter, Class makeInstance)
    {
        Q_ASSERT_X(!code.contains(QLatin1Char('=')), "CodeRegistry", "a code must not contain '='");
        if (indexOf(code) >= 0)
            return false;
        m_entries.append(code + QLatin1Char('=') + parameter);
        m_classes.push_back(makeInstance);
        m_captions.append(caption);
        return true;
    }

    qsizetype indexOf(const QString &code) const
    {
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            const QString &entry = m_entries[i];
            if (QStringView(entry).left(entry.indexOf(QLatin1Char('='))).compare(code, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // The instance of the registration at `index`, created when missing. A constructor that raises leaves the
    // slot empty, so the next call tries again.
    Base *instance(qsizetype index)
    {
        if (m_instances.size() <= size_t(index))
            m_instances.resize(size_t(index) + 1);
        std::unique_ptr<Base> &slot = m_instances[size_t(index)];
        if (!slot) {
            const QString &entry = m_entries[index];
            slot = m_classes[size_t(index)](entry.mid(entry.indexOf(QLatin1Char('=')) + 1));
        }
        return slot.get();
    }

    QString code(qsizetype index) const
    {
        const QString entry = m_entries.value(index);
        return entry.left(entry.indexOf(QLatin1Char('=')));
    }

    // Frees the instances and forgets every registration.
    void clear()
    {
        m_instances.clear();
        m_entries.clear();
        m_classes.clear();
        m_captions.clear();
    }

    const QStringList &entries() const { return m_entries; } // "code=parameter"
    const QStringList &captions() const { return m_captions; }

private:
    QStringList m_entries;
    std::vector<Class> m_classes;
    QStringList m_captions;
    std::vector<std::unique_ptr<Base>> m_instances;
};
