// The settings file, its cache, the data directories and two screen helpers.
#include "general/foundation/qorallg.h"

#include "general/foundation/format.h"
#include "general/foundation/messagepresenter.h"
#include "general/foundation/qorinfo.h"
#include "platform/win/profile.h"
#include "platform/win/winpath.h"

#include <QHash>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <memory>

// Set by SystemParameterLesen: true when SYSTEM/PROXY (default "N") starts with J in either case.
bool ProxyAktiv = false;

namespace {

// The shared settings file and its read cache. useCount counts GetStdZUBIni calls not yet matched
// by ReleaseStdZUBIni. The file and the cache are made together on the first acquire and dropped
// together when the count returns to 0.
struct Holder
{
    int useCount = 0;
    std::unique_ptr<IniFile> ini;
    std::unique_ptr<QHash<QString, QString>> cache;
};

// A function-local static, built on first use.
Holder &holder()
{
    static Holder h;
    return h;
}

// The file is part of the key: two settings files with the same section and key keep their own values.
QString cacheKey(const QString &file, const QString &section, const QString &key)
{
    // Section and key are upper-cased, so cached lookups ignore their case.
    return file.toUpper() + u'\n' + section.toUpper() + key;
}

void programmingError(const QString &text)
{
    // The message has an empty title.
    messagePresenter().showPlainMessage(QString(), text);
}

// A refused write: the reason, a whole sentence that names the file, is the message's one parameter. Without
// the message service (before start-up, after the end) the reason travels alone.
void raiseRefused(const char *context, const QString &path, const win::ProfileWrite &written)
{
    // A successful write returns here without any message.
    if (written)
        return;
    if (!GlobalInfo)
        throw Exception(written.error);
    GlobalInfo->CheckRaiseParams(QString::fromUtf8(context), {written.error}, nullptr, nullptr, 105,
                                 QStringLiteral("QORALLG"), path);
}

} // namespace

bool IniFile::exists() const
{
    return win::fileExists(m_path);
}

QString IniFile::readError() const
{
    return win::profileReadError(m_path);
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    return win::readProfileString(m_path, section, key, def);
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    return win::readProfileInt(m_path, section, key, def);
}

QStringList IniFile::readSectionValues(const QString &section) const
{
    QStringList lines;
    // Each pair becomes "key=value", the form GetProfiles splits at the first '='.
    for (const auto &[key, value] : win::readProfileSection(m_path, section))
        lines.append(key + u'=' + value);
    return lines;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    raiseRefused("IniFile.writeString", m_path, win::writeProfileString(m_path, section, key, value));
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    raiseRefused("IniFile.writeInteger", m_path, win::writeProfileInt(m_path, section, key, value));
}

QString settingsPath()
{
    // The TEMLOR environment variable overrides StdIniPfad; either path is cut to 255 characters.
    const QString env = qEnvironmentVariable("TEMLOR");
    return (env.isEmpty() ? QString::fromUtf16(StdIniPfad) : env).left(255);
}

IniFile *GetStdZUBIni()
{
    Holder &h = holder();
    // Only the first acquire creates the file object and the cache; later calls get the same
    // object and only raise the count.
    if (h.useCount == 0 && !h.ini) {
        h.ini = std::make_unique<IniFile>(settingsPath());
        h.cache = std::make_unique<QHash<QString, QString>>();
    }
    ++h.useCount;
    return h.ini.get();
}

void ReleaseStdZUBIni()
{
    Holder &h = holder();
    // A release without a matching acquire is ignored, so the count never drops below 0.
    if (h.useCount <= 0)
        return;
    --h.useCount;
    // Every release writes the file back, not only the last one.
    if (h.ini)
        h.ini->updateFile();
    // At zero the cache goes with the file, so cached values never outlive the last holder.
    if (h.useCount == 0) {
        h.ini.reset();
        h.cache.reset();
    }
}

QString StdIniReadString(const QString &section, const QString &key, const QString &def, const QString &otherPath)
{
    Holder &h = holder();
    // An empty otherPath means the main settings file: the held file's path, or settingsPath()
    // when none is held.
    const QString file = otherPath.isEmpty() ? (h.ini ? h.ini->path() : settingsPath()) : otherPath;
    const QString k = cacheKey(file, section, key);
    // The cache exists only while someone holds the file; otherwise every call reads the file. The
    // first result for a key, default included, is what later calls get, whatever default they
    // pass.
    if (h.cache) {
        const auto it = h.cache->constFind(k);
        if (it != h.cache->constEnd())
            return it.value();
    }
    QString value;
    if (!otherPath.isEmpty()) {
        value = IniFile(otherPath).readString(section, key, def);
    } else {
        // Acquire and release in pairs: when nothing else holds the file, each read opens the file
        // and closes it again.
        value = GetStdZUBIni()->readString(section, key, def);
        ReleaseStdZUBIni();
    }
    if (h.cache)
        h.cache->insert(k, value);
    return value;
}

