// The registered posting object and the receive message base.
#include "general/records/recvmsg.h"

#include "general/foundation/exception.h"
#include "general/foundation/qorinfo.h"

namespace {
PostingObject *g_posting = nullptr;
}

PostingObject *GetBuchungsObjekt()
{
    if (!g_posting)
        throw Exception(QStringLiteral("Kein Buchungsobjekt registriert!"));
    return g_posting;
}

void ClearBuchungsObjekt()
{
    g_posting = nullptr;
}

void SetBuchungsObjekt(PostingObject *object)
{
    g_posting = object;
}

TRecvMsg::TRecvMsg(QObject *owner) : TRecvDataMenge(owner) {}

void TRecvMsg::constructionStep()
{
    withContext("TRecvMsg.Create", [&] {
        DatenFelderCreate();
        FeldPuffer.assign(std::size_t(Felder()->GetCount()), TBufferDescriptor{});
        SatzLayout();
        DateiInfo();
    });
}

bool TRecvMsg::BuchenTesten(const QString &)
{
    return withContext("TRecvMsg.BuchenTesten", [&] { return DatenFelderValidate(2); });
}

void TRecvMsg::Buchen(const QString &kind, const void *image)
{
    withContext("TRecvMsg.Buchen", [&] {
        const QString k = kind.left(2);
        const bool put = !image;
        if (put) {
            ErrorClear();
            DatenfelderPut(0);
            image = SatzPuffer;
        }
        PostingObject *posting = GetBuchungsObjekt();
        // Nothing is begun for a message that cannot be posted: one without a receive code raises here, and
        // one whose fields the record could not hold raises with that error, as a write to a file refuses.
        const QString code = GetRecvKennung();
        if (put && !errorStateEmpty())
            ErrorRaise(QStringLiteral("TRecvMsg.Buchen"));
        int unused = 0;
        posting->begin(BuchungsBereich, unused);
        posting->writeMessage(code, k, image);
        posting->end();
    });
}
