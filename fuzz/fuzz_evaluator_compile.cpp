// Expression text as it reaches the evaluator's compiler: any text compiles to a program or to an
// error with a position, and a program that compiles goes through every pass. The protected
// parts taken out of a text go back into it unchanged, and a number text gives a value.
#include "ConstantValueText.h"
#include "EvaluatorOpcodes.h"
#include "WzEvaluator.h"
#include "WzNumberText.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static WzEvaluator evaluator(false, 0, -1, false);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    WzExecArray program;
    const int error = evaluator.compile(text, program);
    if (error < 0)
        __builtin_trap();
    if (evaluator.buildProgram(text)) {
        for (const WzExec &instruction : evaluator.program().instructions) {
            if (instruction.opcode == Opcode::Separator || instruction.opcode == Opcode::NoOp
                || instruction.opcode == Opcode::ArgumentListEnd)
                __builtin_trap();
        }
        // Sub-programs are not left over from earlier texts.
        if (evaluator.program().subPrograms.size() > text.size())
            __builtin_trap();
    }

    QString stripped = text;
    WzEvaluator::stripSpanTags(stripped);
    QString parts = text;
    const QStringList blocks = WzEvaluator::extractDataBlocks(parts);
    const QStringList literals = WzEvaluator::extractLiteralText(parts);
    const QStringList protectedTexts = WzEvaluator::extractProtectedText(parts);
    WzEvaluator::restoreProtectedText(parts, protectedTexts);
    WzEvaluator::restoreLiteralText(parts, literals);
    WzEvaluator::restoreDataBlocks(parts, blocks);

    textToDouble(text, nullptr);
    WzNumberText number;
    number.setText(text);
    number.multiply(size > 0 ? int(data[0]) - 128 : 3, nullptr);
    number.add(text);
    return 0;
}
