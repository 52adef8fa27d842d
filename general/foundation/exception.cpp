#include "general/foundation/exception.h"
