/*
 * Defines a slot that returns at once and emits nothing.
 */
#include "WzFingerPrinter.h"

void WzFingerPrinter::process()
{
}
