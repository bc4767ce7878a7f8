// inkjs, the JavaScript runtime of the ink narrative language, on a story shaped like
// dispatch_bench's generated one: 10,000 knots, each a line of text and three sticky
// choices (one that diverts on, one that rolls 3 in 10 to end the visit or divert
// elsewhere, one that rolls the same way with a line of its own).  A visit starts at a
// random knot (ChoosePathString, as a tap on a place) and runs until the story ends
// there; every choice is taken at random and followed by ContinueMaximally.
//
//   node inkjs_bench.js INKJS_DIR [SECONDS]
// Prints one JSON line: the compiled story's size, its load time (new Story from the
// JSON text, median of five) and the choices a second over SECONDS (default 3).
"use strict";
const path = require("path");
const inkDir = path.resolve(process.argv[2]);
const inkjs = require(path.join(inkDir, "dist", "ink-full.js"));
const seconds = Number(process.argv[3] || 3);
const KNOTS = Number(process.env.KNOTS || 10000);

const knot = (n) => `E${((n % KNOTS) + KNOTS) % KNOTS}`;
let source = "-> DONE\n";
for (let i = 0; i < KNOTS; ++i) {
    source += `=== ${knot(i)} ===\n第${i}幕：雨还在下，墨川推开了一扇门。\n`;
    source += `+ [翻看] -> ${knot(i + 1)}\n`;
    source += `+ [硬闯]\n  {RANDOM(1, 10) <= 3:\n    门开了，墨川先走了进去。\n    -> DONE\n  }\n  -> ${knot(i * 31 + 3)}\n`;
    source += `+ [细查]\n  {RANDOM(1, 10) <= 3:\n    灯下压着一张字条。\n    -> DONE\n  }\n  -> ${knot(i * 17 + 11)}\n`;
}

const compileStart = process.hrtime.bigint();
const compiler = new inkjs.Compiler(source);
let compiled;
try {
    compiled = compiler.Compile();
} catch (failure) {
    console.error(`ink compile failed: ${compiler.errors.slice(0, 5).join("; ")}`);
    process.exit(1);
}
const json = compiled.ToJson();
const compileMs = Number(process.hrtime.bigint() - compileStart) / 1e6;

const loads = [];
let story = null;
for (let run = 0; run < 5; ++run) {
    const start = process.hrtime.bigint();
    story = new inkjs.Story(json);
    loads.push(Number(process.hrtime.bigint() - start) / 1e6);
}
loads.sort((a, b) => a - b);

let seed = 20240611;
const random = (count) => {
    seed = (seed * 1103515245 + 12345) & 0x7fffffff;
    return seed % count;
};
let choices = 0;
const end = process.hrtime.bigint() + BigInt(Math.round(seconds * 1e9));
const started = process.hrtime.bigint();
while (process.hrtime.bigint() < end) {
    for (let visit = 0; visit < 100; ++visit) {
        story.ChoosePathString(knot(random(KNOTS)));
        story.ContinueMaximally();
        for (let step = 0; step < 64 && story.currentChoices.length > 0; ++step) {
            story.ChooseChoiceIndex(random(story.currentChoices.length));
            ++choices;
            story.ContinueMaximally();
        }
    }
}
const elapsed = Number(process.hrtime.bigint() - started) / 1e9;
console.log(JSON.stringify({
    inkjs: require(path.join(inkDir, "package.json")).version,
    knots: KNOTS,
    json_mb: Buffer.byteLength(json) / 1e6,
    compile_ms: compileMs,
    load_ms: loads[2],
    choices_per_second: choices / elapsed,
}));
