#include "WzQTokenKind.h"

#include <array>

namespace {

struct KindNames
{
    const char *name;
    const char *dumpName;
};

constexpr char confused[] = "TK_CONFUSED";

// Indexed by kind.
constexpr std::array<KindNames, tokenKindCount> kindNames = {{
    {"TK_ERROR", "TK_ERROR"},
    {"TK_NUMBER", "TK_NUMBER"},
    {"TK_POWER", "TK_POWER"},
    {"TK_FUNCTION", "TK_FUNCTION"},
    {"TK_ARCSINCOSTAN", "TK_ARCSINCOSTAN"},
    {"TK_SQRT", "TK_SQRT"},
    {"TK_ROOT", "TK_ROOT"},
    {"TK_ROOTBASE", "TK_ROOTBASE"},
    {"TK_CODEDRAW2", "TK_CODEDRAW2"},
    {"TK_SEPARATOR", "TK_SEPARATOR"},
    {"TK_UNIT", "TK_UNIT"},
    {"TK_SYMBOL", "TK_SYMBOL"},
    {"TK_SPACEDSYMBOL", "TK_SPACEDSYMBOL"},
    {"TK_GREEK", "TK_GREEK"},
    {"TK_MODIFIER", "TK_MODIFIER"},
    {"TK_ADD", "TK_ADD"},
    {"TK_SUBTRACT", "TK_SUBTRACT"},
    {"TK_DIVIDE", "TK_DIVIDE"},
    {"TK_MULTIPLY", "TK_MULTIPLY"},
    {"TK_RAW", "TK_RAW"},
    {"TK_QUOTED", "TK_QUOTED"},
    {"TK_SPACE", "TK_SPACE"},
    {"TK_NOSPACE", "TK_NOSPACE"},
    {"TK_OPEN", "TK_OPEN"},
    {"TK_CLOSE", "TK_CLOSE"},
    {"TK_OPENLOGICAL", "TK_OPENLOGICAL"},
    {"TK_CLOSELOGICAL", "TK_CLOSELOGICAL"},
    {"TK_VARIABLE", "TK_VARIABLE"},
    {"TK_SUBSCRIPT", "TK_SUBSCRIPT"},
    {"TK_ABVECTOR", "TK_ABVECTOR"},
    {"TK_EQUAL", "TK_EQUAL"},
    {"TK_LCVECTOR", "TK_LCVECTOR"},
    {"TK_BRACKETS", "TK_BRACKETS"},
    {"TK_FRACTION", "TK_FRACTION"},
    {"TK_COLUMN", "TK_COLUMN"},
    {"TK_PARAMETER", "TK_PARAMETER"},
    {"TK_IVRIGHT", "TK_IVRIGHT"},
    {"TK_IVLEFT", "TK_IVLEFT"},
    {"TK_IVBOTH", "TK_IVBOTH"},
    {"TK_GREATER", "TK_GREATER"},
    {"TK_LESS", "TK_LESS"},
    {"TK_DEGREE", "TK_DEGREE"},
    {"TK_TAB", "TK_TAB"},
    {"TK_MATRIX", "TK_MATRIX"},
    {"TK_ABS", "TK_ABS"},
    {"TK_ARC", "TK_ARC"},
    {"TK_LONGDIV", "TK_LONGDIV"},
    {"TK_PERMUTATION", "TK_PERMUTATION"},
    {"TK_COMBINATION", "TK_COMBINATION"},
    {"TK_WHOLENUMBER", "TK_WHOLENUMBER"},
    {"TK_WDSYMBOL", "TK_WDSYMBOL"},
    {"TK_DELTA", "TK_DELTA"},
    {"TK_SMALLFRACTION", "TK_SMALLFRACTION"},
    {"TK_UNBOLDSYMBOL", "TK_UNBOLDSYMBOL"},
    {"TK_EQUATIONMARKER", "TK_EQUATIONMARKER"},
    {"TK_DOUBLESTRUCK", "TK_DOUBLESTRUCK"},
    {"TK_MTEXTRASYMBOL", "TK_MTEXTRASYMBOL"},
    {"TK_UNAMBIGUOUSSEPARATOR", "TK_UNAMBIGUOUSSEPARATOR"},
    {"TK_SPACEDCOLON", confused},
    {"TK_EQUATIONNUMBER", "TK_EQUATIONNUMBER"},
    {"TK_HORIZONTALLINE", "TK_HORIZONTALLINE"},
    {"TK_DOUBLEDOLLAR", confused},
    {"TK_TERMGROUP", "TK_TERMGROUP"},
    {"TK_EQUATIONTEXT", "TK_EQUATIONTEXT"},
    {"TK_BOX", confused},
    {"TK_DBOX", confused},
    {"TK_CANCEL", confused},
    {"TK_UNDERLINE", confused},
    {"TK_RESERVED68", confused},
    {"TK_ARCUNDER", confused},
    {"TK_STRIKE", confused},
    {"TK_DOUBLEUNDERLINE", confused},
    {"TK_CROSS", confused},
    {"TK_BRACEUNDER", confused},
    {"TK_BRACEOVER", confused},
    {"TK_BRACKETUNDER", confused},
    {"TK_BRACKETOVER", confused},
    {"TK_DOTTEDHORIZONTAL", "TK_DOTTEDHORIZONTAL"},
    {"TK_SUPPRESSEDPLUS", confused},
    {"TK_MATRIXGAP", confused},
    {"TK_TEXTOVER", confused},
    {"TK_TEXTUNDER", confused},
    {"TK_DOUBLEHORIZONTALLINE", "TK_DOUBLEHORIZONTALLINE"},
    {"TK_DOUBLEDOTTEDHORIZONTAL", "TK_DOUBLEDOTTEDHORIZONTAL"},
    {"TK_FORCELARGEBRACKET", "TK_FORCELARGEBRACKET"},
    {"TK_INTEGRAL", confused},
    {"TK_BRACKETPOWER", "TK_POWER"},
    {"TK_TRI", confused},
    {"TK_LIMIT", confused},
    {"TK_NEWLINE", "TK_NEWLINE"},
    {"TK_NEWCELL", "TK_NEWCELL"},
    {"TK_TABLE", "TK_TABLE"},
    {"TK_GRID", "TK_GRID"},
    {"TK_TABLEROW", "TK_TABLEROW"},
    {"TK_TABLECELL", "TK_TABLECELL"},
    {"TK_TALLY", confused},
    {"TK_TABLEC", "TK_TABLE"},
    {"TK_TABLEL", "TK_TABLE"},
    {"TK_TABLER", "TK_TABLE"},
    {"TK_TABLEN", "TK_TABLE"},
    {"TK_GRIDC", "TK_GRID"},
    {"TK_GRIDR", "TK_GRID"},
    {"TK_GRIDL", "TK_GRID"},
    {"TK_GRIDN", "TK_GRID"},
    {"TK_OPTIONS", "TK_OPTIONS"},
    {"TK_MATRIXC", "TK_MATRIXNEW"},
    {"TK_MATRIXR", "TK_MATRIXNEW"},
    {"TK_MATRIXL", "TK_MATRIXNEW"},
    {"TK_MATRIXN", "TK_MATRIXNEW"},
    {"TK_MATRIXNEW", "TK_MATRIXNEW"},
    {"TK_LABELMATRIX", "TK_LABELMATRIX"},
    {"TK_RLABELMATRIX", "TK_LABELMATRIX"},
    {"TK_NUMBERBRACKETPRODUCT", confused},
    {"TK_NUMBERGROUPPRODUCT", confused},
    {"TK_BRACKETPAIRPRODUCT", confused},
    {"TK_CARD", "TK_CARD"},
}};

} // namespace

QString tokenKindName(int kind)
{
    if (kind < 0 || kind >= tokenKindCount)
        return QString();
    return QString::fromLatin1(kindNames[kind].name);
}

QString tokenKindDumpName(int kind)
{
    if (kind < 0 || kind >= tokenKindCount)
        return QString::fromLatin1(confused);
    return QString::fromLatin1(kindNames[kind].dumpName);
}
