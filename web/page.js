// Squadfire's page: checks for WebGL2, shows a loading bar while the program and the packed
// assets download, starts the game on the canvas, and keeps the browser's own gestures (scrolling,
// pinching, selecting, the long-press menu) off the game's screen. Audio starts on the first touch
// or key, as browsers require. The service worker keeps the build for offline play.
//
// The page's address may carry options for the game, as the command line does on a desktop:
//   ?seed=7                 the run's seed (without it, one from the clock)
//   ?set=ads.fill_rate=0.5  an engine setting (repeatable)
//   ?trace                  every trace line goes to the browser's console (one JSON object each)
//   ?debug-log              the game's debug log
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const message = document.getElementById('message');

  function showMessage(text) {
    loading.hidden = true;
    canvas.style.visibility = 'hidden';
    message.textContent = text;
    message.hidden = false;
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    showMessage('Squadfire draws with WebGL2, which this browser does not offer or has switched off. ' +
                'A current Chrome, Firefox, Safari or Edge plays it.');
    return;
  }

  // The browser's gestures would scroll, zoom or select on the game's screen.
  for (const type of ['touchmove', 'gesturestart', 'gesturechange', 'dblclick', 'contextmenu', 'selectstart']) {
    document.addEventListener(type, (event) => { if (event.cancelable) event.preventDefault(); }, { passive: false });
  }

  // Browsers start audio only after a touch or a key; SDL's audio context waits until then.
  function startAudio() {
    const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) window.addEventListener(type, startAudio, true);

  // Loading: the program's bytes and the packed assets' bytes, together.
  const parts = { wasm: { loaded: 0, total: 0 }, data: { loaded: 0, total: 0 } };
  function showProgress() {
    const total = parts.wasm.total + parts.data.total;
    if (parts.wasm.total > 0 && parts.data.total > 0) {
      const share = Math.min(1, (parts.wasm.loaded + parts.data.loaded) / total);
      progress.classList.remove('unknown');
      progress.style.width = (share * 100).toFixed(1) + '%';
      status.textContent = 'Loading… ' + Math.floor(share * 100) + ' %';
    } else {
      progress.classList.add('unknown');
    }
  }

  async function fetchWithProgress(url, part) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    part.total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || part.total === 0) {
      const bytes = await response.arrayBuffer();
      part.total = part.loaded = bytes.byteLength;
      showProgress();
      return bytes;
    }
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      part.loaded += value.byteLength;
      showProgress();
    }
    const bytes = new Uint8Array(part.loaded);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.byteLength;
    }
    return bytes.buffer;
  }

  function argumentsFromAddress() {
    const args = [];
    const query = new URLSearchParams(location.search);
    if (query.has('seed')) args.push('--seed', query.get('seed'));
    for (const setting of query.getAll('set')) args.push('--set', setting);
    if (query.has('trace')) args.push('--trace', '/dev/stdout');
    if (query.has('debug-log')) args.push('--debug-log');
    return args;
  }

  // With ?trace the page also keeps what it prints in window.squadfirePrinted, for test drivers
  // that cannot read the console (WebKit's).
  const printed = new URLSearchParams(location.search).has('trace') ? (window.squadfirePrinted = []) : null;

  window.Module = {
    canvas: canvas,
    arguments: argumentsFromAddress(),
    print: (text) => {
      printed?.push(text);
      console.log(text);
    },
    // The engine's log lines start with their level.
    printErr: (text) => {
      printed?.push(text);
      if (text.startsWith('[error]')) console.error(text);
      else if (text.startsWith('[warning]')) console.warn(text);
      else console.log(text);
    },
    // The packed assets' loader reports "Downloading data... (loaded/total)".
    setStatus: (text) => {
      const counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (counts) {
        parts.data.loaded = Number(counts[1]);
        parts.data.total = Number(counts[2]);
        showProgress();
      }
    },
    instantiateWasm: (imports, ready) => {
      fetchWithProgress('squadfire.wasm', parts.wasm)
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => ready(result.instance, result.module))
        .catch((error) => showMessage('Squadfire could not be loaded: ' + error.message));
      return {};
    },
    postRun: [() => { loading.hidden = true; }],
    onAbort: (what) => showMessage('Squadfire has stopped: ' + what),
    onNoWebGL2: () => showMessage('Squadfire could not open WebGL2 on this page. Reloading may help.'),
    onGameClosed: () => showMessage('Squadfire has closed. Reload the page to play again.'),
  };
  showProgress();

  const program = document.createElement('script');
  program.src = 'squadfire.js';
  program.onerror = () => showMessage('Squadfire could not be loaded: squadfire.js is missing.');
  document.body.appendChild(program);

  // Installable and offline: the worker keeps the build (secure pages only: https or this machine).
  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('service-worker.js').catch((error) => console.warn('service worker: ' + error));
    });
  }
})();
