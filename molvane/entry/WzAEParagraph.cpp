/*
 * Frees a paragraph's lines, and through each line its runs.
 */
#include "WzAEParagraph.h"

WzAEParagraph::~WzAEParagraph()
{
    qDeleteAll(m_lines);
}
