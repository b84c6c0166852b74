// Hands a link to the player: the system's share sheet where the browser
// offers one (phones), else the clipboard. Where neither is allowed the
// page shows the link to copy by hand.

/**
 * "shared", "copied", "cancelled" (the share sheet was closed), or "manual"
 * when the link must be copied by hand.
 * @param {string} url
 * @returns {Promise<"shared" | "copied" | "cancelled" | "manual">}
 */
export async function shareLink(url) {
  const data = { title: "Serpina", url };
  if (typeof navigator.share === "function" && navigator.canShare?.(data)) {
    try {
      await navigator.share(data);
      return "shared";
    } catch (error) {
      if (error instanceof DOMException && error.name === "AbortError") {
        return "cancelled";
      }
      // Refused (no user activation, a policy): the clipboard may still do.
    }
  }
  try {
    await navigator.clipboard.writeText(url);
    return "copied";
  } catch {
    return "manual";
  }
}
