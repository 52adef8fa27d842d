#include "platform/win/registry.h"

#include <QSettings>

namespace win {

static const QLatin1String DwordPrefix("dword:");

Registry::Registry(const QString &keyPath)
{
    QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.size() < 3 || parts[0].compare(QLatin1String("Software"), Qt::CaseInsensitive) != 0)
        return;
    m_valid = true;
    m_organisation = parts[1];
    m_application = parts[2];
    m_group = parts.mid(3).join(QLatin1Char('/'));
}

static QString valueKey(const QString &group, const QString &name)
{
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

std::optional<QString> Registry::raw(const QString &name) const
{
    if (!m_valid)
        return std::nullopt;
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organisation, m_application);
    const QVariant v = settings.value(valueKey(m_group, name));
    if (!v.isValid())
        return std::nullopt;
    // QSettings splits unquoted values at commas into a list; a registry value is always one text.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

bool Registry::keyExists() const
{
    if (!m_valid)
        return false;
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organisation, m_application);
    if (!m_group.isEmpty())
        settings.beginGroup(m_group);
    return !settings.allKeys().isEmpty();
}

RegistryKind Registry::kind(const QString &name) const
{
    const std::optional<QString> v = raw(name);
    if (!v)
        return RegistryKind::Missing;
    return v->startsWith(DwordPrefix) ? RegistryKind::Dword : RegistryKind::String;
}

std::optional<QString> Registry::readString(const QString &name) const
{
    const std::optional<QString> v = raw(name);
    if (!v || v->startsWith(DwordPrefix))
        return std::nullopt;
    return v;
}

std::optional<std::uint32_t> Registry::readDword(const QString &name) const
{
    const std::optional<QString> v = raw(name);
    if (!v || !v->startsWith(DwordPrefix))
        return std::nullopt;
    bool ok = false;
    const qulonglong n = v->mid(DwordPrefix.size()).toULongLong(&ok, 16);
    if (!ok || n > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<std::uint32_t>(n);
}

QStringList Registry::valueNames() const
{
    if (!m_valid)
        return {};
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organisation, m_application);
    if (!m_group.isEmpty())
        settings.beginGroup(m_group);
    return settings.childKeys();
}

void Registry::writeString(const QString &name, const QString &value)
{
    if (!m_valid)
        return;
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organisation, m_application);
    settings.setValue(valueKey(m_group, name), value);
}

void Registry::writeDword(const QString &name, std::uint32_t value)
{
    if (!m_valid)
        return;
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organisation, m_application);
    settings.setValue(valueKey(m_group, name), DwordPrefix + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')));
}

void Registry::deleteValue(const QString &name)
{
    if (!m_valid)
        return;
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organisation, m_application);
    settings.remove(valueKey(m_group, name));
}

} // namespace win
