// What every browser test drives, whichever engine runs the page: a page of the game whose printed
// lines are read as the game's trace (one JSON object a line) and its errors, with waits on trace
// lines, a finger's taps and drags at shares of the screen, and screenshots. Each engine's driver
// (GamePage for chromium and Firefox, WebKitGame for WebKitGTK) feeds the lines it reads to
// `printed` and gives the finger and the pictures.
export class GameDriver {
  constructor() {
    this.trace = [];
    this.errors = [];
    this.warnings = [];
    this.waiters = [];
    this.gone = null;
  }

  /** The page can print no more (its browser or session died): every wait fails with `reason`. */
  lost(reason) {
    this.gone = reason;
    this.errors.push(`[error] ${reason}`);
    for (const waiter of this.waiters.splice(0)) waiter.fail(reason);
  }

  /** One line the page printed, of kind 'log', 'warning' or 'error'. */
  printed(text, kind = 'log') {
    if (kind === 'error') this.errors.push(text);
    else if (kind === 'warning') this.warnings.push(text);
    if (!text.startsWith('{"')) return;
    let line;
    try {
      line = JSON.parse(text);
    } catch {
      return;
    }
    this.trace.push(line);
    for (const waiter of [...this.waiters]) {
      if (waiter.test(line)) {
        this.waiters.splice(this.waiters.indexOf(waiter), 1);
        waiter.resolve(line);
      }
    }
  }

  /** Resolves to the first trace line, past or future, that `test` accepts; fails after `seconds`. */
  waitFor(what, test, seconds = 90) {
    const seen = this.trace.find(test);
    if (seen) return Promise.resolve(seen);
    if (this.gone) return Promise.reject(new Error(`no ${what}: ${this.gone}`));
    return new Promise((resolve, reject) => {
      const waiter = { test, resolve };
      const timer = setTimeout(() => {
        this.waiters.splice(this.waiters.indexOf(waiter), 1);
        const last = this.trace.slice(-5).map((l) => JSON.stringify(l)).join('\n  ');
        reject(new Error(`no ${what} within ${seconds} s; the last trace lines:\n  ${last}`));
      }, seconds * 1000);
      waiter.resolve = (line) => {
        clearTimeout(timer);
        resolve(line);
      };
      waiter.fail = (reason) => {
        clearTimeout(timer);
        reject(new Error(`no ${what}: ${reason}`));
      };
      this.waiters.push(waiter);
    });
  }

  /** The first `state` line of this visit that switches to `state`. */
  waitForState(state, seconds = 90) {
    return this.waitFor(`state ${state}`, (l) => l.event === 'state' && l.state === state, seconds);
  }

  /** A trace line of `event` with those values, from the lines printed from now on. */
  waitForNew(event, values, seconds = 90) {
    const from = this.trace.length;
    const test = (l) => l.event === event && Object.entries(values).every(([k, v]) => l[k] === v);
    const seen = this.trace.slice(from).find(test);
    if (seen) return Promise.resolve(seen);
    return this.waitFor(`${event} ${JSON.stringify(values)}`, (l) => this.trace.indexOf(l) >= from && test(l), seconds);
  }
}
