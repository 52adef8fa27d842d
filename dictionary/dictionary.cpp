// Start and end of the dictionary: every definition's class and links, parents first.
// Written by tools/gen_dictionary.py; change the order of the domains there, not this file.
#include "dictionary/dictionary.h"

#include "dictionary/articles/articles.h"
#include "dictionary/catalogue/catalogue.h"
#include "dictionary/connection/connection.h"
#include "dictionary/core/registry.h"
#include "dictionary/partner/partner.h"
#include "dictionary/purchasing/purchasing.h"
#include "dictionary/reference/reference.h"
#include "dictionary/sale/sale.h"
#include "dictionary/sizes/sizes.h"
#include "dictionary/stock/stock.h"

using dictionary::registerFile;
using dictionary::unregisterFile;

namespace {

// Starts not yet balanced by an end.
int started = 0;

} // namespace

void RegisterDictionary()
{
    if (started++ > 0)
        return;
    registerFile<TLdfile>();
    registerFile<Twhfile>();
    registerFile<TLgfile>();
    registerFile<Tmwfile>();
    registerFile<Tggfile>();
    registerFile<Tggzfile>();
    registerFile<Tnsofile>();
    registerFile<Tsbfile>();
    registerFile<TStfile>();
    registerFile<Tvrfile>();
    registerFile<Taafile>();
    registerFile<Taastfile>();
    registerFile<Tastafile>();
    registerFile<Tbzfile>();
    registerFile<Tartefile>();
    registerFile<Tvartfile>();
    registerFile<TSWGFile>();
    registerFile<Tfarbfile>();
    registerFile<Tmatfile>();
    registerFile<Tmetfile>();
    registerFile<Tmmfile>();
    registerFile<TWertFile>();
    registerFile<Teanfile>();
    registerFile<Teietfile>();
    registerFile<Tfretfile>();
    registerFile<Thgfile>();
    registerFile<Twgsfile>();
    registerFile<Twgnfile>();
    registerFile<Tptypfile>();
    registerFile<Twgwefile>();
    registerFile<Tawgsfile>();
    registerFile<Tagrsfile>();
    registerFile<Tagrfile>();
    registerFile<Tabkzfile>();
    registerFile<Tagfile>();
    registerFile<Tdikzfile>();
    registerFile<Tbffile>();
    registerFile<Tbnefile>();
    registerFile<Tfilafile>();
    registerFile<Trenrfile>();
    registerFile<TMDEFile>();
    registerFile<Tiafile>();
    registerFile<Tivfile>();
    registerFile<Tiznfile>();
    registerFile<Tzfefile>();
    registerFile<Tkatafile>();
    registerFile<Tkanufile>();
    registerFile<Tartifile>();
    registerFile<Tausffile>();
    registerFile<Tkorgfile>();
    registerFile<Tfedwfile>();
    registerFile<Tmemafile>();
    registerFile<Tpreifile>();
    registerFile<Tkaggfile>();
    registerFile<Tkilgfile>();
    registerFile<Tkimofile>();
    registerFile<Tkisgfile>();
    registerFile<Tliggfile>();
    registerFile<Tkaaufile>();
    registerFile<Trabfile>();
    registerFile<Trabkfile>();
    registerFile<TBildFile>();
    registerFile<TCBilFile>();
    registerFile<TFBilFile>();
    registerFile<TKBilFile>();
    registerFile<TAuftfile>();
    registerFile<Th2file>();
    registerFile<Tazbfile>();
    registerFile<Tkondfile>();
    registerFile<Tkontfile>();
    registerFile<Trabafile>();
    registerFile<Trablfile>();
    registerFile<Tvtfile>();
    registerFile<Tlfasfile>();
    registerFile<Tlfacfile>();
    registerFile<Tfsfile>();
    registerFile<Tfestfile>();
    registerFile<Tfsrfile>();
    registerFile<Tfsorfile>();
    registerFile<Tdiimfile>();
    registerFile<Tzpfile>();
    registerFile<Tps56file>();
    registerFile<Tcnctfile>();
    registerFile<TGepFile>();
    registerFile<Tgeptfile>();
    registerFile<Tgnumfile>();
    registerFile<Tgstafile>();
    registerFile<Tgbfile>();
    registerFile<Tgmerfile>();
    registerFile<Tmerfile>();
    registerFile<Tzgfile>();
    registerFile<TOrgeFile>();
    registerFile<Tselfile>();
    registerFile<Tadlfile>();
    registerFile<Tadrfile>();
    registerFile<Tadsfile>();
    registerFile<Tkulifile>();
    registerFile<Tbonufile>();
    registerFile<Tatkfile>();
    registerFile<Tatpfile>();
    registerFile<Taufile>();
    registerFile<Tbetafile>();
    registerFile<Tbondfile>();
    registerFile<Tsstafile>();
    registerFile<Tmstafile>();
    registerFile<Tmanhfile>();
    registerFile<Tmempfile>();
    registerFile<Tmkenfile>();
    registerFile<Tmstifile>();
    registerFile<Tabfile>();
    registerFile<Tkvfile>();
    registerFile<Tkvzmfile>();
    registerFile<Tzmfile>();
    registerFile<Twefile>();
    registerFile<Twegzfile>();
    registerFile<TFvkFile>();
    registerFile<Tvknfile>();
    registerFile<Tvkprfile>();
    registerFile<Tvkzfile>();
    registerFile<Tupbzfile>();
    registerFile<Tupprfile>();
    registerFile<Tlsnfile>();
    registerFile<Tlstfile>();
    registerFile<Trmlfile>();
    registerFile<Tretfile>();
    registerFile<Tretnfile>();
    registerFile<Tverkfile>();
    registerFile<Tpraefile>();
}

