#pragma once

class WzQToken;
class WzQTokenFactory;
class WzQTokenList;

// Tables, grids and matrices are typed as a keyword and a bracketed body in which "&" (or "&&")
// separates cells and "\\" rows. These passes cut the body into rows and cells, put gaps between
// the bracket groups of old-style matrices and hang a two-row column after a bracket group on
// the group as its limits.

// Inside the body of a table, grid or matrix a single "&" separates cells, as "&&" does
// everywhere. List and nested.
void markTableCellSeparators(WzQTokenList &list, WzQTokenFactory &factory);
// Every table, grid and matrix keyword gets its body, without its brackets, as rows of cells.
// List and nested.
void buildTables(WzQTokenList &list, WzQTokenFactory &factory);
// The table token's list 0 becomes rows (TK_TABLEROW) of cells (TK_TABLECELL); a body with n
// line breaks gives n + 1 rows, each with at least one cell.
void buildTableRowsAndCells(WzQToken *table, WzQTokenFactory &factory);
// In an old-style matrix, a gap goes before every bracket group that does not follow a space.
void insertMatrixGaps(WzQTokenList &list, WzQTokenFactory &factory);
// A bracket group followed by a column of two rows takes the rows as its limits and is drawn
// at full height.
void attachBracketLimits(WzQTokenList &list, WzQTokenFactory &factory);
// Rows of a column stack: 0 for anything but a column with a second part, else 2 and one more
// for each further column nested in the second part.
int columnRowCount(const WzQToken *token);
// The entry at a row of a column stack; a row past the last gives the last entry; null for a
// negative row or a token that is not a column.
WzQToken *columnChild(const WzQToken *token, int row);
