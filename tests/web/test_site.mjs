// A copy of the site, assembled by scripts/assemble-web-site.py in a folder
// of its own from a copy of the module, for a test that builds the site
// anew between two visits. Imported before harness.mjs, it points the
// harness's server at the copy; the folder is removed when the test process
// ends.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const repoDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const moduleDir = path.join(repoDir, "build/web/module/web");
const iconsDir = path.join(repoDir, "build/web/icons");

const root = fs.mkdtempSync(path.join(os.tmpdir(), "serpina-site-"));
process.on("exit", () => fs.rmSync(root, { recursive: true, force: true }));

const module = path.join(root, "module");
fs.mkdirSync(module);
for (const name of ["serpina.js", "serpina.wasm"]) fs.copyFileSync(path.join(moduleDir, name), path.join(module, name));

// The module's script in the copy's build, which a test may change to make
// a new build of the site.
export const moduleScript = path.join(module, "serpina.js");

export const testSiteDir = path.join(root, "site");

// Builds the site anew from the module as it stands.
export function assembleTestSite() {
  execFileSync("python3", [path.join(repoDir, "scripts/assemble-web-site.py"), module, iconsDir, testSiteDir], { stdio: "inherit" });
}

assembleTestSite();
process.env.SERPINA_WEB_SITE = testSiteDir;

// Every file of the site, as paths from its root ("icons/serpina-32.png");
// not the Brotli encodings beside them (NAME.br), which a host may send in
// their place but which are no files of their own to the page.
export function siteFiles(dir = testSiteDir) {
  return fs
    .readdirSync(dir, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile() && !e.name.endsWith(".br"))
    .map((e) => path.relative(dir, path.join(e.parentPath ?? e.path, e.name)).split(path.sep).join("/"))
    .sort();
}
