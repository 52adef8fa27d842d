// The ISDN medium: the connection medium whose connection is the ISDN connection (TCapiConnection).
#pragma once

#include "transfer/connectmedium.h"

class TCapiConnectMedium : public TConnectMedium
{
public:
    explicit TCapiConnectMedium(const QString &parameter);
};
