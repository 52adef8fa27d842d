// TRecvMsg, the record set over one fixed-width message record of the transfer format and the base of every
// message definition, and the posting object: the one component to which files and messages hand the
// records they post. The program holds at most one posting object; GetBuchungsObjekt raises "Kein
// Buchungsobjekt registriert!" while none is registered, which in this program is always.
//
// Construction: a message definition's constructor calls runConstructionStep() as its last statement; the
// step runs DatenFelderCreate, sizes the field descriptors, then SatzLayout and DateiInfo. A message has
// no file: no data group, file name or create specification.
#pragma once

#include "general/records/recvdatamenge.h"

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

class TRecvMsg : public TRecvDataMenge
{
public:
    explicit TRecvMsg(QObject *owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TRecvMsg"); }

    // The contract of a message definition: its fields in record order, their places in the record buffer,
    // and caption, error group, receive codes, posting area, record buffer and length.
    virtual void DatenFelderCreate() = 0;
    virtual void SatzLayout() = 0;
    virtual void DateiInfo() = 0;

    // Validates every field for an insert; the kind is not looked at.
    bool BuchenTesten(const QString &kind) override;
    // The kind is cut to 2 characters; without an image the fields are written into the record buffer,
    // which is then the image. Then begin, write message and end of the posting object. Before the begin,
    // a message without a receive code raises, and so does a put that left an encoding error (nothing is
    // posted then).
    void Buchen(const QString &kind, const void *image) override;
    using TDataMenge::Buchen;

protected:
    void constructionStep() override;
};
