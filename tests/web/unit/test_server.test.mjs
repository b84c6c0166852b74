// The tests' server chooses what a static host would send: the site's
// Brotli file only where the browser takes Brotli and the file decodes to
// exactly what is served, gzip otherwise, nothing for a picture. A server
// that quietly fell back to gzip would leave every browser test passing on
// bytes no Brotli host sends.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs/promises";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { startServer } from "../server.mjs";

const brotli = (text) => zlib.brotliCompressSync(Buffer.from(text));

async function site() {
  const dir = await fs.mkdtemp(path.join(os.tmpdir(), "serpina-server-"));
  const files = {
    "index.html": "<!DOCTYPE html><title>Serpina</title>",
    "index.html.br": brotli("<!DOCTYPE html><title>Serpina</title>"),
    // Changed after the site was built: its encoding holds the old text.
    "stale.js": "export const changed = 2;",
    "stale.js.br": brotli("export const changed = 1;"),
    "broken.css": "body { color: black }",
    "broken.css.br": "not Brotli at all",
    "plain.css": "body { color: white }",
    "icon.png": Buffer.concat([Buffer.from("\x89PNG\r\n\x1a\n", "latin1"), Buffer.alloc(40)]),
  };
  for (const [name, content] of Object.entries(files)) await fs.writeFile(path.join(dir, name), content);
  return dir;
}

function get(origin, at, accepts) {
  return new Promise((resolve, reject) => {
    const headers = accepts === undefined ? {} : { "Accept-Encoding": accepts };
    http
      .get(`${origin}${at}`, { headers }, (res) => {
        const chunks = [];
        res.on("data", (chunk) => chunks.push(chunk));
        res.on("end", () => resolve({ headers: res.headers, body: Buffer.concat(chunks) }));
      })
      .on("error", reject);
  });
}

const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, none: (body) => body };

test("each answer's coding, and what it decodes to", async () => {
  const dir = await site();
  const rewritten = "<!DOCTYPE html><title>Serpina, watched</title>";
  const hosts = {
    brotli: await startServer(dir),
    rewriting: await startServer(dir, {}, (rel, body) => (rel === "/index.html" ? Buffer.from(rewritten) : body)),
    gzip: await startServer(dir, {}, undefined, { precompressed: false }),
  };
  try {
    // [host, path, Accept-Encoding, coding sent]
    const cases = [
      ["brotli", "/", "gzip, deflate, br", "br"],
      ["brotli", "/index.html", "GZIP, Br", "br"],
      ["brotli", "/", "br;q=0, gzip", "gzip"],
      ["brotli", "/", "br; q=0.0", "none"],
      ["brotli", "/", "x-br, gzip", "gzip"],
      ["brotli", "/", "br;q=0.5", "br"],
      ["brotli", "/", undefined, "none"],
      ["brotli", "/stale.js", "gzip, br", "gzip"],
      ["brotli", "/broken.css", "gzip, br", "gzip"],
      ["brotli", "/plain.css", "br, gzip", "gzip"],
      ["brotli", "/plain.css", "gzip;q=0", "none"],
      ["brotli", "/icon.png", "gzip, br", "none"],
      ["rewriting", "/", "gzip, br", "gzip"],
      ["gzip", "/", "gzip, br", "gzip"],
    ];
    for (const [host, at, accepts, coding] of cases) {
      const file = at === "/" ? "index.html" : at.slice(1);
      const expected = host === "rewriting" && file === "index.html" ? Buffer.from(rewritten) : await fs.readFile(path.join(dir, file));
      const { headers, body } = await get(hosts[host].origin, at, accepts);
      const what = `${host} host, ${at}, Accept-Encoding ${JSON.stringify(accepts)}`;
      assert.equal(headers["content-encoding"] ?? "none", coding, what);
      assert.deepEqual(decode[coding](body), expected, `${what}: the body decoded`);
      assert.equal(Number(headers["content-length"]), body.length, `${what}: the length`);
    }
  } finally {
    for (const host of Object.values(hosts)) await host.stop();
    await fs.rm(dir, { recursive: true, force: true });
  }
});
