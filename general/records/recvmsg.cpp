// The registered posting object.
#include "general/records/recvmsg.h"

#include "general/foundation/exception.h"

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
