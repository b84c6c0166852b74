// The tests' watcher inside the page, the same in every engine: the tests'
// server puts it into index.html as the first script (and into the service
// worker's list, so that it is there offline too). It notes what the page
// does wrong, console errors and warnings, uncaught errors and rejections,
// CSP violations, failed loads, anything fetched from another origin, in
// __serpinaWatch.problems, which the harness empties and reports; and it
// counts what the tests ask about: showModal calls (and those made while
// another dialog stood open), rises of body's data-busy to "1".
(() => {
  const rec = (window.__serpinaWatch = { modalCalls: 0, modalWhileOpen: 0, busyRises: 0, problems: [] });
  const note = (text) => rec.problems.push(text);
  const show = (args) => args.map((a) => (a instanceof Error ? `${a.name}: ${a.message}` : String(a))).join(" ");

  for (const level of ["error", "warn"]) {
    const original = console[level];
    console[level] = function (...args) {
      note(`console ${level}: ${show(args)}`);
      return original.apply(this, args);
    };
  }
  // In the capture phase: a script, style sheet or image that fails to load
  // fires an error at its element that does not bubble.
  addEventListener(
    "error",
    (e) => {
      // A resize observer's notice that sizes changed again while its
      // callbacks ran is no fault: the notifications come in the next frame.
      // The page's observers only ask for a frame there, yet WebKit now and
      // then reports it for layout of its own during a load.
      if (e instanceof ErrorEvent && e.message === "ResizeObserver loop completed with undelivered notifications.") return;
      if (e instanceof ErrorEvent) note(`uncaught: ${e.message} at ${e.filename}:${e.lineno}`);
      else note(`failed to load: ${e.target?.tagName} ${e.target?.src || e.target?.href || ""}`);
    },
    true,
  );
  addEventListener("unhandledrejection", (e) => note(`unhandled rejection: ${show([e.reason])}`));
  document.addEventListener("securitypolicyviolation", (e) => {
    note(`CSP violation: ${e.violatedDirective} ${e.blockedURI} at ${e.sourceFile}:${e.lineNumber}`);
  });
  const checkOrigin = (list) => {
    for (const e of list.getEntries()) {
      if (/^(https?|wss?):/.test(e.name) && new URL(e.name).origin !== location.origin) {
        note(`request to another origin: ${e.name}`);
      }
    }
  };
  new PerformanceObserver(checkOrigin).observe({ type: "resource", buffered: true });

  const showModal = HTMLDialogElement.prototype.showModal;
  HTMLDialogElement.prototype.showModal = function (...args) {
    rec.modalCalls += 1;
    if (document.querySelector("dialog[open]")) rec.modalWhileOpen += 1;
    return showModal.apply(this, args);
  };
  // The value each change left is the next record's old value, or the
  // attribute as it stands for the last one.
  new MutationObserver((records) => {
    records.forEach((r, i) => {
      if (r.target !== document.body) return;
      const later = records.slice(i + 1).find((s) => s.target === document.body);
      const now = later ? later.oldValue : document.body.dataset.busy;
      if (now === "1" && r.oldValue !== "1") rec.busyRises += 1;
    });
  }).observe(document, { subtree: true, attributes: true, attributeOldValue: true, attributeFilter: ["data-busy"] });
})();
