#pragma once

#include <QString>

// The evaluator compiles the linear text of a parsed equation. A few forms of that text would
// compile wrongly and are rewritten first: a trigonometric function raised to a power is applied
// before the power, a logarithm to a base becomes a quotient of logarithms, free minus signs
// become products with -1 (so a leading minus binds more loosely than a power), and the
// substituted-value markers become parentheses. Everything else, the evaluator's placeholder
// characters included, passes through unchanged.
// Without rewriteFunctionForms the function powers and logarithms to a base stay as they are.
QString calculatorTextFromLinear(
    QString text, bool minusAsProduct, bool rewriteFunctionForms = true);
