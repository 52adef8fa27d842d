// The dictionary's registrations: each definition's start routine enters its class with its transfer
// codes and, for a file, declares its foreign keys; its end routine removes them. Parents must be registered
// before the children that refer to them, so RegisterDictionary (dictionary.h) starts the reference files
// first. The dictionary also keeps the lists of the files and of the messages it registered, in order, for
// the tools that walk every definition.
#pragma once

#include "dictionary/core/definition.h"
#include "general/records/foreignkey.h"
#include "general/records/recvmsg.h"

#include <QString>

#include <vector>

namespace dictionary {

struct RegisteredFile
{
    TBtrFileClass klass;
    const Definition *definition;
};

// Enters the class (a class already present stays as it is) and declares its links, in their order.
// A parent that is not registered is a programming error of the start order (Exception).
void registerFile(const TBtrFileClass &klass, const Definition &def);
// Removes the links in which the class is the child (when it declared any), then the class.
void unregisterFile(const TBtrFileClass &klass, const Definition &def);

// The registered definitions in registration order.
const std::vector<RegisteredFile> &registeredFiles();
// The registered class of that name (compared without regard to case), nullptr when there is none.
const RegisteredFile *findFile(const QString &className);

// The start and end routine of definition class T.
template <class T> void registerFile()
{
    registerFile(btrFileClass<T>(QString::fromUtf8(T::Description().className)), T::Description());
}
template <class T> void unregisterFile()
{
    unregisterFile(btrFileClass<T>(QString::fromUtf8(T::Description().className)), T::Description());
}

struct RegisteredMessage
{
    TClassRef<TRecvMsg> klass;
    const Definition *definition;
};

// Enters a message class with its code text (a class already present stays as it is).
void registerMessage(const TClassRef<TRecvMsg> &klass, const Definition &def);
void unregisterMessage(const TClassRef<TRecvMsg> &klass);

// The registered messages in registration order.
const std::vector<RegisteredMessage> &registeredMessages();
// The registered message class of that name (compared without regard to case), nullptr when there is none.
const RegisteredMessage *findMessage(const QString &className);

// The start and end routine of message definition class T.
template <class T> void registerMessage()
{
    registerMessage(classRef<T>(QString::fromUtf8(T::Description().className)), T::Description());
}
template <class T> void unregisterMessage()
{
    unregisterMessage(classRef<T>(QString::fromUtf8(T::Description().className)));
}

} // namespace dictionary
