// The posting object: the one component to which files and received messages hand the records they post.
// The program holds at most one; GetBuchungsObjekt raises "Kein Buchungsobjekt registriert!" while none is
// registered, which in this program is always.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class TBtrStream;

// What the record model calls on a posting object, in this order of its class.
class PostingObject
{
public:
    virtual ~PostingObject() = default;
    // First call of every posting; `out` is not used by the callers.
    virtual void begin(const QString &postingArea, int &out) = 0;
    virtual void writeMessage(const QString &recvCode, const QString &kind, const void *image) = 0;
    virtual void writeRecord(const QString &recvCode, const QString &kind, const void *data, int length) = 0;
    // Last call of every posting.
    virtual void end() = 0;
    // Posting with a stream over the record's variable part; the caller owns and frees the result.
    virtual std::unique_ptr<QObject> stream(const QString &recvCode, const QString &kind, TBtrStream *stream) = 0;
};

// The registered posting object; raises the framework's base exception "Kein Buchungsobjekt registriert!"
// when none is.
PostingObject *GetBuchungsObjekt();
// Forgets the registered posting object (the program calls it when it ends).
void ClearBuchungsObjekt();
// Registers `object` (not owned); nullptr is the same as ClearBuchungsObjekt.
void SetBuchungsObjekt(PostingObject *object);
