// The status line as a screen reader follows it: every text it takes, one
// per change, however many come in one task.
import { settle } from "./harness.mjs";

// Counts every text the status line takes from now on.
export async function watchStatus(page) {
  await page.evaluate(() => {
    const status = document.querySelector('[role="status"]');
    window.__statusTexts = [];
    new MutationObserver((records) => {
      for (const r of records) {
        if (r.type === "characterData") window.__statusTexts.push(r.target.data);
        else if (r.addedNodes.length > 0) window.__statusTexts.push([...r.addedNodes].map((node) => node.textContent).join(""));
      }
    }).observe(status, {
      childList: true,
      characterData: true,
      subtree: true,
    });
  });
}

// What the status line said since the last call, one text per change, as
// written (raw) or as read (plain: without the no-break spaces that tell
// the same words apart).
export async function saidRaw(page) {
  await settle(page);
  return page.evaluate(() => window.__statusTexts.splice(0));
}

export async function said(page) {
  return (await saidRaw(page)).map(plain);
}

export const plain = (text) => text.replace(/\u00a0/g, "").trim();

// Waits until the status line has said count texts since the last call.
export async function waitSaid(page, what, count = 1) {
  await page.waitForFunction((c) => window.__statusTexts.length >= c, count, { what: `the status after ${what}` });
}
