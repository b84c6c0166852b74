#!/usr/bin/env python3
"""The site's assembly (scripts/assemble-web-site.py) in a copy of the
sources it reads, with a small made-up module and icons: the service
worker's list holds every file of the site and nothing else, and its
version follows every byte of every file it lists."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]


class SiteAssembly(unittest.TestCase):
    def setUp(self):
        tmp = tempfile.TemporaryDirectory(prefix="serpina-site-")
        self.addCleanup(tmp.cleanup)
        self.tmp = Path(tmp.name)
        # The script finds web/ and app/ beside its own folder.
        root = self.tmp / "repo"
        (root / "scripts").mkdir(parents=True)
        shutil.copy(REPO / "scripts" / "assemble-web-site.py", root / "scripts")
        # The pinned bundler as installed (scripts/install-bundler.sh).
        (root / "scripts" / "bundle").symlink_to(REPO / "scripts" / "bundle")
        shutil.copytree(REPO / "web", root / "web")
        shutil.copytree(REPO / "app", root / "app")
        self.script = root / "scripts" / "assemble-web-site.py"
        self.module = self.tmp / "module"
        self.icons = self.tmp / "icons"
        self.site = self.tmp / "site"
        self.module.mkdir()
        self.icons.mkdir()
        (self.module / "serpina.js").write_bytes(
            b"// The glue's comment.\nexport default async function Serpina(moduleArguments) {\n  return moduleArguments;\n}\n")
        (self.module / "serpina.wasm").write_bytes(b"\0asm\1\0\0\0" + bytes(range(256)) * 8)
        for size in (192, 512):
            (self.icons / f"serpina-{size}.png").write_bytes(b"\x89PNG\r\n\x1a\n" + bytes([size % 256]) * 300)
        # Where each listed file comes from; index.html and sw.js are made
        # from their templates in web/.
        self.sources = {"serpina.wasm": self.module / "serpina.wasm"}
        self.sources.update({f"icons/serpina-{s}.png": self.icons / f"serpina-{s}.png" for s in (192, 512)})
        self.sources.update({f"icons/{n}": root / "app" / "icons" / n for n in ("serpina-32.png", "serpina.svg")})
        for path in (root / "web").iterdir():
            if path.suffix in (".css", ".webmanifest", ".html"):
                self.sources[path.name] = path
        # main.js is the bundle of every script of the page, serpina.js the
        # module's glue minified: what is served follows what the scripts
        # say, not every byte of them.
        self.modules = sorted(p for p in (root / "web").glob("*.js") if p.name != "sw.js")
        self.sources["main.js"] = None
        self.sources["serpina.js"] = None

    def assemble(self):
        subprocess.run([sys.executable, str(self.script), str(self.module), str(self.icons), str(self.site)], check=True)
        worker = (self.site / "sw.js").read_text(encoding="utf-8")
        version = re.search(r'^const Version = "([0-9a-f]+)";$', worker, re.M)
        files = re.search(r"^const Files = (\[.*\]);$", worker, re.M)
        self.assertTrue(version and files, "sw.js holds no version or no list of files")
        return version.group(1), json.loads(files.group(1))

    def site_files(self):
        return sorted(p.relative_to(self.site).as_posix() for p in self.site.rglob("*") if p.is_file())

    def test_the_worker_lists_every_file_of_the_site_but_itself(self):
        # Files of an earlier build that no longer belong to the site.
        (self.site / "icons").mkdir(parents=True)
        (self.site / "old.js").write_text("old")
        (self.site / "icons" / "serpina-64.png").write_text("old")
        _, listed = self.assemble()
        self.assertEqual(len(listed), len(set(listed)), "a file listed twice")
        self.assertEqual(sorted(listed + ["sw.js"]), [f for f in self.site_files() if not f.endswith(".br")])
        self.assertEqual(sorted(listed), sorted(self.sources), "the list is not what the site is made of")

    def test_the_page_loads_one_bundled_script_beside_the_module_and_its_webassembly(self):
        self.assemble()
        bundle = (self.site / "main.js").read_text(encoding="utf-8")
        imports = re.findall(r'(?:\bfrom|\bimport)\s*\(?\s*"([^"]+)"', bundle)
        self.assertEqual(imports, ["./serpina.js"], "the bundle leaves a script to fetch")
        page = (self.site / "index.html").read_text(encoding="utf-8")
        self.assertEqual(re.findall(r'<link rel="modulepreload" href="([^"]+)">', page), ["serpina.js"])
        # The WebAssembly is asked for with the page too, without crossorigin,
        # which is the preload module_file.js's fetch matches in every engine.
        self.assertEqual(re.findall(r'<link rel="preload" href="([^"]+)" as="fetch">', page), ["serpina.wasm"])

    def test_a_change_in_any_script_changes_the_bundle_and_the_version(self):
        base, _ = self.assemble()
        served = {module: "main.js" for module in self.modules}
        served[self.module / "serpina.js"] = "serpina.js"
        for module, name in served.items():
            original = module.read_bytes()
            with self.subTest(module=module.name):
                module.write_bytes(original + f'\nglobalThis.changed = "{module.name}";\n'.encode())
                try:
                    version, _ = self.assemble()
                    script = (self.site / name).read_text(encoding="utf-8")
                finally:
                    module.write_bytes(original)
                self.assertIn(module.name, script, f"the change is not in {name}")
                self.assertNotEqual(version, base, "the version stayed")

    def decoded(self, name):
        # Python has no Brotli of its own; node's zlib has.
        script = "process.stdout.write(require('node:zlib').brotliDecompressSync(require('node:fs').readFileSync(0)))"
        with open(self.site / name, "rb") as br:
            return subprocess.run(["node", "-e", script], stdin=br, check=True, stdout=subprocess.PIPE).stdout

    def test_beside_each_file_that_compresses_lies_its_brotli_encoding(self):
        (self.site / "old.js.br").parent.mkdir(parents=True)
        (self.site / "old.js.br").write_bytes(b"old")
        _, listed = self.assemble()
        encoded = [f for f in self.site_files() if f.endswith(".br")]
        text = [f for f in listed + ["sw.js"] if not f.endswith(".png")]
        self.assertEqual(sorted(f + ".br" for f in text), encoded)
        for name in encoded:
            with self.subTest(file=name):
                self.assertEqual(self.decoded(name), (self.site / name[:-3]).read_bytes())
        # A change reaches the encoding, and a file that no longer
        # compresses loses its encoding.
        (self.module / "serpina.wasm").write_bytes(b"\0asm\1\0\0\0" + bytes(range(256)) * 9)
        (self.module / "serpina.js").write_bytes(b"export default 1;\n")
        self.assemble()
        self.assertEqual(self.decoded("serpina.wasm.br"), (self.site / "serpina.wasm").read_bytes())
        self.assertFalse((self.site / "serpina.js.br").exists(), "an encoding no smaller than its file")
        # A file changed by hand is made anew; its encoding, the same as
        # before, must not stay older than it, or a server passes it over.
        page = self.site / "index.html"
        os.utime(page.with_name("index.html.br"), (1e9, 1e9))
        page.write_text("changed by hand")
        self.assemble()
        self.assertGreaterEqual(page.with_name("index.html.br").stat().st_mtime, page.stat().st_mtime)
        self.assertEqual(self.decoded("index.html.br"), page.read_bytes())
        self.assertEqual([f for f in self.site_files() if f.endswith(".part")], [], "a part left behind")

    def test_the_glue_is_served_minified(self):
        self.assemble()
        glue = (self.site / "serpina.js").read_text(encoding="utf-8")
        self.assertNotIn("comment", glue)
        self.assertNotIn("moduleArguments", glue, "a local name kept its length")
        self.assertRegex(glue, r"export\s*\{\s*\w+ as default\s*\}|export default")

    def test_the_version_follows_every_byte_of_every_listed_file(self):
        base, listed = self.assemble()
        for name in listed:
            source = self.sources[name]
            if source is None:
                continue
            original = source.read_bytes()
            for at in sorted({0, len(original) // 2, len(original) - 1}):
                changed = bytearray(original)
                changed[at] ^= 0x01
                # Keep the templates' placeholders, which the script insists on.
                while name == "index.html" and changed.count(b"@RULES_TEXT@") + changed.count(b"@PRELOADS@") < 2:
                    changed = bytearray(original)
                    at += 1
                    changed[at] ^= 0x01
                with self.subTest(file=name, byte=at):
                    source.write_bytes(bytes(changed))
                    try:
                        version, _ = self.assemble()
                    finally:
                        source.write_bytes(original)
                    self.assertNotEqual(version, base, "the version stayed")
        # The same sources again, the same version: it is made from them alone.
        self.assertEqual(self.assemble()[0], base)


if __name__ == "__main__":
    unittest.main()
