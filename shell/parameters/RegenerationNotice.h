#pragma once

#include "WzGlobalParameters.h"

#include <QString>

// What the user is told when a regeneration they asked for drew nothing; empty for None.
QString regenerationBlockText(RegenerationBlock block);