int StdIniReadInteger(const QString &section, const QString &key, int def)
{
    // Integers bypass the cache and always read the file.
    const int value = GetStdZUBIni()->readInteger(section, key, def);
    ReleaseStdZUBIni();
    return value;
}

void StdIniWriteInteger(const QString &section, const QString &key, int value)
{
    withContext("StdIniWriteInteger", [&] {
        IniFile *ini = GetStdZUBIni();
        // The guard releases the file even when writeInteger throws from raiseRefused.
        const auto release = qScopeGuard(ReleaseStdZUBIni);
        ini->writeInteger(section, key, value);
    });
}

// Examples: ("c:", "data") gives "c:\data"; ("c:\", "\data") gives "c:\data". With an empty second
// part, the added or existing trailing backslash is chopped: "c:\x\" gives "c:\x", and ("", "")
// gives "".
QString PfadVerbinden(const QString &first, const QString &second)
{
    QString result = first;
    if (!result.endsWith(u'\\'))
        result += u'\\';
    if (second.isEmpty()) {
        result.chop(1);
        return result;
    }
    result += second.startsWith(u'\\') ? second.mid(1) : second;
    return result;
}

QString GetDatenPfad(const QString &group, const QString &fileName)
{
    return GetLinkedDatenPfad(QString(), group, fileName);
}

QString GetLinkedDatenPfad(const QString &linkedName, const QString &group, const QString &fileName)
{
    // Without a group, the file name is returned unchanged.
    if (group.isEmpty())
        return fileName;
    QString section = QStringLiteral("dir");
    QString otherPath;
    // "P.prof" reads section "dir.prof" of the file listed under LINKS/P. A name without a dot is
    // a profile alone and uses the main file. ".prof" has an empty prefix and also stays in the
    // main file.
    if (!linkedName.isEmpty()) {
        // LinkNameTeilen: prefix before the first ".", profile after it.
        const int dot = linkedName.indexOf(u'.');
        const QString prefix = dot < 0 ? QString() : linkedName.left(dot);
        const QString profile = dot < 0 ? linkedName : linkedName.mid(dot + 1);
        section = QStringLiteral("dir.") + profile;
        if (!prefix.isEmpty())
            otherPath = StdIniReadString(QStringLiteral("LINKS"), prefix, QString());
    }
    if (!otherPath.isEmpty() && !win::fileExists(otherPath))
        return QStringLiteral("???");
    QString dir = StdIniReadString(section, group, u'\\' + group, otherPath);
    // A value without a drive letter ("X:") is relative to zubroot, whose default is "c:".
    // Example: an unset FERTIG gives "\FERTIG" and so "c:\FERTIG"; an empty file name then leaves
    // it at that.
    if (dir.size() < 2 || dir[1] != u':') {
        const QString root = StdIniReadString(section, QStringLiteral("zubroot"), QStringLiteral("c:"), otherPath);
        dir = PfadVerbinden(root, dir);
    }
    return PfadVerbinden(dir, fileName);
}

QString GetCurrentProfile()
{
    return StdIniReadString(QStringLiteral("CURRENTPROFILE"), QStringLiteral("CURRENT"), QString());
}

bool ProfilFertig(const QString &profile)
{
    // The profile is passed as the linked name, so "P.prof" looks in the linked file's dir.prof
    // section.
    return win::directoryExists(GetLinkedDatenPfad(profile, QStringLiteral("FERTIG"), QString()));
}

void GetProfiles(QStringList &list, bool nurFertige)
{
    // Reads through a fresh IniFile, bypassing the cache.
    list = IniFile(settingsPath()).readSectionValues(QStringLiteral("PROFILES"));
    if (!nurFertige)
        return;
    // Walking backwards keeps removeAt from shifting entries not yet visited.
    for (int i = list.size() - 1; i >= 0; --i) {
        const QString name = list[i].section(u'=', 0, 0);
        if (!ProfilFertig(name))
            list.removeAt(i);
    }
}

