// Reads LaTeX formulas, one per line, from standard input and parses each with KaTeX, inline
// unless the argument --display asks for display mode (which environments such as equation need).
// Prints one line per failure and exits with 1 when any formula does not parse.
'use strict';
const katex = require('katex');
const displayMode = process.argv.includes('--display');

let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', () => {
    let failures = 0;
    const lines = input.split('\n').filter((line) => line.length > 0);
    lines.forEach((line, index) => {
        try {
            katex.renderToString(line, { throwOnError: true, strict: 'ignore', displayMode });
        } catch (error) {
            failures += 1;
            console.log(`line ${index + 1}: ${error.message}`);
        }
    });
    console.log(`${lines.length - failures} parsed, ${failures} failed`);
    process.exit(failures > 0 ? 1 : 0);
});
