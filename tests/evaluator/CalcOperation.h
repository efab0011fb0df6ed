#pragma once

// The four arithmetic operations as a table column, for WzCalcNumber and WzCalcValue alike.
enum class Operation
{
    Add,
    Subtract,
    Multiply,
    Divide
};

template<typename T>
T calculate(Operation operation, const T &a, const T &b)
{
    switch (operation) {
    case Operation::Add:
        return T::add(a, b);
    case Operation::Subtract:
        return T::subtract(a, b);
    case Operation::Multiply:
        return T::multiply(a, b);
    case Operation::Divide:
        return T::divide(a, b);
    }
    return {};
}
