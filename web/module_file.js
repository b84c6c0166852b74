// The module, its WebAssembly fetched as the page's preload of it asked for
// it, so that every engine hands the preload to this fetch rather than
// fetching the file a second time: WebKit matches a preload only in
// no-cors mode, and Chromium only with the credentials a preload without
// crossorigin has. The file is the page's own, so neither changes what
// comes back.
import Serpina from "./serpina.js";
/** @import { SerpinaModule } from "./serpina.js" */

const File = "serpina.wasm";

/**
 * Compiled while it streams in, or from its bytes where the host does not
 * call it application/wasm.
 * @param {WebAssembly.Imports} imports
 */
async function instantiate(imports) {
  const response = await fetch(new URL(File, import.meta.url), { mode: "no-cors", credentials: "include" });
  if (!response.ok) {
    throw new Error(`${File}: ${response.status} ${response.statusText}`);
  }
  if (response.headers.get("Content-Type")?.split(";")[0].trim() === "application/wasm") {
    return WebAssembly.instantiateStreaming(response, imports);
  }
  return WebAssembly.instantiate(await response.arrayBuffer(), imports);
}

/**
 * A new module; it fails as the file fails to come or to compile.
 * @param {(text: string) => void} printErr where the module's own warnings go
 * @returns {Promise<SerpinaModule>}
 */
export function loadModule(printErr) {
  return new Promise((resolve, reject) => {
    Serpina({
      printErr,
      instantiateWasm(imports, receive) {
        instantiate(imports).then(({ instance, module }) => receive(instance, module), reject);
        return {};
      },
    }).then(resolve, reject);
  });
}
