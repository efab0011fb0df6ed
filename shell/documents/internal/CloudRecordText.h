#pragma once

#include "WzGraphicsDatabaseRecord.h"

#include <QString>

// The record in a cloud record text as the window's own loader reads it: the first part (split
// at "***!***") that begins with "owner:", its items split at "***,***"; the items owner, tags,
// meta, created, data, permissions, product and id set their fields, a later item overwriting
// an earlier one. False when no part begins with "owner:".
bool readCloudRecordText(const QString &text, WzGraphicsDatabaseRecord &record);
