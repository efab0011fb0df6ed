// Sets this project's paths side by side with their peers on the same texts of bench/corpus and
// prints the time ratios:
//   equation parse      KaTeX's and mathjs's parsers              (bench_corpus equationParse)
//   LaTeX paste         temml                                      (bench_corpus latexPaste)
//   chemistry typeset   mhchem's parser                            (bench_corpus chemistryTypeset)
//   evaluator           mathjs evaluate, on doubles                (bench_evaluate evaluateCorpus)
//   structure drawing   RDKit's MolDraw2DCairo and MolDraw2DSVG    (bench_structureset)
//
//   node bench/compare.js [build-bench/bench]
//
// The JavaScript packages come from tests/js (./scripts/install-deps.sh installs them), the
// benchmark programs from build-bench (./bench.sh builds them). RDKit is Debian's python3-rdkit,
// run by /usr/bin/python3 through bench/rdkit_draw.py; without it the structure rows are left out.
//
// Every figure is CPU time per text, in microseconds. Five rounds are interleaved: each round runs
// every contender once, in turn, for at least a fifth of a second of CPU time, so a stretch of load
// on a shared machine falls on all of them alike. A row shows the medians of the five rounds with
// their spread (lowest-highest), and the ratio of the medians with the spread of the five rounds'
// own ratios. A ratio below 1 means this project's path is faster.
'use strict';

const path = require('path');
const fs = require('fs');
const { execFileSync } = require('child_process');
const { createRequire } = require('module');

const rounds = 5;
const secondsPerRun = 0.2;
// mathjs's evaluate needs about a second of CPU time before its compiled code settles (it runs
// 10 times slower in its first fifth of a second), so every JavaScript contender warms up that long.
const warmUpSeconds = 1;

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

// The process's CPU time in microseconds; it counts V8's own threads (compiler, collector) too,
// as they work for the code being timed.
function cpuMicroseconds() {
    const usage = process.cpuUsage();
    return usage.user + usage.system;
}

// CPU microseconds per text over whole passes through the texts.
function timeCpu(texts, run, seconds = secondsPerRun) {
    let passes = 0;
    let elapsed = 0;
    const start = cpuMicroseconds();
    do {
        texts.forEach(run);
        ++passes;
        elapsed = cpuMicroseconds() - start;
    } while (elapsed < seconds * 1e6);
    return elapsed / (passes * texts.length);
}

// A contender measures once and returns its figures by name; JavaScript ones are warmed up first.
function jsContender(name, texts, run) {
    return {
        warmUp: () => timeCpu(texts, run, warmUpSeconds),
        measure: () => ({ [name]: timeCpu(texts, run) }),
    };
}

// One run of a benchmark program: each benchmark's CPU time per text (its "texts" counter).
function benchContender(binary, filter) {
    const toMicroseconds = { ns: 1e-3, us: 1, ms: 1e3, s: 1e6 };
    const env = { ...process.env, QT_QPA_PLATFORM: 'offscreen', LC_ALL: 'en_US.UTF-8' };
    const measure = () => {
        const out = execFileSync(binary, [`--benchmark_filter=${filter}`, '--benchmark_format=json',
            `--benchmark_min_time=${secondsPerRun}`, '--benchmark_repetitions=1'],
        { maxBuffer: 1 << 26, env, stdio: ['ignore', 'pipe', 'ignore'] });
        const results = {};
        for (const b of JSON.parse(out).benchmarks) {
            if (b.run_type === 'iteration')
                results[b.run_name] = b.cpu_time * toMicroseconds[b.time_unit] / b.texts;
        }
        return results;
    };
    return { warmUp: () => {}, measure };
}

const python = '/usr/bin/python3';
const rdkitScript = path.join(__dirname, 'rdkit_draw.py');

function hasRdkit() {
    try {
        execFileSync(python, ['-c', 'import rdkit.Chem.Draw.rdMolDraw2D'], { stdio: 'ignore' });
        return true;
    } catch {
        return false;
    }
}

function rdkitContender() {
    const measure = () => {
        const out = JSON.parse(execFileSync(python, [rdkitScript, String(secondsPerRun)]));
        return { 'RDKit image': out.image, 'RDKit PNG': out.png, 'RDKit SVG': out.svg };
    };
    return { warmUp: () => {}, measure };
}

const argument = process.argv[2] || path.join(root, 'build-bench/bench');
const benchDirectory = fs.statSync(argument).isDirectory() ? argument : path.dirname(argument);
const program = (name) => path.join(benchDirectory, name);

const maths = column('maths.tsv', 1);
const mathjsLines = column('maths.tsv', 2);
const chemistry = column('chemistry.tsv', 1);
const expressions = column('evaluator.tsv', 1);

