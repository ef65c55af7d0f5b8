// The virtual screen and the silent sound server the Firefox and WebKit tests need: Firefox and
// WebKitGTK draw WebGL2 (Mesa's llvmpipe) only on an X display, and Firefox starts its audio only
// with a sound server. Both are started on demand, each under a `timeout` bound so a test run that
// dies cannot leave them behind for long, and stopped when the tests end or the process exits.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// The longest a browser test run may keep them: far above the run's own time.
const BOUND_SECONDS = 1800;
const running = new Set();
// `timeout` passes a SIGTERM on to what it runs (a SIGKILL would leave that behind).
const killAll = () => {
  for (const child of running) child.kill('SIGTERM');
};
process.once('exit', killAll);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.once(signal, () => {
    killAll();
    process.exit(128 + (signal === 'SIGINT' ? 2 : signal === 'SIGTERM' ? 15 : 1));
  });
}

/** Runs `command` under the bound; it is ended when this process ends. */
export function startBounded(command, args, options) {
  const child = spawn('timeout', ['--kill-after=5', String(BOUND_SECONDS), command, ...args], options);
  running.add(child);
  child.once('exit', () => running.delete(child));
  return child;
}

function stopper(child, cleanup = () => {}) {
  return () => new Promise((done) => {
    const finish = () => {
      cleanup();
      done();
    };
    if (child.exitCode !== null || child.signalCode !== null) return finish();
    child.once('exit', finish);
    child.kill('SIGTERM');
  });
}

/** Waits up to `seconds` for `ready()` to be true, polling; fails with `what`. */
async function until(what, ready, seconds) {
  const end = Date.now() + seconds * 1000;
  while (!ready()) {
    if (Date.now() > end) throw new Error(`${what} within ${seconds} s`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

/** Starts Xvfb on a free display (it picks the number itself); resolves to { display, stop() }. */
export async function startDisplay() {
  const child = startBounded('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x2048x24', '-nolisten', 'tcp'],
                      { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let number = '';
  let errors = '';
  child.stdio[3].on('data', (chunk) => (number += chunk));
  child.stderr.on('data', (chunk) => (errors += chunk));
  await until('no X display from Xvfb', () => /\d+\n/.test(number) || child.exitCode !== null, 30)
    .catch((error) => {
      child.kill('SIGKILL');
      throw error;
    });
  if (!/\d+\n/.test(number)) throw new Error(`Xvfb did not start: ${errors.trim().split('\n').slice(-3).join(' / ')}`);
  return { display: `:${number.trim()}`, stop: stopper(child) };
}

/** Starts pulseaudio with only a null sink, on its own socket; resolves to { server, stop() }. */
export async function startSoundServer() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'squadfire-sound-'));
  const socket = path.join(folder, 'native');
  // Its own home and runtime folder: nothing of the machine's own sound setup is read or touched.
  const env = { ...process.env, HOME: folder, XDG_RUNTIME_DIR: folder, XDG_CONFIG_HOME: folder };
  delete env.DISPLAY;
  const child = startBounded('pulseaudio', [
    '-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no', '--log-target=stderr',
    '-L', 'module-null-sink', '-L', `module-native-protocol-unix socket=${socket} auth-anonymous=1`,
  ], { stdio: ['ignore', 'ignore', 'ignore'], env });
  const cleanup = () => fs.rmSync(folder, { recursive: true, force: true });
  try {
    await until('no socket from pulseaudio', () => fs.existsSync(socket) || child.exitCode !== null, 30);
    if (!fs.existsSync(socket)) throw new Error('pulseaudio did not start');
  } catch (error) {
    child.kill('SIGKILL');
    cleanup();
    throw error;
  }
  return { server: `unix:${socket}`, stop: stopper(child, cleanup) };
}
