#pragma once

#include <array>

// A small fixed stack of ints for the parsers' nesting; it never allocates.
class WzIntStack
{
public:
    static constexpr int capacity = 200;

    // False (and nothing stored) when the stack is full.
    bool push(int value);
    // The top value, removed; 0 when the stack is empty.
    int pop();
    int count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }

private:
    std::array<int, capacity> m_values {};
    int m_count = 0;
};
