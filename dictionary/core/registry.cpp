// The dictionary's registrations of record classes and foreign keys.
#include "dictionary/core/registry.h"

#include "general/foundation/exception.h"
#include "general/records/btrfile.h"
#include "general/records/recvdatamenge.h"

#include <QStringList>

#include <algorithm>

namespace dictionary {

namespace {

std::vector<RegisteredFile> &files()
{
    static std::vector<RegisteredFile> list;
    return list;
}

// The text under which a link's child value is looked up in the parent; none for the child's own text.
std::function<QString(const QString &)> childText(const LinkDef &link)
{
    if (link.digits == 0)
        return {};
    return [digits = link.digits](const QString &text) {
        const bool number =
            !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        return number ? text.rightJustified(digits, u'0') : text;
    };
}

std::vector<RegisteredMessage> &messages()
{
    static std::vector<RegisteredMessage> list;
    return list;
}

// The entry of a class name (compared without regard to case) in a list of registered classes.
template <class Entry> const Entry *findNamed(const std::vector<Entry> &list, const QString &className)
{
    for (const Entry &e : list)
        if (e.klass.Name.compare(className, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

template <class Entry> void eraseNamed(std::vector<Entry> &list, const QString &className)
{
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [&](const Entry &e) { return e.klass.Name.compare(className, Qt::CaseInsensitive) == 0; }),
        list.end());
}

} // namespace

const std::vector<RegisteredFile> &registeredFiles()
{
    return files();
}

const RegisteredFile *findFile(const QString &className)
{
    return findNamed(files(), className);
}

void registerFile(const TBtrFileClass &klass, const Definition &def)
{
    if (findFile(klass.Name))
        return;
    for (const LinkDef &link : def.links)
        if (!findFile(QString::fromUtf8(link.parent)))
            throw Exception(QStringLiteral("%1 refers to %2, which is not registered")
                                .arg(klass.Name, QString::fromUtf8(link.parent)));
    files().push_back({klass, &def});
    RegisterBtrFileClass(QString::fromUtf8(def.codes), klass);
    for (const LinkDef &link : def.links) {
        QStringList children;
        for (const char *name : link.children)
            children << QString::fromUtf8(name);
        RegisterForeignKey(klass, children, findFile(QString::fromUtf8(link.parent))->klass,
                           std::uint8_t(link.parentKey - 1), childText(link));
    }
}

void unregisterFile(const TBtrFileClass &klass, const Definition &def)
{
    if (!def.links.empty())
        UnregisterForeignKeys(klass);
    UnregisterBtrFileClass(klass);
    eraseNamed(files(), klass.Name);
}

const std::vector<RegisteredMessage> &registeredMessages()
{
    return messages();
}

const RegisteredMessage *findMessage(const QString &className)
{
    return findNamed(messages(), className);
}

void registerMessage(const TClassRef<TRecvMsg> &klass, const Definition &def)
{
    if (findMessage(klass.Name))
        return;
    messages().push_back({klass, &def});
    RegisterRecvMsgClass(QString::fromUtf8(def.codes), klass);
}

void unregisterMessage(const TClassRef<TRecvMsg> &klass)
{
    UnregisterRecvMsgClass(klass);
    eraseNamed(messages(), klass.Name);
}

} // namespace dictionary
