// A puzzle passed on as a link: the page's own address with the puzzle's
// code in the fragment, "#r=CODE", which a browser never sends to a server.
// Other parts of the fragment are left alone.

const CodePart = /(?:^#|&)r=([^&]*)/;

/**
 * The page's address with the code in its fragment.
 * @param {string} page the page's address
 * @param {string} code
 */
export function puzzleLink(page, code) {
  const url = new URL(page);
  url.hash = `r=${code}`;
  return url.href;
}

/**
 * The code a fragment carries, or null when it carries none.
 * @param {string} hash as location.hash, "#..." or ""
 */
export function linkedCode(hash) {
  const found = CodePart.exec(hash);
  if (!found) {
    return null;
  }
  try {
    return decodeURIComponent(found[1]);
  } catch {
    return found[1];
  }
}

// The fragment is taken off the address once its puzzle is dealt with, so
// that a reload does not open the link again.
export function forgetLink() {
  history.replaceState(history.state, "", location.pathname + location.search);
}
