// Node takes a .js file outside a package of type "module" for CommonJS; the
// page's scripts in web/ are modules, as the browser loads them.
const web = new URL("../../../web/", import.meta.url).href;

export async function load(url, context, nextLoad) {
  if (url.startsWith(web) && url.endsWith(".js")) {
    return nextLoad(url, { ...context, format: "module" });
  }
  return nextLoad(url, context);
}
