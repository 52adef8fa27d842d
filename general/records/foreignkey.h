// Foreign-key links between file definitions: declared when a definition starts, enforced by TBtrFile.
// Before an insert or update the parent record must exist (ParentRIPruefen), before a delete no child
// record may refer to the record (ChildRIPruefen). A link names, per segment of one parent key, the child
// field that gives the segment's value, or "#" followed by a fixed value.
#pragma once

#include "general/records/recvdatamenge.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class TBtrFile;

// A file definition class: its name and how to make an instance (the caller owns it).
using TBtrFileClass = TClassRef<TBtrFile>;

// Makes the class reference of definition T (constructed with an owner).
template <class T> TBtrFileClass btrFileClass(const QString &name)
{
    return classRef<T>(name);
}

class TForeignKeyLink
{
public:
    TBtrFileClass child;
    TBtrFileClass parent;
    std::uint8_t parentKeyNr = 0;
    QStringList fieldNames; // per parent key segment: a child field name, or "#" and a fixed value
    // How a child field's text becomes the value of its parent segment when the parent is looked up; none:
    // the text as it is.
    std::function<QString(const QString &)> childText;
};

class TForeignKeyLinks
{
public:
    void Register(const TBtrFileClass &child, const QStringList &fieldNames, const TBtrFileClass &parent,
                  std::uint8_t parentKeyNr, std::function<QString(const QString &)> childText = {});
    void Unregister(const QString &childClass);
    int ChildLinkCount(const QString &childClass) const;
    TForeignKeyLink *ChildLink(const QString &childClass, int index) const;
    int ParentLinkCount(const QString &parentClass) const;
    TForeignKeyLink *ParentLink(const QString &parentClass, int index) const;

private:
    // Upper-cased class name -> links in registration order; m_links owns them.
    std::vector<std::unique_ptr<TForeignKeyLink>> m_links;
    QHash<QString, std::vector<TForeignKeyLink *>> m_byChild;
    QHash<QString, std::vector<TForeignKeyLink *>> m_byParent;
};

// The program's one table of links.
TForeignKeyLinks &ForeignKeyLinks();

void RegisterForeignKey(const TBtrFileClass &child, const QStringList &fieldNames, const TBtrFileClass &parent,
                        std::uint8_t parentKeyNr, std::function<QString(const QString &)> childText = {});
void UnregisterForeignKeys(const TBtrFileClass &child);
