#include "WzEvaluator.h"

#include "EvaluatorOpcodes.h"
#include "FunctionTable.h"

#include <vector>

namespace {

bool isOperand(int opcode)
{
    switch (opcode) {
    case 1:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 15:
    case 44:
    case 45:
    case 46:
    case 61:
    case 63:
    case Opcode::SubProgramReference:
        return true;
    default:
        return false;
    }
}

bool isTextLiteral(int opcode)
{
    return opcode == Opcode::TextLiteral || opcode == Opcode::QuotedTextLiteral
        || opcode == Opcode::PlainTextLiteral || opcode == Opcode::ProtectedTextLiteral;
}

bool isAdditive(int opcode)
{
    return opcode == Opcode::Add || opcode == Opcode::Subtract || opcode == Opcode::PlusMinus;
}

bool isMultiplicative(int opcode)
{
    return opcode == Opcode::Multiply || opcode == Opcode::Divide;
}

bool isRelation(int opcode)
{
    switch (opcode) {
    case Opcode::Equal:
    case Opcode::Greater:
    case Opcode::GreaterOrEqual:
    case Opcode::Less:
    case Opcode::LessOrEqual:
    case Opcode::NotEqual:
        return true;
    default:
        return false;
    }
}

// What a closing bracket leaves on the stack below its opening bracket: operators, another
// bracket, the bottom. Anything else there is the function that owns the bracket.
bool staysBelowBracket(int opcode)
{
    switch (opcode) {
    case Opcode::None:
    case 1:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 29:
    case 46:
    case Opcode::PlusMinus:
        return true;
    default:
        return isRelation(opcode);
    }
}

// The operator stack of the postfix conversion. It grows with the nesting of the expression;
// popping an empty stack gives 0, the bottom.
class OperatorStack
{
public:
    void push(int opcode)
    {
        if (opcode != Opcode::None)
            m_values.push_back(opcode);
    }
    int pop()
    {
        if (m_values.empty())
            return Opcode::None;
        const int top = m_values.back();
        m_values.pop_back();
        return top;
    }

private:
    std::vector<int> m_values;
};

void appendText(WzExecArray &program, const WzExec &instruction)
{
    switch (instruction.opcode) {
    case Opcode::TextLiteral:
        program.addQuotedText(instruction.text);
        break;
    case Opcode::QuotedTextLiteral:
        program.addLiteralText(instruction.text);
        break;
    case Opcode::PlainTextLiteral:
        program.addPlainText(instruction.text);
        break;
    default:
        program.addText(instruction.text);
        break;
    }
}

// Pops and appends down to the nearest "(" or the bottom, which stay; `stopAt` may name further
// opcodes that stay.
template<typename Stop>
void popDownTo(OperatorStack &stack, WzExecArray &program, Stop stopAt)
{
    for (int top = stack.pop();; top = stack.pop()) {
        if (top == Opcode::None || top == Opcode::OpenBracket || stopAt(top)) {
            stack.push(top);
            return;
        }
        program.add(top);
    }
}

} // namespace

bool WzEvaluator::isEvaluable() const
{
    if (m_program.count() == 0)
        return false;
    for (const int opcode : notEvaluableOpcodes()) {
        if (m_program.find(opcode, 0) >= 0)
            return false;
    }
    return true;
}

void WzEvaluator::insertDefaultArguments()
{
    for (int i = 0; m_program.opcodeAt(i) != Opcode::None; ++i)
        insertDefaultArgument(i, m_program.opcodeAt(i));
}

void WzEvaluator::insertDefaultArgument(int i, int opcode)
{
    const DefaultArguments *defaults = defaultArgumentsFor(opcode);
    if (!defaults || m_program.opcodeAt(i + 1) != Opcode::OpenBracket)
        return;
    int j = m_program.findClose(i + 1);
    // An opening bracket that nothing closes gets no defaults.
    if (j < 0 || j >= m_program.count())
        return;
    int separators = 0;
    for (int k = i + 2; k < j; ++k) {
        const int at = m_program.opcodeAt(k);
        if (at == Opcode::OpenBracket)
            k = m_program.findClose(k);
        else if (at == Opcode::Separator)
            ++separators;
    }
    for (; separators < defaults->count - 1; ++separators) {
        m_program.insertOpcode(Opcode::Separator, j);
        m_program.insertValue(defaults->values[separators], j + 1);
        j += 2;
    }
    m_program.insertOpcode(Opcode::ArgumentListEnd, j);
}

