// Access to the settings file ("TEMLOR", default "c:\temlor.ini"): a shared open instance with a cache of
// the strings read, the start-up settings of section "SYSTEM", the directory of each data group (with
// directory profiles and links to other settings files), and two screen helpers every input screen uses.
//
// Every path here is in Windows form; it becomes a Linux path only in platform/win.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// A settings file addressed by its Windows-form path. Writes go to disk at once; a write that the file refuses
// leaves it as it was and raises message 105 of group "QORALLG" with the file as file text and why as its
// parameter.
class IniFile
{
public:
    explicit IniFile(const QString &path) : m_path(path) {}
    const QString &path() const { return m_path; }
    bool exists() const;
    // Why a file that is there cannot be read, a sentence that names it; empty when it can be read or is not
    // there. Reads of such a file give their defaults, and writes to it are refused.
    QString readError() const;
    QString readString(const QString &section, const QString &key, const QString &def) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    // "name=value" lines of a section, in file order.
    QStringList readSectionValues(const QString &section) const;
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    // Puts pending changes on disk (nothing is pending: every write is already there).
    void updateFile() {}

private:
    QString m_path;
};

// The settings path: "TEMLOR" when set and not empty, else StdIniPfad.
constexpr const char16_t *StdIniPfad = u"c:\\temlor.ini";
QString settingsPath();

// The shared holder: the first acquisition opens the settings file and creates the cache; the last release
// frees both. Every release puts pending changes on disk.
IniFile *GetStdZUBIni();
void ReleaseStdZUBIni();

// A string of the settings file (or of `otherPath` when given), cached under the file, the upper-cased
// section and the key: a later read of the same value returns the first result whatever its default.
QString StdIniReadString(const QString &section, const QString &key, const QString &def,
                         const QString &otherPath = QString());
int StdIniReadInteger(const QString &section, const QString &key, int def);
// Raises a refused write as IniFile does.
void StdIniWriteInteger(const QString &section, const QString &key, int value);

// Directories of the data groups.
QString GetDatenPfad(const QString &group, const QString &fileName);
QString GetLinkedDatenPfad(const QString &linkedName, const QString &group, const QString &fileName);
QString GetCurrentProfile();
void GetProfiles(QStringList &list, bool nurFertige);
bool ProfilFertig(const QString &profile);
QString PfadVerbinden(const QString &first, const QString &second);

// True when "PROXY" of section "SYSTEM" begins with "J" (either case).
extern bool ProxyAktiv;

// The start check of a program that must not run on defaults in place of its settings: when the settings
// file is there but cannot be read, message 106 of group "QORALLG" is shown with the file as file text and
// why as its parameter, and the result is false.
bool settingsFileReadable();

// Start: computes the settings path, acquires the holder for the whole run, notes a missing settings file
// in the start slot of the message service, and applies "PROXY" and the separators of section "SYSTEM".
void SystemParameterLesen();
// End: releases the holder and frees what is left of it.
void stopSettings();

// Moves the focus to `control`, first raising the tab page that holds it. Programming errors are shown in
// plain boxes ("Programmierfehler: ..."); never raises.
bool Ggf_SetActiveControl(QWidget *control);
// Places `form` centred over `reference`, kept on the screen when asked.
void FormNebenRect(QWidget *form, QWidget *reference, bool keepOnScreen);
