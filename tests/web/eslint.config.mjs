// ESLint's recommended rules over the page's scripts and their tests, run
// from the repository's root by scripts/check-js.sh (with --config, so the
// patterns below are from the root). The packages come from this folder's
// package.json, pinned with the browser tests'.
import js from "@eslint/js";
import globals from "globals";

// The page's modules, the service worker, and the tests: in the browser
// tests' processes under node, and under node alone.
const page = "web/*.js";
const worker = "web/sw.js";
const browserTests = "tests/web/*.mjs";
const pageWatcher = "tests/web/page_watch.js";
// The unit tests where they are and where they may move.
const unitTests = ["tests/web/unit/*.mjs"];

export default [
  { ignores: ["build*/", "**/node_modules/"] },
  js.configs.recommended,
  {
    files: [page],
    ignores: [worker],
    languageOptions: { sourceType: "module", globals: globals.browser },
  },
  {
    files: [worker],
    languageOptions: { sourceType: "script", globals: globals.serviceworker },
  },
  {
    // The tests hand functions to the page (evaluate, waitForFunction),
    // which run there and reach the page's globals.
    files: [browserTests],
    languageOptions: { sourceType: "module", globals: { ...globals.node, ...globals.browser } },
  },
  {
    files: [pageWatcher],
    languageOptions: { sourceType: "script", globals: globals.browser },
  },
  {
    files: unitTests,
    languageOptions: { sourceType: "module", globals: globals.node },
  },
];