void WzEvaluator::cutOutSubPrograms()
{
    for (int i = 0; i < m_program.count(); ++i) {
        const int opcode = m_program.opcodeAt(i);
        if (opcode < Opcode::FunctionMaximum || opcode > Opcode::FunctionZero
            || m_program.opcodeAt(i + 1) != Opcode::OpenBracket)
            continue;
        // The first argument ends at the first separator outside any bracket inside it, or at
        // the function's closing bracket.
        const int close = m_program.findClose(i + 1);
        int end = i + 2;
        for (int depth = 0; end < close; ++end) {
            const int at = m_program.opcodeAt(end);
            if (at == Opcode::Separator && depth == 0)
                break;
            if (at == Opcode::OpenBracket || at == Opcode::SecondOpenBracket)
                ++depth;
            else if (at == Opcode::CloseBracket || at == Opcode::SecondCloseBracket)
                --depth;
        }
        WzExecArray function;
        for (int k = i + 2; k < end; ++k) {
            function.append(m_program.instructionAt(k));
            m_program.set(k, Opcode::NoOp, 0.0);
        }
        const int index = m_program.addSubProgram(function) - 1;
        const WzExec reference(Opcode::SubProgramReference, index);
        if (end > i + 2)
            m_program.instructionAt(i + 2) = reference;
        else
            m_program.instructions.insert(i + 2, reference);
        m_program.removeNoOps();
    }
}

void WzEvaluator::toPostfix(WzExecArray &program, bool mapYToX)
{
    const QList<WzExec> source = program.instructions;
    program.clear();
    OperatorStack stack;
    for (const WzExec &instruction : source) {
        const int opcode = instruction.opcode;
        if (opcode == Opcode::None)
            break;
        if (isOperand(opcode)) {
            program.append(instruction);
        } else if (isAdditive(opcode)) {
            // Relations bind more loosely than "+" and "-": they stay on the stack.
            popDownTo(stack, program, isRelation);
            stack.push(opcode);
        } else if (isMultiplicative(opcode)) {
            popDownTo(stack, program,
                [](int top) { return !isMultiplicative(top) && top != Opcode::Power; });
            stack.push(opcode);
        } else if (isRelation(opcode)) {
            popDownTo(stack, program, [](int) { return false; });
            stack.push(opcode);
        } else if (opcode == Opcode::CloseBracket || opcode == Opcode::Separator) {
            int top = stack.pop();
            for (; top != Opcode::None && top != Opcode::OpenBracket; top = stack.pop())
                program.add(top);
            if (opcode == Opcode::CloseBracket) {
                const int owner = stack.pop();
                if (staysBelowBracket(owner))
                    stack.push(owner);
                else
                    program.add(owner);
            } else {
                stack.push(top);
                program.add(Opcode::Separator);
            }
        } else if (opcode == Opcode::LetterY || opcode == Opcode::Phi) {
            program.add(mapYToX ? Opcode::LetterX : Opcode::LetterY);
        } else if (opcode == Opcode::Theta) {
            program.add(Opcode::LetterX);
        } else if (isTextLiteral(opcode)) {
            appendText(program, instruction);
        } else {
            stack.push(opcode);
        }
    }
    for (int top = stack.pop(); top != Opcode::None && top != Opcode::OpenBracket;
         top = stack.pop())
        program.add(top);

    // nCr and nPr: "5C2" compiles to 5, "*", C, "*", 2, whose postfix form 5, 2, "*", C, "*"
    // becomes 5, 2, C.
    for (int k = program.count() - 3; k >= 0; --k) {
        const int first = program.opcodeAt(k);
        const int middle = program.opcodeAt(k + 1);
        if ((first == Opcode::Power || first == Opcode::Multiply)
            && (middle == Opcode::Permutations || middle == Opcode::Combinations)
            && program.opcodeAt(k + 2) == Opcode::Multiply) {
            program.set(k, Opcode::NoOp, 0.0);
            program.set(k + 2, Opcode::NoOp, 0.0);
            program.removeNoOps();
        }
    }
}

void WzEvaluator::removeNoOps(WzExecArray &program)
{
    for (WzExec &instruction : program.instructions) {
        if (instruction.opcode == Opcode::Separator
            || instruction.opcode == Opcode::ArgumentListEnd)
            instruction.set(Opcode::NoOp, 0.0);
    }
    program.removeNoOps();
}
