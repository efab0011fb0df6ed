// Reads calculator texts (the linear text that the expression evaluator compiles), one per line,
// from standard input, evaluates each with mathjs and prints one line per text: its value, or
// "error: " and the reason. The evaluator's own words are read as it reads them: pi as the Greek
// letter, arc functions, cosec, ln for the natural logarithm, log to base 10, gint as the
// greatest integer.
'use strict';
const math = require('mathjs');

const scope = new Map([
    ['\u03C0', math.pi],
    ['arcsin', math.asin],
    ['arccos', math.acos],
    ['arctan', math.atan],
    ['arcsec', math.asec],
    ['arccosec', math.acsc],
    ['arccot', math.acot],
    ['cosec', math.csc],
    ['ln', math.log],
    ['log', math.log10],
    ['gint', math.floor],
]);

let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', () => {
    const lines = input.split('\n').filter((line) => line.length > 0);
    for (const line of lines) {
        try {
            const value = math.evaluate(line, scope);
            console.log(typeof value === 'number' ? value.toPrecision(17) : `error: not a number: ${math.format(value)}`);
        } catch (error) {
            console.log(`error: ${error.message}`);
        }
    }
});
