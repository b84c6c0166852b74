// A small static server for the built site on 127.0.0.1, as a visitor's
// browser would see it from a static host: files by path, the right MIME
// types (WebAssembly must come as application/wasm to be compiled while it
// streams), HTTP/1.1 with connections kept alive and every answer but a
// picture compressed for a browser that takes it, and a stop that really
// drops the connections, for the offline test. Where the site holds a
// file's Brotli encoding beside it (NAME.br) and the browser takes Brotli,
// that is sent, as hosts that serve such files do; only when it decodes to
// exactly what is served, so that a file the tests change as it is served,
// or a copy of the site changed after it was built, is never answered with
// a stale encoding. Otherwise the answer is gzipped.
import http from "node:http";
import fs from "node:fs/promises";
import path from "node:path";
import zlib from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
  ".txt": "text/plain; charset=utf-8",
};

export function mimeType(file) {
  return types[path.extname(file).toLowerCase()] ?? "application/octet-stream";
}

// Pictures are compressed already.
const compressible = (type) => !type.startsWith("image/") || type.startsWith("image/svg");

// The coding among those Accept-Encoding names, in any case, unless with a
// weight of 0.
const takes = (req, coding) =>
  (req.headers["accept-encoding"] ?? "").split(",").some((entry) => {
    const [name, ...parameters] = entry.split(";").map((part) => part.trim().toLowerCase());
    const weight = parameters.find((parameter) => parameter.startsWith("q="));
    return name === coding && !(weight && Number(weight.slice(2)) === 0);
  });

// The Brotli encoding beside file, when it holds exactly body.
async function brotliOf(file, body) {
  try {
    const br = await fs.readFile(file + ".br");
    return zlib.brotliDecompressSync(br).equals(body) ? br : null;
  } catch {
    return null;
  }
}

// Serves root on a free port; extras maps further paths to files outside it
// (the tests' own scripts). rewrite(rel, body) may change a file as it is
// served (the tests' watcher put into the page). options.precompressed
// false: gzip alone, as a host that does not serve the .br files. Resolves
// to { origin, stop(), requests }: requests lists the paths asked for, in
// order.
export async function startServer(root, extras = {}, rewrite = (rel, body) => body, options = {}) {
  const precompressed = options.precompressed ?? true;
  const absRoot = path.resolve(root);
  const requests = [];
  const server = http.createServer(async (req, res) => {
    try {
      const url = new URL(req.url, "http://127.0.0.1");
      let rel = decodeURIComponent(url.pathname);
      if (rel.endsWith("/")) rel += "index.html";
      requests.push(rel);
      const file = extras[rel] ?? path.resolve(absRoot, "." + rel);
      if (!extras[rel] && file !== absRoot && !file.startsWith(absRoot + path.sep)) {
        res.writeHead(403).end();
        return;
      }
      const type = mimeType(file);
      const headers = { "Content-Type": type, "Cache-Control": "no-cache", Vary: "Accept-Encoding" };
      let body = rewrite(rel, await fs.readFile(file));
      const br = precompressed && !extras[rel] && takes(req, "br") ? await brotliOf(file, body) : null;
      if (br) {
        body = br;
        headers["Content-Encoding"] = "br";
      } else if (compressible(type) && takes(req, "gzip")) {
        body = zlib.gzipSync(body);
        headers["Content-Encoding"] = "gzip";
      }
      res.writeHead(200, { ...headers, "Content-Length": body.length });
      res.end(req.method === "HEAD" ? undefined : body);
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
    }
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", resolve);
  });
  const { port } = server.address();
  return {
    origin: `http://127.0.0.1:${port}`,
    requests,
    // May be called again: the second call finds it stopped.
    stop: () =>
      new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      }),
  };
}
