#pragma once

// The generator type codes of a parameter worker, as stored in keyed text and in the
// current-values text, and the sets of types that the record treats alike.
namespace ParamType {

enum : int
{
    Unclassified = 0,
    Constant = 1,
    List = 2,
    Expression = 3,
    Literal = 4,
    Range = 5,
    Pronumeral = 6,
    RangeEx = 7,
    NumVariations = 8,
    Greek = 9,
    Sequence = 10,
    Shuffle = 11,
    Deck = 12,
    Coprimes = 13,
    ShuffleEx = 14,
    RandNormal = 15,
    Data = 16,
    RandBetween = 17,
    RandBinomial = 18,
    RandExponential = 19,
    RandGeometric = 20,
    RandHypergeometric = 21,
    RandNegBinomial = 22,
    RandPoisson = 23,
    Char = 24,
    Explode = 25,
    Multi = 26,
    TimeSeries = 27,
    RandBivariate = 28,
    CoprimesEx = 29,
    NoCommonFactor = 30,
    SelectFrom = 31,
    DivideInto = 32,
    Cation = 33,
    Anion = 34,
    Hand = 35,
};

// Types whose value can change from one regeneration to the next.
inline bool isVariable(int type)
{
    return type == List || type == Range || type == Pronumeral || type == RangeEx || type == Greek
        || type == Sequence || type == Shuffle || type == Coprimes || type == ShuffleEx
        || type == RandNormal || (type >= RandBetween && type <= RandPoisson)
        || (type >= Multi && type <= Hand);
}

// Types whose whole list of possible values belongs to the stored state; an index of -1 asks
// for the whole list.
inline bool keepsValueList(int type)
{
    return type == Expression || (type >= Shuffle && type <= RandPoisson)
        || (type >= Explode && type <= DivideInto) || type == Hand;
}

} // namespace ParamType
