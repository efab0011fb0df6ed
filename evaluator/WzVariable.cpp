/*
 * Constructs a variable from its name alone; its value, range and step keep their defaults.
 */
#include "WzVariable.h"

WzVariable::WzVariable(const QString &name)
    : name(name)
{
}

WzVariable::~WzVariable() = default;
