// Lighthouse's mobile audit of the web build, as a phone on a slow network meets it: Lighthouse
// 12 (pinned in package-lock.json) in Debian's chromium with software WebGL, its default mobile
// profile (simulated slow 4G, a 4 × slower CPU), on the site served by tools/web/serve.py. Each
// of three runs must score at least 0.9 for performance and 1.0 for accessibility, best practices
// and SEO, and send at most 1.5 MB: the whole boot to the menu, counted from Lighthouse's network
// records of the run (the program, its packed assets and the page, as compressed on the wire).
//
//   bash tools/web.sh lighthouse      # builds the site first; or, with the site built:
//   cd tests/lighthouse && node lighthouse.mjs [--runs N] [--keep FOLDER]
//
// Prints each run's scores and figures (first paint, largest paint, blocking time, bytes) and,
// for a score under its bound, the audits that cost it. Exits 1 when a run misses a bound.
//
// The performance score counts this machine's own CPU time, four times over (the simulated
// phone): on a busy or slow machine the same page scores lower. With --performance-reported (as
// the test command runs it, on CI's shared machines) a performance score under 0.9 is printed as
// a warning and fails nothing; the other three scores and the bytes sent do not depend on the
// machine and always fail the run.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.SQUADFIRE_WEB_SITE || path.join(root, 'build/web/site');
const bounds = { performance: 0.9, accessibility: 1, 'best-practices': 1, seo: 1 };
const maxBytes = 1.5e6;
// A run that hangs (a browser that never loads the page) ends here.
const runSeconds = 240;

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const runs = Number(option('--runs', 3));
const keep = option('--keep', null);
const performanceReported = args.includes('--performance-reported');

/** Serves the site on a free port; resolves to { url, stop() }. */
function serveSite() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'tools/web/serve.py'), site, '--port', '0', '--quiet'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`tools/web/serve.py ended (${code})`)));
    readline.createInterface({ input: server.stdout }).once('line', (line) => resolve({
      url: line.replace(/^serving /, '').trim(),
      stop: () => server.kill('SIGTERM'),
    }));
  });
}

/** One Lighthouse run on `url` in a new chromium; resolves to its report (the LHR object). */
function audit(url, report) {
  const chromeFlags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-extensions'];
  // Chromium refuses to run as root with its sandbox on.
  if (process.getuid?.() === 0) chromeFlags.push('--no-sandbox');
  const cli = path.join(here, 'node_modules/lighthouse/cli/index.js');
  return new Promise((resolve, reject) => {
    const run = spawn(process.execPath, [cli, url, '--quiet', '--output=json', `--output-path=${report}`,
      '--only-categories=performance,accessibility,best-practices,seo', `--chrome-flags=${chromeFlags.join(' ')}`],
    { stdio: ['ignore', 'inherit', 'inherit'], env: { ...process.env, CHROME_PATH: '/usr/bin/chromium' } });
    const watchdog = setTimeout(() => run.kill('SIGKILL'), runSeconds * 1000);
    run.on('error', reject);
    run.on('exit', (code, signal) => {
      clearTimeout(watchdog);
      if (code !== 0) return reject(new Error(`lighthouse ended with ${signal ?? code} (a watchdog of ${runSeconds} s)`));
      resolve(JSON.parse(fs.readFileSync(report, 'utf8')));
    });
  });
}

const seconds = (ms) => `${(ms / 1000).toFixed(1)} s`;
const megabytes = (n) => `${(n / 1e6).toFixed(2)} MB`;

/** What one report shows, and what it misses. */
function judge(lhr) {
  const faults = [];
  const warnings = [];
  const scores = {};
  for (const [id, bound] of Object.entries(bounds)) {
    const category = lhr.categories[id];
    scores[id] = category.score;
    if (category.score === null || category.score < bound) {
      if (id === 'performance' && category.score !== null && performanceReported) {
        warnings.push(`performance ${category.score} is under ${bound} on this machine (blocking time ${Math.round(lhr.audits['total-blocking-time'].numericValue)} ms)`);
        continue;
      }
      const costly = category.auditRefs
        .map((ref) => lhr.audits[ref.id])
        .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative'
                       && a.scoreDisplayMode !== 'notApplicable' && a.scoreDisplayMode !== 'manual')
        .map((a) => `${a.id} (${a.score}${a.displayValue ? ', ' + a.displayValue : ''})`);
      faults.push(`${id} ${category.score} is under ${bound}: ${costly.join('; ') || 'no audit says why'}`);
    }
  }
  const requests = lhr.audits['network-requests'].details.items;
  const sent = requests.reduce((sum, r) => sum + (r.transferSize || 0), 0);
  for (const file of ['.wasm', '.data', 'squadfire.']) {
    if (!requests.some((r) => r.url.includes(file) && r.finished !== false && r.statusCode === 200)) {
      faults.push(`the run's network records hold no finished download of the program's ${file} file`);
    }
  }
  if (sent > maxBytes) faults.push(`${megabytes(sent)} sent, over ${megabytes(maxBytes)}`);
  const metric = (id) => lhr.audits[id].numericValue;
  const largest = lhr.audits['largest-contentful-paint-element']?.details?.items?.[0]?.items?.[0]?.node;
  return {
    faults,
    warnings,
    line: Object.entries(scores).map(([id, s]) => `${id} ${s}`).join(', ')
      + ` | first paint ${seconds(metric('first-contentful-paint'))}, largest paint ${seconds(metric('largest-contentful-paint'))}`
      + ` (${largest?.snippet ?? '?'}), speed index ${seconds(metric('speed-index'))}`
      + `, blocking ${Math.round(metric('total-blocking-time'))} ms, sent ${megabytes(sent)} in ${requests.length} requests`,
  };
}

if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`lighthouse: no site in ${site}; build it with 'bash tools/web.sh build'`);
  process.exit(1);
}
const folder = keep ?? fs.mkdtempSync(path.join(os.tmpdir(), 'squadfire-lighthouse-'));
fs.mkdirSync(folder, { recursive: true });
const server = await serveSite();
let failed = false;
try {
  for (let run = 1; run <= runs; ++run) {
    const started = Date.now();
    const lhr = await audit(server.url, path.join(folder, `run-${run}.json`));
    const { faults, warnings, line } = judge(lhr);
    console.log(`lighthouse run ${run} (${seconds(Date.now() - started)}): ${line}`);
    for (const warning of warnings) console.log(`  warning: ${warning}`);
    for (const fault of faults) console.log(`  FAIL ${fault}`);
    failed ||= faults.length > 0;
  }
} finally {
  server.stop();
  if (!keep) fs.rmSync(folder, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
