// The current user's registry, kept in INI files below ${XDG_CONFIG_HOME:-~/.config} through QSettings.
// A key path "Software\<organisation>\<application>\<group>..." is the file <organisation>/<application>.ini
// with the group path inside it ("Software\QOR\TEMLOR\Colors" -> QOR/TEMLOR.ini, group "Colors").
//
// Values keep their kind: a number (REG_DWORD) is stored as "dword:xxxxxxxx" (eight hex digits, as in
// exported registry files), a string as plain text. Reading a number from a string value, or a string from a
// number value, finds nothing, so the caller keeps its default.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace win {

enum class RegistryKind { Missing, String, Dword };

class Registry
{
public:
    // `keyPath` below HKEY_CURRENT_USER, e.g. "Software\QOR\TEMLOR\Colors".
    explicit Registry(const QString &keyPath);

    bool isValidPath() const { return m_valid; }
    bool keyExists() const;
    RegistryKind kind(const QString &name) const;
    std::optional<QString> readString(const QString &name) const;
    std::optional<std::uint32_t> readDword(const QString &name) const;
    QStringList valueNames() const;

    void writeString(const QString &name, const QString &value);
    void writeDword(const QString &name, std::uint32_t value);
    void deleteValue(const QString &name);

private:
    std::optional<QString> raw(const QString &name) const;

    bool m_valid = false;
    QString m_organisation;
    QString m_application;
    QString m_group;
};

} // namespace win
