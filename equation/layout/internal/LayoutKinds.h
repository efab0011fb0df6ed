#pragma once

// Token kinds whose own layout (tables, boxes, term groups, columns, tabs and rules) is not
// built yet. Until it is, they are measured and drawn as their child lists side by side, so
// their contents still show; kinds without children measure as nothing.
bool isNotYetLaidOut(int kind);
