// The page's main-thread tasks from asking for the page to the menu, as chromium's performance
// trace records them (headless, SwiftShader, a phone's screen, the CPU unthrottled): the longest
// tasks, what each one ran, and the blocking time they would make on Lighthouse's simulated phone
// (each task's time four times over, less 50 ms). For BENCHMARKS.md, and to find what blocks.
//
//   node boot_tasks.mjs [--runs N] [--over MS]   (the site built: bash tools/web.sh build)
import { GamePage, closeBrowser, launchBrowser, phone, serveSite } from './support/browser.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : fallback);
const runs = option('--runs', 3);
const over = option('--over', 10);
// Lighthouse's mobile profile: a 4 × slower CPU; a task blocks for what it takes over 50 ms.
const slowdown = 4;

/** The main thread's top-level tasks in `events` (a trace's events), each with what it ran. */
function mainThreadTasks(events) {
  // The game's page: the renderer main thread that ran the animation frames.
  const frames = new Map();
  for (const e of events) {
    if (e.name === 'FireAnimationFrame') frames.set(`${e.pid}:${e.tid}`, (frames.get(`${e.pid}:${e.tid}`) ?? 0) + 1);
  }
  const [busiest] = [...frames.entries()].sort((a, b) => b[1] - a[1]);
  const main = busiest && { pid: Number(busiest[0].split(':')[0]), tid: Number(busiest[0].split(':')[1]) };
  if (!main) return [];
  const onMain = events.filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === 'X' && e.dur !== undefined);
  const tasks = onMain.filter((e) => e.name === 'RunTask').sort((a, b) => a.ts - b.ts);
  const inner = onMain.filter((e) => e.name !== 'RunTask' && e.dur > 200).sort((a, b) => a.ts - b.ts);
  return tasks.map((task) => {
    const within = inner.filter((e) => e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur);
    // What ran: the events inside the task, outermost first, with the script or function each names.
    const ran = within.slice(0, 6).map((e) => {
      const data = e.args?.data ?? {};
      const what = data.functionName || (data.url ? data.url.split('/').pop() : '') || data.type || '';
      return what ? `${e.name} (${what})` : e.name;
    });
    return { start: task.ts, ms: task.dur / 1000, ran: ran.join(' > ') || '?' };
  });
}

const server = await serveSite();
const browser = await launchBrowser();
try {
  for (let run = 1; run <= runs; ++run) {
    const game = await GamePage.open(browser, phone);
    game.page.on('console', (m) => { if (m.text().startsWith('TIMING')) console.log('   ', m.text()); });
    await game.page.tracing.start({ categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8'] });
    await game.visit(server.url);
    await game.waitForState('MENU');
    // The menu's first frames.
    await new Promise((r) => setTimeout(r, 500));
    const trace = JSON.parse(Buffer.from(await game.page.tracing.stop()).toString('utf8'));
    const tasks = mainThreadTasks(trace.traceEvents ?? trace);
    const blocking = tasks.reduce((sum, t) => sum + Math.max(0, t.ms * slowdown - 50), 0);
    const long = tasks.filter((t) => t.ms >= over);
    const longest = [...tasks].sort((a, b) => b.ms - a.ms)[0];
    console.log(`run ${run}: ${tasks.length} tasks, ${long.length} of ${over} ms or more, the longest ${longest?.ms.toFixed(1)} ms;`
                + ` blocking at ${slowdown} × slower ${Math.round(blocking)} ms`);
    const origin = tasks[0]?.start ?? 0;
    for (const t of long) console.log(`  at ${((t.start - origin) / 1000).toFixed(0).padStart(5)} ms: ${t.ms.toFixed(1).padStart(6)} ms  ${t.ran}`);
    await game.page.close();
  }
} finally {
  await closeBrowser(browser);
  await server.stop();
}
