/*
 * Holds one process-wide flag, false until the setter changes it.
 */
#include "ShellRunModes.h"

namespace {

bool &rurivArurFlag()
{
    static bool on = false;
    return on;
}

} // namespace

bool rurivArurMode()
{
    return rurivArurFlag();
}

void setRurivArurMode(bool on)
{
    rurivArurFlag() = on;
}
