// Outputs of the equation parser and the paste converters on a seeded corpus of a few thousand
// random and typical texts, against digests recorded before the parse paths were made faster.
// Any change of a token tree, a calculator text or a paste result shows here with its text.
// WZ_RECORD_OUTPUTS=1 writes the digests anew (only after a deliberate change of behaviour).
#include "EngineMarkers.h"
#include "Quenra.h"
#include "TokenDump.h"
#include "WzMathMarkupConverter.h"
#include "WzQOptions.h"

#include "EquationCorpus.h"
#include "OutputRecord.h"
#include "TestData.h"

#include <QStringList>
#include <QTest>

#include <functional>

class TestOutputRegression : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void outputsMatchTheRecord_data();
    void outputsMatchTheRecord();
};

namespace {

using EquationCorpus::equationCorpus;
using EquationCorpus::latexCorpus;
using EquationCorpus::mathMLCorpus;

QString equationOutputs(const QString &text)
{
    // The equations keep their keyword tables between texts, as their owners do.
    static Quenra typeset;
    static Quenra evaluated;
    static WzQOptions typesetOptions;
    static WzQOptions evaluatorOptions(7);
    QString out;
    for (Quenra *equation : {&typeset, &evaluated}) {
        if (equation == &typeset)
            equation->Set(text, typesetOptions);
        else
            equation->Set(text, evaluatorOptions, nullptr, true);
        dumpTokenList(equation->rootList, out, QString());
        out += QLatin1Char('\n') + equation->toCalculatorText(true) + QLatin1Char('\n')
            + equation->toCalculatorText(false) + QLatin1Char('\n')
            + equation->rootList.toNumericText() + QLatin1Char('\n')
            + equation->rootList.toLinearText(false) + QLatin1Char('\n');
    }
    return out;
}

struct Path
{
    const char *name;
    std::function<QStringList()> corpus;
    std::function<QString(const QString &)> outputs;
};

const Path paths[] = {
    {"equation", equationCorpus, equationOutputs},
    {"latex-paste", latexCorpus, WzMathMarkupConverter::latexToEquationText},
    {"mathml-paste", mathMLCorpus, WzMathMarkupConverter::mathMLToEquationText},
};

QString recordPath(const char *name)
{
    return testDataPath(QStringLiteral("equation/regression/%1.txt").arg(QLatin1String(name)));
}

} // namespace

void TestOutputRegression::initTestCase()
{
    // Texts longer than 20 characters are written to the debug output as they are parsed.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });
}

void TestOutputRegression::outputsMatchTheRecord_data()
{
    QTest::addColumn<int>("path");
    for (int i = 0; i < int(std::size(paths)); ++i)
        QTest::newRow(paths[i].name) << i;
}

void TestOutputRegression::outputsMatchTheRecord()
{
    QFETCH(int, path);
    const Path &p = paths[path];
    compareWithRecord(recordPath(p.name), p.corpus(), p.outputs);
}

QTEST_GUILESS_MAIN(TestOutputRegression)
#include "tst_outputregression.moc"
