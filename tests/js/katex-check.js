// Reads LaTeX formulas, one per line, from standard input and parses each with KaTeX, inline
// unless the argument --display asks for display mode (which environments such as equation need).
// Prints one line per failure and exits with 1 when any formula does not parse.
// KaTeX runs in strict mode, so input that LaTeX itself would refuse fails too. With
// --lenient it accepts what only KaTeX cannot typeset: typed characters outside its fonts,
// which LaTeX reads through its UTF-8 input.
'use strict';
const katex = require('katex');
const displayMode = process.argv.includes('--display');

const strict = process.argv.includes('--lenient') ? 'ignore' : 'error';
let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', () => {
    let failures = 0;
    const lines = input.split('\n').filter((line) => line.length > 0);
    lines.forEach((line, index) => {
        try {
            katex.renderToString(line, { throwOnError: true, strict, displayMode });
        } catch (error) {
            failures += 1;
            console.log(`line ${index + 1}: ${error.message}`);
        }
    });
    console.log(`${lines.length - failures} parsed, ${failures} failed (strict: ${strict})`);
    process.exit(failures > 0 ? 1 : 0);
});