void UnregisterDictionary()
{
    if (started == 0 || --started > 0)
        return;
    unregisterFile<Tpraefile>();
    unregisterFile<Tverkfile>();
    unregisterFile<Tretnfile>();
    unregisterFile<Tretfile>();
    unregisterFile<Trmlfile>();
    unregisterFile<Tlstfile>();
    unregisterFile<Tlsnfile>();
    unregisterFile<Tupprfile>();
    unregisterFile<Tupbzfile>();
    unregisterFile<Tvkzfile>();
    unregisterFile<Tvkprfile>();
    unregisterFile<Tvknfile>();
    unregisterFile<TFvkFile>();
    unregisterFile<Twegzfile>();
    unregisterFile<Twefile>();
    unregisterFile<Tzmfile>();
    unregisterFile<Tkvzmfile>();
    unregisterFile<Tkvfile>();
    unregisterFile<Tabfile>();
    unregisterFile<Tmstifile>();
    unregisterFile<Tmkenfile>();
    unregisterFile<Tmempfile>();
    unregisterFile<Tmanhfile>();
    unregisterFile<Tmstafile>();
    unregisterFile<Tsstafile>();
    unregisterFile<Tbondfile>();
    unregisterFile<Tbetafile>();
    unregisterFile<Taufile>();
    unregisterFile<Tatpfile>();
    unregisterFile<Tatkfile>();
    unregisterFile<Tbonufile>();
    unregisterFile<Tkulifile>();
    unregisterFile<Tadsfile>();
    unregisterFile<Tadrfile>();
    unregisterFile<Tadlfile>();
    unregisterFile<Tselfile>();
    unregisterFile<TOrgeFile>();
    unregisterFile<Tzgfile>();
    unregisterFile<Tmerfile>();
    unregisterFile<Tgmerfile>();
    unregisterFile<Tgbfile>();
    unregisterFile<Tgstafile>();
    unregisterFile<Tgnumfile>();
    unregisterFile<Tgeptfile>();
    unregisterFile<TGepFile>();
    unregisterFile<Tcnctfile>();
    unregisterFile<Tps56file>();
    unregisterFile<Tzpfile>();
    unregisterFile<Tdiimfile>();
    unregisterFile<Tfsorfile>();
    unregisterFile<Tfsrfile>();
    unregisterFile<Tfestfile>();
    unregisterFile<Tfsfile>();
    unregisterFile<Tlfacfile>();
    unregisterFile<Tlfasfile>();
    unregisterFile<Tvtfile>();
    unregisterFile<Trablfile>();
    unregisterFile<Trabafile>();
    unregisterFile<Tkontfile>();
    unregisterFile<Tkondfile>();
    unregisterFile<Tazbfile>();
    unregisterFile<Th2file>();
    unregisterFile<TAuftfile>();
    unregisterFile<TKBilFile>();
    unregisterFile<TFBilFile>();
    unregisterFile<TCBilFile>();
    unregisterFile<TBildFile>();
    unregisterFile<Trabkfile>();
    unregisterFile<Trabfile>();
    unregisterFile<Tkaaufile>();
    unregisterFile<Tliggfile>();
    unregisterFile<Tkisgfile>();
    unregisterFile<Tkimofile>();
    unregisterFile<Tkilgfile>();
    unregisterFile<Tkaggfile>();
    unregisterFile<Tpreifile>();
    unregisterFile<Tmemafile>();
    unregisterFile<Tfedwfile>();
    unregisterFile<Tkorgfile>();
    unregisterFile<Tausffile>();
    unregisterFile<Tartifile>();
    unregisterFile<Tkanufile>();
    unregisterFile<Tkatafile>();
    unregisterFile<Tzfefile>();
    unregisterFile<Tiznfile>();
    unregisterFile<Tivfile>();
    unregisterFile<Tiafile>();
    unregisterFile<TMDEFile>();
    unregisterFile<Trenrfile>();
    unregisterFile<Tfilafile>();
    unregisterFile<Tbnefile>();
    unregisterFile<Tbffile>();
    unregisterFile<Tdikzfile>();
    unregisterFile<Tagfile>();
    unregisterFile<Tabkzfile>();
    unregisterFile<Tagrfile>();
    unregisterFile<Tagrsfile>();
    unregisterFile<Tawgsfile>();
    unregisterFile<Twgwefile>();
    unregisterFile<Tptypfile>();
    unregisterFile<Twgnfile>();
    unregisterFile<Twgsfile>();
    unregisterFile<Thgfile>();
    unregisterFile<Tfretfile>();
    unregisterFile<Teietfile>();
    unregisterFile<Teanfile>();
    unregisterFile<TWertFile>();
    unregisterFile<Tmmfile>();
    unregisterFile<Tmetfile>();
    unregisterFile<Tmatfile>();
    unregisterFile<Tfarbfile>();
    unregisterFile<TSWGFile>();
    unregisterFile<Tvartfile>();
    unregisterFile<Tartefile>();
    unregisterFile<Tbzfile>();
    unregisterFile<Tastafile>();
    unregisterFile<Taastfile>();
    unregisterFile<Taafile>();
    unregisterFile<Tvrfile>();
    unregisterFile<TStfile>();
    unregisterFile<Tsbfile>();
    unregisterFile<Tnsofile>();
    unregisterFile<Tggzfile>();
    unregisterFile<Tggfile>();
    unregisterFile<Tmwfile>();
    unregisterFile<TLgfile>();
    unregisterFile<Twhfile>();
    unregisterFile<TLdfile>();
}
