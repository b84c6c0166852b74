#!/usr/bin/env python3
"""Puts the static site together: the page's style and manifest from web/,
its scripts bundled into one module (main.js), the module, the icons, and the service worker with the list of every file and a version
made from their contents. Files whose contents did not change are left as
they are, and files that no longer belong to the site are removed.

Beside each file that compresses, its Brotli encoding (NAME.br), for hosts
that serve such files to browsers that take them (nginx's brotli_static,
Caddy's precompressed); no list holds them, since they are the same files.

Usage: assemble-web-site.py MODULE_DIR ICONS_DIR SITE_DIR
"""
import hashlib
import html
import os
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
WEB = ROOT / "web"
# Pinned in scripts/bundle/package-lock.json; build-web.sh installs it.
BUNDLER = ROOT / "scripts" / "bundle" / "node_modules" / ".bin" / "esbuild"


def rules_text():
    # The rules text as the desktop holds it, one string per line.
    source = (ROOT / "app" / "rules_text.cpp").read_text(encoding="utf-8")
    lines = re.findall(r'QStringLiteral\("([^"\\]*)"\)', source)
    if len(lines) != 33:
        sys.exit(f"app/rules_text.cpp: expected the 33 lines of the rules text, found {len(lines)}")
    return "\n".join(lines)


def minified_glue(module):
    # Emscripten's glue as it made it, but minified as the page's own
    # scripts are: 24.7 KB become 14.6 (6.7 KB gzipped become 5.2), which a
    # first visit downloads before its first board. Names the module calls
    # by stay, since a minifier renames only what it can see is local.
    command = [str(BUNDLER), str(module / "serpina.js"), "--format=esm", "--minify", "--charset=utf8",
               "--log-level=warning"]
    return subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout


def bundle():
    # The page's scripts as one module, minified: over HTTP/1.1 a browser
    # keeps six connections to a host, so every file past six waited for a
    # round trip of its own. The module's glue stays a file of its own (the
    # tests put theirs in its place).
    if not BUNDLER.is_file():
        sys.exit(f"no {BUNDLER.relative_to(ROOT)}: (cd scripts/bundle && npm ci) installs it")
    command = [str(BUNDLER), str(WEB / "main.js"), "--bundle", "--format=esm", "--minify", "--charset=utf8",
               "--external:./serpina.js", "--log-level=warning"]
    return subprocess.run(command, check=True, stdout=subprocess.PIPE).stdout


def preloads(modules):
    # Every module is asked for with the page, rather than after the one
    # that imports it. Not main.js, which the page's script element asks
    # for already: Firefox fails a preload of the module that element is
    # loading. The WebAssembly first, the most bytes, without crossorigin:
    # web/module_file.js fetches it in the one way each engine matches
    # with this preload.
    links = ['<link rel="preload" href="serpina.wasm" as="fetch">']
    links += [f'<link rel="modulepreload" href="{name}">' for name in modules if name != "main.js"]
    return "\n".join(links)


def page(modules):
    text = (WEB / "index.html").read_text(encoding="utf-8")
    if text.count("@RULES_TEXT@") != 1 or text.count("@PRELOADS@") != 1:
        sys.exit("web/index.html: no place for the rules text or the preloads")
    text = text.replace("@PRELOADS@", preloads(modules))
    return text.replace("@RULES_TEXT@", html.escape(rules_text(), quote=False)).encode("utf-8")


# Brotli at its best quality, by node's zlib (node runs the bundler too),
# in one run for the files named: each NAME.br is written when it is smaller
# than NAME and differs from what is there or is older than NAME (a server
# sends no encoding older than its file), and its name printed.
BROTLI = """
const fs = require("node:fs");
const zlib = require("node:zlib");
const [site, ...names] = process.argv.slice(1);
for (const name of names) {
  const file = `${site}/${name}`;
  const content = fs.readFileSync(file);
  const br = zlib.brotliCompressSync(content, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } });
  if (br.length >= content.length) continue;
  const target = `${file}.br`;
  const kept = fs.existsSync(target) && fs.readFileSync(target).equals(br) &&
    fs.statSync(target).mtimeMs >= fs.statSync(file).mtimeMs;
  if (!kept) {
    fs.writeFileSync(`${target}.part`, br);
    fs.renameSync(`${target}.part`, target);
  }
  console.log(`${name}.br`);
}
"""
COMPRESSIBLE = (".html", ".css", ".js", ".wasm", ".webmanifest", ".svg")


def precompress(site, names):
    # Brotli takes some 15% off gzip's best: 7 KB of what a first visit
    # downloads, where the host serves these.
    chosen = [name for name in sorted(names) if name.endswith(COMPRESSIBLE)]
    out = subprocess.run(["node", "-e", BROTLI, str(site), *chosen], check=True, stdout=subprocess.PIPE, text=True)
    return set(out.stdout.split())


def service_worker(files):
    digest = hashlib.sha256()
    for name in sorted(files):
        digest.update(name.encode("utf-8") + b"\0" + hashlib.sha256(files[name]).digest())
    listed = ", ".join(f'"{name}"' for name in sorted(files))
    text = (WEB / "sw.js").read_text(encoding="utf-8")
    filled = text.replace('const Version = "dev";', f'const Version = "{digest.hexdigest()[:16]}";', 1)
    filled = filled.replace("const Files = [];", f"const Files = [{listed}];", 1)
    if filled.count("const Version = \"dev\";") or filled.count("const Files = [];"):
        sys.exit("web/sw.js: no place for the version or the list of files")
    return filled.encode("utf-8")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    module, icons, site = (Path(a) for a in sys.argv[1:])

    files = {}
    for path in sorted(WEB.iterdir()):
        if path.suffix in (".css", ".webmanifest"):
            files[path.name] = path.read_bytes()
    files["main.js"] = bundle()
    files["serpina.js"] = minified_glue(module)
    files["serpina.wasm"] = (module / "serpina.wasm").read_bytes()
    files["index.html"] = page(sorted(name for name in files if name.endswith(".js")))
    for size in (192, 512):
        files[f"icons/serpina-{size}.png"] = (icons / f"serpina-{size}.png").read_bytes()
    files["icons/serpina-32.png"] = (ROOT / "app" / "icons" / "serpina-32.png").read_bytes()
    files["icons/serpina.svg"] = (ROOT / "app" / "icons" / "serpina.svg").read_bytes()
    files["sw.js"] = service_worker(files)

    for name, content in files.items():
        target = site / name
        if not target.is_file() or target.read_bytes() != content:
            target.parent.mkdir(parents=True, exist_ok=True)
            # Whole or not at all, for a server that serves the site as it
            # is rebuilt.
            part = target.with_name(target.name + ".part")
            part.write_bytes(content)
            os.replace(part, target)
    encoded = precompress(site, files)
    for path in sorted(site.rglob("*"), reverse=True):
        name = path.relative_to(site).as_posix()
        if path.is_file() and name not in files and name not in encoded:
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()


if __name__ == "__main__":
    main()