const contenders = [
    benchContender(program('bench_corpus'), '^(equationParse|latexPaste|chemistryTypeset)/'),
    benchContender(program('bench_evaluate'), '^evaluateCorpus$'),
];
// Each row: this project's figure, the peer it is compared with, the peer's figure.
const rows = [];
for (const count of [1, 10, 100, 500]) {
    const latex = joined(maths, count, ' + ');
    contenders.push(jsContender(`katex/${count}`, latex, (t) => katex.__parse(t, {})));
    rows.push([`equationParse/${count}`, 'KaTeX __parse', `katex/${count}`]);
    const mathjs = joined(mathjsLines, count, '; ');
    contenders.push(jsContender(`mathjs/${count}`, mathjs, (t) => math.parse(t)));
    rows.push([`equationParse/${count}`, 'mathjs parse', `mathjs/${count}`]);
}
for (const count of [1, 10, 100]) {
    const latex = joined(maths, count, ' + ');
    contenders.push(jsContender(`temml parse/${count}`, latex, (t) => temml.__parse(t, {})));
    rows.push([`latexPaste/${count}`, 'temml __parse', `temml parse/${count}`]);
    contenders.push(jsContender(`temml render/${count}`, latex, (t) => temml.renderToString(t)));
    rows.push([`latexPaste/${count}`, 'temml renderToString', `temml render/${count}`]);
}
for (const count of [1, 10, 100]) {
    const ce = joined(chemistry, count, ' + ');
    contenders.push(jsContender(`mhchem/${count}`, ce, (t) => mhchemParser.toTex(t, 'ce')));
    rows.push([`chemistryTypeset/${count}`, 'mhchem toTex', `mhchem/${count}`]);
}
// The evaluator gives "2*x+3" the value 3 (x, which has no value, counts as zero); mathjs is
// given x = 0 to do the same work instead of throwing.
const unknownNames = { x: 0 };
contenders.push(jsContender('mathjs evaluate', expressions, (t) => math.evaluate(t, unknownNames)));
rows.push(['evaluateCorpus', 'mathjs evaluate', 'mathjs evaluate']);

const rdkit = hasRdkit();
if (rdkit) {
    contenders.push(benchContender(program('bench_structureset'), '^BM_TypicalFormulas'));
    contenders.push(rdkitContender());
    rows.push(['BM_TypicalFormulas', 'RDKit Cairo image', 'RDKit image']);
    rows.push(['BM_TypicalFormulas', 'RDKit Cairo PNG', 'RDKit PNG']);
    rows.push(['BM_TypicalFormulasToSvg', 'RDKit SVG', 'RDKit SVG']);
}

contenders.forEach((c) => c.warmUp());
const samples = {};
for (let round = 0; round < rounds; ++round) {
    // Each round starts one contender further on, so none always follows the same neighbour.
    for (let i = 0; i < contenders.length; ++i) {
        const figures = contenders[(round + i) % contenders.length].measure();
        for (const [name, value] of Object.entries(figures))
            (samples[name] ??= new Array(rounds))[round] = value;
    }
}

function median(values) {
    const sorted = values.slice().sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
const digits = (value) => value.toFixed(value < 10 ? 2 : value < 1000 ? 1 : 0);
const spread = (values, format) => `${format(Math.min(...values))}-${format(Math.max(...values))}`;

const table = [];
for (const [own, reference, theirs] of rows) {
    const ours = samples[own];
    const others = samples[theirs];
    if (!ours || ours.includes(undefined))
        throw new Error(`no figure for ${own}: is ${benchDirectory} a Release build of the benchmarks?`);
    const ratios = ours.map((value, round) => value / others[round]);
    table.push([own, reference, digits(median(ours)), spread(ours, digits),
        digits(median(others)), spread(others, digits), (median(ours) / median(others)).toFixed(2),
        spread(ratios, (r) => r.toFixed(2))]);
}

const header = ['path', 'compared with', 'ours us', 'spread', 'theirs us', 'spread', 'ratio',
    'round ratios'];
const widths = header.map((h, i) => Math.max(h.length, ...table.map((r) => r[i].length)));
const line = (r) => r.map((c, i) => (i < 2 ? c.padEnd(widths[i]) : c.padStart(widths[i]))).join('  ');
console.log(`CPU microseconds per text, medians of ${rounds} interleaved rounds (spread: lowest-highest)`);
console.log(line(header));
table.forEach((r) => console.log(line(r)));
if (!rdkit) {
    console.log(`Structure rows skipped: ${python} cannot import RDKit's drawing `
        + '(apt-get install python3-rdkit).');
}
