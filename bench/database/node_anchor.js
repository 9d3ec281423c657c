// The anchor for the database benchmarks: Node's built-in JSON.parse and
// JSON.stringify(sortedCopy, null, 2) on the same files, timed the same way (median of runs,
// wall clock and CPU time of the process, which holds up better on a busy machine).
//   node node_anchor.js DIR SIZE...      prints one JSON object of median milliseconds
//   node node_anchor.js --peak-rss FILE  reads and parses FILE once and prints the entry count
//                                        and the peak resident size in KiB
//   node node_anchor.js --time-load FILE RUNS
//                                        reads and parses FILE RUNS times and prints the entry
//                                        count and the median wall and CPU milliseconds of one
'use strict';
const fs = require('fs');
const path = require('path');

function sortedCopy(value) {
    if (Array.isArray(value)) return value.map(sortedCopy);
    if (value !== null && typeof value === 'object') {
        const out = {};
        for (const key of Object.keys(value).sort()) out[key] = sortedCopy(value[key]);
        return out;
    }
    return value;
}

function median(values) {
    values.sort((a, b) => a - b);
    return values[Math.floor(values.length / 2)];
}

function measure(runs, work, warmUps = 3) {
    for (let i = 0; i < Math.min(warmUps, runs); i++) work(); // warm up the JIT
    const wall = [];
    const cpu = [];
    for (let i = 0; i < runs; i++) {
        const start = process.hrtime.bigint();
        const startCpu = process.cpuUsage();
        work();
        const usedCpu = process.cpuUsage(startCpu);
        wall.push(Number(process.hrtime.bigint() - start) / 1e6);
        cpu.push((usedCpu.user + usedCpu.system) / 1e3);
    }
    return { wall: median(wall), cpu: median(cpu) };
}

if (process.argv[2] === '--peak-rss') {
    const doc = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
    console.log(`${doc.entries.length} ${process.resourceUsage().maxRSS}`);
} else if (process.argv[2] === '--time-load') {
    // Reading the file is part of a load, as it is for the store; no warm-up runs, since a
    // program loads its document once.
    let parsed;
    const load = measure(Number(process.argv[4]), () => {
        parsed = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
    }, 0);
    console.log(`${parsed.entries.length} ${load.wall.toFixed(3)} ${load.cpu.toFixed(3)}`);
} else {
    const dir = process.argv[2];
    const result = {};
    for (const size of process.argv.slice(3).map(Number)) {
        const text = fs.readFileSync(path.join(dir, `documents-${size}.json`), 'utf8');
        const runs = size >= 100000 ? 5 : size >= 10000 ? 15 : 50;
        let parsed;
        const parse = measure(runs, () => { parsed = JSON.parse(text); });
        const copy = sortedCopy(parsed);
        let written;
        const stringify = measure(runs, () => { written = JSON.stringify(copy, null, 2); });
        if (parsed.entries.length !== size || written.length === 0) throw new Error('anchor run failed');
        result[size] = { parse, stringify };
    }
    console.log(JSON.stringify(result));
}