void SystemParameterLesen()
{
    const QString path = settingsPath();
    // This acquire has no release, which keeps the cache alive for all later reads.
    GetStdZUBIni(); // held until stopSettings()
    if (!win::fileExists(path))
        TQORInfo::SetStartMeldung(QStringLiteral("ParameterFuell"), 101, QStringLiteral("QORALLG"), path, 12);

    const QString system = QStringLiteral("SYSTEM");
    FormatSettings &fs = formatSettings();
    ProxyAktiv = StdIniReadString(system, QStringLiteral("PROXY"), QStringLiteral("N")).toUpper().startsWith(u'J');
    // An empty value keeps the current setting.
    const QString date = StdIniReadString(system, QStringLiteral("DateSeparator"), QString(fs.DateSeparator));
    if (!date.isEmpty())
        fs.DateSeparator = date[0];
    const QString shortDate = StdIniReadString(system, QStringLiteral("ShortDateFormat"), fs.ShortDateFormat);
    if (!shortDate.isEmpty())
        fs.ShortDateFormat = shortDate;
    const QString thousand =
        StdIniReadString(system, QStringLiteral("ThousandSeparator"), QString(fs.ThousandSeparator));
    if (!thousand.isEmpty())
        fs.ThousandSeparator = thousand[0];
    const QString decimal = StdIniReadString(system, QStringLiteral("DecimalSeparator"), QString(fs.DecimalSeparator));
    if (!decimal.isEmpty())
        fs.DecimalSeparator = decimal[0];
}

bool settingsFileReadable()
{
    const QString path = settingsPath();
    const QString error = IniFile(path).readError();
    if (error.isEmpty())
        return true;
    // The read error is shown as a message, and the caller gets false.
    GlobalInfo->ShowMeldung(0, {error}, nullptr, nullptr, 106, QStringLiteral("QORALLG"), path);
    return false;
}

void stopSettings()
{
    Holder &h = holder();
    // The release writes the file back; the holder is then cleared whatever count other users
    // still hold.
    ReleaseStdZUBIni();
    h.ini.reset();
    h.cache.reset();
    h.useCount = 0;
}

// ---------------------------------------------------------------------------------------------------------

namespace {

// Visible and enabled, as the control's own settings say, up to and including the form.
bool canFocusUpTo(QWidget *control, QWidget *form)
{
    // isHidden reports only a widget's own flag, so each ancestor is checked. A form that is not
    // an ancestor gives false.
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (w->isHidden() || !w->isEnabled())
            return false;
        if (w == form)
            return true;
    }
    return false;
}

void activateTabSheetOf(QWidget *control)
{
    // Finds the nearest ancestor, or the control itself, that is a page of a QTabWidget (a child
    // of its QStackedWidget) and makes that page current. Only that nearest tab widget is
    // switched.
    for (QWidget *w = control; w; w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!stack)
            continue;
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget())) {
            tabs->setCurrentWidget(w);
            return;
        }
    }
}

} // namespace

bool Ggf_SetActiveControl(QWidget *control)
{
    if (!control) {
        programmingError(QStringLiteral("Programmierfehler: Ggf_SetActiveControl mit nil Ctrl"));
        return false;
    }
    QWidget *form = control->window();
    // form == control means the control is itself a top-level window.
    if (!form || form == control) {
        programmingError(QStringLiteral("Programmierfehler: Ggf_SetActiveControl mit nil form"));
        return false;
    }
    if (!canFocusUpTo(control, form))
        return false;
    try {
        activateTabSheetOf(control);
        // Checked again after the tab page has been switched.
        if (control->isHidden() || !control->isEnabled())
            return false;
        control->setFocus(Qt::OtherFocusReason);
        return true;
    } catch (...) {
        programmingError(QStringLiteral("Programmierfehler: Ggf_SetActiveControl misslungen"));
    }
    return false;
}

// Centres the form over the reference's client area. Example: outer.x 100, border 4, client width
// 400, form width 300 gives left = 100 + 4 + 50 = 154. A form wider than the client sticks out by
// half the overflow on each side, but never left of 0.
void FormNebenRect(QWidget *form, QWidget *reference, bool keepOnScreen)
{
    if (!form || !reference)
        return;
    const QRect outer = reference->frameGeometry();
    const QRect inner = reference->geometry();
    const int f = inner.x() - outer.x();                  // border
    // The caption height is the client's top offset minus the border, never below 0.
    const int c = std::max(0, inner.y() - outer.y() - f); // caption
    const int w = form->frameGeometry().width();
    const int h = form->frameGeometry().height();
    const int clientW = reference->width();
    const int clientH = reference->height();
    int left;
    int top;
    if (clientW >= w)
        left = outer.x() + f + (clientW - w) / 2;
    else
        left = std::max(0, outer.x() + f - (w - clientW) / 2);
    if (clientH >= h)
        top = outer.y() + f + c + (clientH - h) / 2;
    else
        top = std::max(0, outer.y() + f - (h - clientH - c) / 2);
    if (keepOnScreen) {
        const QScreen *screen = reference->screen();
        // Without a screen, a 1024×768 screen is assumed.
        const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
        if (left + w + f > screenSize.width())
            left = screenSize.width() - w - f;
        if (left < 0)
            left = 0;
        if (top + h + c + f > screenSize.height())
            top = screenSize.height() - h - c - f;
        if (top < 0)
            top = 0;
    }
    form->move(left, top);
}
