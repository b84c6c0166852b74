// The page's main-thread tasks from Chromium's trace, each with its wall
// time and the processor time its thread really got. On a machine whose
// cores other processes share, a task can last far longer than the work
// in it: a long task of the Long Tasks API (wall time) is the page's when
// its thread also spent over 50 ms of processor time on it, and the
// machine's when it did not.

// Starts the trace; stop() resolves to [{ start, wall, cpu }] in ms, start
// on the page's performance.now() clock.
export async function startTaskTrace(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send("Tracing.start", {
    traceConfig: { includedCategories: ["toplevel", "blink.user_timing", "__metadata"] },
    transferMode: "ReturnAsStream",
  });
  // A user-timing mark gives the trace's clock and the page's clock one
  // common moment.
  await page.evaluate(() => performance.mark("serpina-task-trace"));
  return {
    async stop() {
      const complete = new Promise((resolve) => cdp.once("Tracing.tracingComplete", resolve));
      await cdp.send("Tracing.end");
      const { stream } = await complete;
      const chunks = [];
      for (;;) {
        const r = await cdp.send("IO.read", { handle: stream, size: 1 << 20 });
        chunks.push(r.base64Encoded ? Buffer.from(r.data, "base64") : Buffer.from(r.data));
        if (r.eof) break;
      }
      await cdp.send("IO.close", { handle: stream });
      await cdp.detach();
      const parsed = JSON.parse(Buffer.concat(chunks).toString("utf8"));
      const events = Array.isArray(parsed) ? parsed : parsed.traceEvents;
      const mark = events.find((e) => e.name === "serpina-task-trace" && e.args?.data?.startTime !== undefined);
      if (!mark) throw new Error("the trace holds no mark to set its clock by");
      const toPage = (ts) => mark.args.data.startTime + (ts - mark.ts) / 1000;
      // The mark was made on the page's main thread.
      return events
        .filter((e) => e.pid === mark.pid && e.tid === mark.tid && e.ph === "X" && e.name === "ThreadControllerImpl::RunTask")
        .map((e) => ({ start: toPage(e.ts), wall: e.dur / 1000, cpu: (e.tdur ?? e.dur) / 1000 }));
    },
  };
}

// Each long task ({ start, ms }) with the processor time of the traced task
// it was: the one that overlaps it most, by at least half its length (on a
// loaded machine the two clocks' readings of one task drift by a few ms).
// cpu stays undefined when no traced task fits.
export function withProcessorTime(longTasks, tasks) {
  return longTasks.map((lt) => {
    let same;
    let most = lt.ms / 2;
    for (const t of tasks) {
      const overlap = Math.min(lt.start + lt.ms, t.start + t.wall) - Math.max(lt.start, t.start);
      if (overlap >= most) {
        most = overlap;
        same = t;
      }
    }
    return { ...lt, wall: same?.wall, cpu: same?.cpu };
  });
}
