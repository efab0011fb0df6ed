// Times KaTeX's and mathjs's parsers, temml and mhchem's parser on the corpus that bench_corpus
// runs, runs bench_corpus, and prints the time ratios of the three paths to them.
//
//   node bench/compare.js [path/to/bench_corpus]
//
// The JavaScript packages come from tests/js (npm ci there first); the benchmark program from
// build-bench (./bench.sh builds it). A ratio below 1 means this project's path is faster.
'use strict';

const path = require('path');
const fs = require('fs');
const { execFileSync } = require('child_process');
const { createRequire } = require('module');

const root = path.resolve(__dirname, '..');
const jsRequire = createRequire(path.join(root, 'tests/js/package.json'));
const katex = jsRequire('katex');
const math = jsRequire('mathjs');
const temml = jsRequire('temml');
const { mhchemParser } = jsRequire('mhchemparser');

function column(file, index) {
    return fs.readFileSync(path.join(__dirname, 'corpus', file), 'utf8').split('\n')
        .filter((row) => row && !row.startsWith('#'))
        .map((row) => row.split('\t')[index]);
}

// The same texts as bench_corpus's joinedTexts.
function joined(lines, count, joiner) {
    if (count === 1)
        return lines.slice();
    const texts = [];
    for (let t = 0; t < 8; ++t) {
        const parts = [];
        for (let j = 0; j < count; ++j)
            parts.push(lines[(t * count + j) % lines.length]);
        texts.push(parts.join(joiner));
    }
    return texts;
}

// Microseconds per text: warm up, then the best of five runs of at least a fifth of a second
// each over the whole set (the best run is the one least disturbed by other work on the machine).
function time(texts, run) {
    const deadline = (ms) => process.hrtime.bigint() + BigInt(ms * 1e6);
    for (let end = deadline(200); process.hrtime.bigint() < end;)
        texts.forEach(run);
    let best = Infinity;
    for (let repeat = 0; repeat < 5; ++repeat) {
        let rounds = 0;
        const start = process.hrtime.bigint();
        for (let end = deadline(200); process.hrtime.bigint() < end; ++rounds)
            texts.forEach(run);
        const elapsed = Number(process.hrtime.bigint() - start) / 1e3;
        best = Math.min(best, elapsed / (rounds * texts.length));
    }
    return best;
}

// The benchmark's own best of five repetitions in wall-clock time per text, as the JavaScript
// side is timed (each iteration runs over the whole set of texts).
function ours(binary) {
    const out = execFileSync(binary, ['--benchmark_filter=^(equationParse|latexPaste|chemistryTypeset)/',
        '--benchmark_format=json', '--benchmark_min_time=0.2', '--benchmark_repetitions=5'],
        { maxBuffer: 1 << 26 });
    const toMicroseconds = { ns: 1e-3, us: 1, ms: 1e3, s: 1e6 };
    const results = {};
    for (const b of JSON.parse(out).benchmarks) {
        if (b.run_type !== 'iteration')
            continue;
        const perText = b.real_time * toMicroseconds[b.time_unit] / b.texts;
        results[b.run_name] = Math.min(results[b.run_name] ?? Infinity, perText);
    }
    return results;
}

const binary = process.argv[2] || path.join(root, 'build-bench/bench/bench_corpus');
const mine = ours(binary);

const maths = column('maths.tsv', 1);
const mathjsLines = column('maths.tsv', 2);
const chemistry = column('chemistry.tsv', 1);

const rows = [];
const compare = (name, count, reference, theirs) => {
    const own = mine[`${name}/${count}`];
    rows.push([`${name}/${count}`, reference, own.toFixed(2), theirs.toFixed(2), (own / theirs).toFixed(2)]);
};
for (const count of [1, 10, 100, 500]) {
    const latex = joined(maths, count, ' + ');
    compare('equationParse', count, 'KaTeX __parse', time(latex, (t) => katex.__parse(t, {})));
    const mathjs = joined(mathjsLines, count, '; ');
    compare('equationParse', count, 'mathjs parse', time(mathjs, (t) => math.parse(t)));
}
for (const count of [1, 10, 100]) {
    const latex = joined(maths, count, ' + ');
    compare('latexPaste', count, 'temml __parse', time(latex, (t) => temml.__parse(t, {})));
    compare('latexPaste', count, 'temml renderToString', time(latex, (t) => temml.renderToString(t)));
}
for (const count of [1, 10, 100]) {
    const ce = joined(chemistry, count, ' + ');
    compare('chemistryTypeset', count, 'mhchem toTex', time(ce, (t) => mhchemParser.toTex(t, 'ce')));
}

const header = ['path/joined', 'compared with', 'ours us', 'theirs us', 'ratio'];
const widths = header.map((h, i) => Math.max(h.length, ...rows.map((r) => r[i].length)));
const line = (r) => r.map((c, i) => (i < 2 ? c.padEnd(widths[i]) : c.padStart(widths[i]))).join('  ');
console.log(line(header));
rows.forEach((r) => console.log(line(r)));
