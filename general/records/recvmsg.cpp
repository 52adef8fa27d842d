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

TRecvMsg::TRecvMsg(QObject *owner) : RecordBufferBinding(owner) {}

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
        if (!image) {
            DatenfelderPut(0);
            image = SatzPuffer;
        }
        PostingObject *posting = GetBuchungsObjekt();
        int unused = 0;
        posting->begin(BuchungsBereich, unused);
        posting->writeMessage(GetRecvKennung(), k, image);
        posting->end();
    });
}
