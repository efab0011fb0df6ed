#include "WzGraphicDatabaseLocal.h"

WzGraphicDatabaseLocal::WzGraphicDatabaseLocal() = default;
