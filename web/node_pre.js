// Node 18 and later have a global fetch, which emscripten 3.1.6 then takes for a
// browser's and asks for the .wasm by URL, which fails for a file path.  Within this
// script, fetch is none, so node reads the file from disk.
var fetch = undefined;
