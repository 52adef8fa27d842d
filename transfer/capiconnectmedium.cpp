// The ISDN medium.
#include "transfer/capiconnectmedium.h"

#include "transfer/capiconnection.h"

// The base creates a TCapiConnection and splits `parameter` into its own and partner settings.
TCapiConnectMedium::TCapiConnectMedium(const QString &parameter)
    : TConnectMedium(parameter, connectionClass<TCapiConnection>())
{
}
