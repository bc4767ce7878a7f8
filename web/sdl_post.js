// SDL's audio code calls two helpers that emscripten 3.1.6 only brings into builds that
// use its own SDL port: dynCall(signature, function, arguments), and
// autoResumeAudioContext(context), which resumes the sound once the player first taps
// or presses a key (browsers keep it shut until then).
if (typeof dynCall === "undefined") {
  var dynCall = function (signature, pointer, args) {
    return wasmTable.get(pointer).apply(null, args || []);
  };
}
if (typeof autoResumeAudioContext === "undefined") {
  var autoResumeAudioContext = function (context) {
    const events = ["pointerdown", "touchend", "keydown", "mousedown"];
    const resume = function () {
      if (context.state === "suspended") context.resume();
      if (context.state === "running")
        for (const type of events) document.removeEventListener(type, resume, true);
    };
    for (const type of events) document.addEventListener(type, resume, true);
  };
}
