#pragma once

#include <QString>

// One line of the maker's version list: "VER;product;text;major;minor;patch;text;text", more
// fields allowed. Tells whether it names a newer version of a program than the running one.
class WzVersionRecord
{
public:
    // False, with the product reset to one that matches no program, when the line is not a
    // version line. Numbers that cannot be read match no program and no newer version.
    bool parse(const QString &line);
    // Whether the line names a version of the product later than major.minor.patch.
    bool isNewer(int product, int major, int minor, int patch) const;

    int product = noProduct;
    int major = -1;
    int minor = -1;
    int patch = -1;
    QString text1;
    QString text2;
    QString text3;

    // The product code a line that is not a version line is left with.
    static constexpr int noProduct = 18;
};
