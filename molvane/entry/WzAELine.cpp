/*
 * Frees a line's runs; WzAEBase must be complete here for that.
 */
#include "WzAELine.h"

#include "WzAEBase.h"

WzAELine::~WzAELine()
{
    qDeleteAll(m_runs);
}
