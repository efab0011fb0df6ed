#include "WzEvaluator.h"

#include "EvaluatorOpcodes.h"
#include "FunctionTable.h"

#include <algorithm>
#include <bitset>
#include <iterator>
#include <utility>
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
    // One walk of the program against a set of the opcodes, not one walk per opcode.
    static const std::bitset<256> refused = [] {
        std::bitset<256> set;
        for (const int opcode : notEvaluableOpcodes())
            set.set(std::size_t(opcode));
        return set;
    }();
    for (const WzExec &instruction : m_program.instructions) {
        const int opcode = instruction.opcode;
        if (opcode >= 0 && opcode < int(refused.size()) && refused.test(std::size_t(opcode)))
            return false;
    }
    return true;
}

void WzEvaluator::insertDefaultArguments()
{
    // One walk with a frame per open bracket, instead of a search for each function's closing
    // bracket and an insertion into the middle of the program for each default, so that long
    // programs take time in proportion to their length. The instructions added (separators,
    // numbers, argument-list ends) take no defaults themselves.
    struct Frame
    {
        const DefaultArguments *defaults;
        int separators;
    };
    // Most programs call no function that takes defaults; they stay as they are.
    bool anyDefaults = false;
    for (int i = 0; !anyDefaults && m_program.opcodeAt(i) != Opcode::None; ++i) {
        anyDefaults = m_program.opcodeAt(i + 1) == Opcode::OpenBracket
            && defaultArgumentsFor(m_program.opcodeAt(i)) != nullptr;
    }
    if (!anyDefaults)
        return;
    std::vector<Frame> frames;
    QList<WzExec> result;
    result.reserve(m_program.count());
    const DefaultArguments *pending = nullptr;
    int i = 0;
    for (; m_program.opcodeAt(i) != Opcode::None; ++i) {
        const WzExec &instruction = m_program.instructions.at(i);
        const int opcode = instruction.opcode;
        if (opcode == Opcode::OpenBracket || opcode == Opcode::SecondOpenBracket) {
            frames.push_back({opcode == Opcode::OpenBracket ? pending : nullptr, 0});
        } else if (opcode == Opcode::Separator && !frames.empty()) {
            ++frames.back().separators;
        } else if ((opcode == Opcode::CloseBracket || opcode == Opcode::SecondCloseBracket)
            && !frames.empty()) {
            const Frame frame = frames.back();
            frames.pop_back();
            if (frame.defaults) {
                for (int c = frame.separators; c < frame.defaults->count - 1; ++c) {
                    result.append(WzExec(Opcode::Separator, 0.0));
                    result.append(WzExec(Opcode::Number, frame.defaults->values[c]));
                }
                result.append(WzExec(Opcode::ArgumentListEnd, 0.0));
            }
        }
        pending = m_program.opcodeAt(i + 1) == Opcode::OpenBracket ? defaultArgumentsFor(opcode)
                                                                   : nullptr;
        result.append(instruction);
    }
    // A function whose bracket nothing closes gets no defaults; what follows an unknown word
    // (opcode 0, the end of every walk) stays as it was.
    result.append(m_program.instructions.mid(i));
    m_program.instructions = std::move(result);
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
    // A program without a function-analysis opcode has nothing to cut.
    const bool anyFunction = std::any_of(m_program.instructions.cbegin(),
        m_program.instructions.cend(), [](const WzExec &instruction) {
            return instruction.opcode >= Opcode::FunctionMaximum
                && instruction.opcode <= Opcode::FunctionZero;
        });
    if (!anyFunction)
        return;
    // One walk that copies the program, taking each function argument out whole.
    QList<WzExec> result;
    result.reserve(m_program.count());
    const int count = m_program.count();
    for (int i = 0; i < count; ++i) {
        const WzExec &instruction = m_program.instructions.at(i);
        result.append(instruction);
        const int opcode = instruction.opcode;
        if (opcode < Opcode::FunctionMaximum || opcode > Opcode::FunctionZero
            || m_program.opcodeAt(i + 1) != Opcode::OpenBracket)
            continue;
        result.append(m_program.instructions.at(i + 1));
        // The function ends at the first separator outside any bracket inside it, or at the
        // closing bracket of the argument list.
        int end = i + 2;
        for (int depth = 0; end < count; ++end) {
            const int at = m_program.opcodeAt(end);
            if (at == Opcode::Separator && depth == 0)
                break;
            if (at == Opcode::OpenBracket || at == Opcode::SecondOpenBracket)
                ++depth;
            else if (at == Opcode::CloseBracket || at == Opcode::SecondCloseBracket) {
                if (depth == 0)
                    break;
                --depth;
            }
        }
        WzExecArray function;
        function.instructions = m_program.instructions.mid(i + 2, end - i - 2);
        const int index = m_program.addSubProgram(function) - 1;
        result.append(WzExec(Opcode::SubProgramReference, index));
        i = end - 1;
    }
    m_program.instructions = std::move(result);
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
        } else if (opcode == Opcode::Multiply && instruction.value == Opcode::ExponentNegation) {
            // The negation of an exponent groups from the right like the power it follows.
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
    // becomes 5, 2, C. Each match drops a "*" or "^" before the letter and the "*" after it, and
    // the window moves on from the right; the kept instructions gather in reverse, so that one
    // walk does it. A program without either letter has no window to drop.
    const bool anyLetter = std::any_of(
        program.instructions.cbegin(), program.instructions.cend(), [](const WzExec &instruction) {
            return instruction.opcode == Opcode::Permutations
                || instruction.opcode == Opcode::Combinations;
        });
    if (!anyLetter)
        return;
    std::vector<WzExec> reversed;
    reversed.reserve(std::size_t(program.count()));
    for (int k = program.count() - 1; k >= 0; --k) {
        const WzExec &instruction = program.instructions.at(k);
        const std::size_t kept = reversed.size();
        const bool match = kept >= 2
            && (instruction.opcode == Opcode::Power || instruction.opcode == Opcode::Multiply)
            && (reversed[kept - 1].opcode == Opcode::Permutations
                || reversed[kept - 1].opcode == Opcode::Combinations)
            && reversed[kept - 2].opcode == Opcode::Multiply;
        if (match) {
            const WzExec letter = reversed.back();
            reversed.pop_back();
            reversed.back() = letter;
        } else {
            reversed.push_back(instruction);
        }
    }
    program.instructions = QList<WzExec>(
        std::make_move_iterator(reversed.rbegin()), std::make_move_iterator(reversed.rend()));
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
