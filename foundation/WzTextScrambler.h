#pragma once

#include <QString>

// Keeps short secrets (the proxy user name and password) out of plain view in settings files:
// a character substitution whose shift runs on with every character, driven by a key text.
// It is no cryptographic protection. Characters outside its alphabet pass through unchanged.
class WzTextScrambler
{
public:
    WzTextScrambler();

    QString scramble(const QString &key, const QString &text) const;

    // Gives back exactly the text that scramble was given under the same key, trailing blanks
    // included.
    QString unscramble(const QString &key, const QString &scrambled) const;

    // `count` characters drawn from the plain alphabet; empty for a count below 1.
    QString randomText(int count) const;

private:
    class ShiftQueue;

    QString m_plainAlphabet;
    QString m_cipherAlphabet;
    double m_step;
    int m_modulus;
};
