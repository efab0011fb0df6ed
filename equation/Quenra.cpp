#include "Quenra.h"

QString Quenra::defaultVariableAlphabet()
{
    // The order of r, t and s is as users have always had it.
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrtsuvwxyz"
                          "\u03B1\u0391\u03B2\u0392\u03B3\u0393\u03B4\u0394\u03B5\u0395"
                          "\u03B6\u0396\u03B7\u0397\u03B8\u0398\u03B9\u0399\u03BA\u039A"
                          "\u03BB\u039B\u03BC\u039C\u03BD\u039D\u03BE\u039E\u03BF\u039F"
                          "\u03C0\u03A0\u03C1\u03A1\u03C3\u03A3\u03C4\u03A4\u03C5\u03A5"
                          "\u03C6\u03A6\u03C7\u03A7\u03C8\u03A8\u03C9\u03A9");
}

Quenra::Quenra()
    : variableAlphabet(defaultVariableAlphabet())
{
}

Quenra::~Quenra()
{
    // Tokens first: the lists that point at them must not be read afterwards.
    factory.clear();
    rootList.clear();
}
