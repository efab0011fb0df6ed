/*
 * Runs the opcodes for lists, sets, letters and the parts of complex numbers and fractions. Each
 * one pops its one or two arguments into the shared work values and pushes a single result. The
 * second argument is on top of the stack, so calls name m_work2 before m_work1 to restore the
 * written order. Yes-or-no questions push 1 or 0, which the logic opcodes can use directly. An
 * opcode not handled here returns false before anything is popped.
 */
#include "WzEvaluator.h"

#include "CalcSets.h"
#include "CalcSimplify.h"
#include "CalcSorting.h"
#include "CalcStatistics.h"
#include "EvaluatorOpcodes.h"

#include <QtGlobal>

// The list and set functions hand whole values to the value operations; the interpreter only
// decides which operation sees which argument.

void WzEvaluator::opMinimumOrMaximum(bool maximum)
{
    // m_work1 receives the second argument and m_work2 the first. Two numeric lists are compared
    // position by position: the minimum of (1, 5) and (3, 2) is (1, 2).
    m_work1.assign(popValue());
    m_work2.assign(popValue());
    if (!m_work2.allNumeric()) {
        // A first argument holding a text is no list of numbers to compare element by element:
        // the extreme of the second argument stands for the pair.
        const WzCalcValue extreme
            = maximum ? CalcStatistics::maximum(m_work1) : CalcStatistics::minimum(m_work1);
        pushNumber(extreme.toDouble());
        return;
    }
    WzCalcValue result;
    // The longer list sets the length, so elementAt is also asked for positions past the end of
    // the shorter one.
    const qsizetype count = qMax(m_work1.m_elements.size(), m_work2.m_elements.size());
    for (qsizetype i = 0; i < count; ++i) {
        const double a = CalcSorting::elementAt(m_work2, int(i)).toDouble();
        const double b = CalcSorting::elementAt(m_work1, int(i)).toDouble();
        // The winner is stored as a new number built from a double, so an imaginary part of the
        // operand does not reach the result.
        result.appendNumber(WzCalcNumber(maximum ? qMax(a, b) : qMin(a, b)));
    }
    pushValue(result);
}

// Joining (1, 2) and (2, 3) gives 1, 2, 2, 3, and unique reduces that to 1, 2, 3. Frequencies are
// reset after the duplicates are gone, so the merged set keeps no counts from its lists, and
// sorting comes last, on the final elements.
void WzEvaluator::opUnion()
{
    m_work1.assign(popValue());
    m_work2.assign(popValue());
    WzCalcValue joined = CalcSets::join(m_work2, m_work1);
    joined = CalcSorting::unique(joined);
    CalcSorting::resetFrequencies(joined);
    CalcSorting::sortElements(joined);
    pushValue(joined);
}

bool WzEvaluator::executeListOrSet(int opcode)
{
    // f(a, b) pops b first: b into m_work1, a into m_work2.
    const auto popPair = [this] {
        m_work1.assign(popValue());
        m_work2.assign(popValue());
    };
    switch (opcode) {
    case Opcode::Minimum:
    case Opcode::Maximum:
        opMinimumOrMaximum(opcode == Opcode::Maximum);
        return true;
    case Opcode::Union:
        opUnion();
        return true;
    case Opcode::Sort:
        m_work1.assign(popValue());
        pushValue(CalcSorting::sorted(m_work1));
        return true;
    case Opcode::Unique:
        m_work1.assign(popValue());
        m_work2.assign(CalcSorting::unique(m_work1));
        pushValue(m_work2);
        return true;
    case Opcode::Vowels:
        m_work1.assign(popValue());
        pushValue(CalcSorting::vowels(m_work1));
        return true;
    case Opcode::Consonants:
        m_work1.assign(popValue());
        pushValue(CalcSets::consonants(m_work1));
        return true;
    case Opcode::Conjugate:
        m_work1.assign(popValue());
        pushValue(m_work1.conjugate());
        return true;
    case Opcode::RealPart:
        m_work1.assign(popValue());
        pushValue(CalcSimplify::realPart(m_work1));
        return true;
    case Opcode::ImaginaryPart:
        m_work1.assign(popValue());
        pushValue(m_work1.imaginaryValue());
        return true;
    case Opcode::Numerator:
        m_work1.assign(popValue());
        pushValue(m_work1.numeratorValue());
        return true;
    case Opcode::Denominator:
        m_work1.assign(popValue());
        pushValue(m_work1.denominatorValue());
        return true;
    case Opcode::Count:
        popPair();
        pushValue(CalcSets::count(m_work2, m_work1));
        return true;
    case Opcode::Contains:
        popPair();
        pushNumber(CalcSets::contains(m_work2, m_work1) ? 1.0 : 0.0);
        return true;
    case Opcode::Join:
        popPair();
        pushValue(CalcSets::join(m_work2, m_work1));
        return true;
    case Opcode::Intersection:
        popPair();
        pushValue(CalcSets::intersection(m_work2, m_work1));
        return true;
    case Opcode::Complement:
        popPair();
        // The order of the arguments decides the result here, as in the subset tests below:
        // exchanging the two work values would ask the opposite question.
        m_work3.assign(CalcSets::complement(m_work2, m_work1));
        pushValue(m_work3);
        return true;
    case Opcode::IsSubset:
        popPair();
        pushNumber(CalcSets::isSubset(m_work2, m_work1) ? 1.0 : 0.0);
        return true;
    case Opcode::IsProperSubset:
        popPair();
        pushNumber(CalcSets::isProperSubset(m_work2, m_work1) ? 1.0 : 0.0);
        return true;
    case Opcode::ToBivariate:
        popPair();
        pushValue(CalcSets::toBivariate(m_work2, m_work1));
        return true;
    default:
        return false;
    }
}
