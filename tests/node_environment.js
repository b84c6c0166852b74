// Emscripten's C library starts with an environment of its own few
// variables; a test under node reads node's, as it would natively.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  Object.assign(ENV, process.env);
});
