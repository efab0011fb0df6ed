/*
 * Defines the virtual destructor through which the store deletes derived records.
 */
#include "WzUndoRecord.h"

WzUndoRecord::~WzUndoRecord() = default;
