// Squadfire's page: checks that the browser offers WebGL2, fills the loading bar (drawn by the page's own HTML before
// anything else arrives) while the program and the packed assets download, compiles the program
// while its bytes stream in, starts the game on the canvas, and keeps the browser's own gestures
// (scrolling, pinching, double-tap zoom, selecting, the long-press menu) off the game's screen.
// Audio starts on the first touch or key, as browsers require. The service worker keeps the build
// for offline play.
//
// The build names the program's files after their contents (squadfire.HASH.wasm) and writes the
// names, and the files' sizes before compression, into this script's data- attributes.
//
// The page's address may carry options for the game, as the command line does on a desktop:
//   ?seed=7                 the run's seed (without it, one from the clock)
//   ?set=ads.fill_rate=0.5  an engine setting (repeatable)
//   ?trace                  every trace line goes to the browser's console (one JSON object each)
//   ?debug-log              the game's debug log
'use strict';

(function () {
  const files = document.currentScript.dataset;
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

  // A browser without WebGL2 is told so before anything downloads. One that offers it may still
  // refuse a context (switched off, a blocked GPU): the game finds that out when it opens its own
  // and tells the page (onNoWebGL2). A context made here only to ask would cost the phone tens of
  // milliseconds of the page's boot, and a second context.
  const noWebGL2 = 'Squadfire draws with WebGL2, which this browser does not offer or has switched off. ' +
                   'A current Chrome, Firefox, Safari or Edge plays it.';
  if (typeof WebGL2RenderingContext === 'undefined') {
    showMessage(noWebGL2);
    return;
  }

  // The browser's gestures would scroll, zoom or select on the game's screen. The page's style
  // (touch-action: none) keeps pinching and double-tap zoom off in browsers that follow it; the
  // gesture events are Safari's pinch, a wheel with Ctrl a trackpad's.
  for (const type of ['touchmove', 'gesturestart', 'gesturechange', 'gestureend', 'dblclick', 'contextmenu',
                      'selectstart']) {
    document.addEventListener(type, (event) => { if (event.cancelable) event.preventDefault(); }, { passive: false });
  }
  document.addEventListener('wheel', (event) => { if (event.ctrlKey) event.preventDefault(); }, { passive: false });

  // Browsers start audio only after a touch or a key: the game opens its audio device then (the
  // audio context made inside the touch's handler starts at once), not while it boots.
  function startAudio() {
    if (window.Module && Module._squadfire_audio_allowed && Module.calledRun) Module._squadfire_audio_allowed();
    const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) window.addEventListener(type, startAudio, true);

  // Loading: the program's bytes and the packed assets' bytes, together, counted as they are
  // before compression (what a browser hands the page), so the bar ends full whatever was sent.
  const parts = { wasm: { loaded: 0, total: Number(files.wasmSize) || 0 },
                  data: { loaded: 0, total: Number(files.dataSize) || 0 } };
  const bar = progress.parentElement;
  function showProgress() {
    const total = parts.wasm.total + parts.data.total;
    if (total > 0) {
      const share = Math.min(1, (parts.wasm.loaded + parts.data.loaded) / total);
      progress.classList.remove('unknown');
      progress.style.width = (share * 100).toFixed(1) + '%';
      bar.setAttribute('aria-valuenow', Math.floor(share * 100));
      status.textContent = 'Loading… ' + Math.floor(share * 100) + ' %';
    } else {
      progress.classList.add('unknown');
    }
  }

  // The program's response, its bytes counted on the way through to the compiler, which works on
  // them as they arrive.
  async function streamProgram(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    if (!response.body) return response;
    const counter = new TransformStream({
      transform(chunk, controller) {
        parts.wasm.loaded += chunk.byteLength;
        showProgress();
        controller.enqueue(chunk);
      },
    });
    return new Response(response.body.pipeThrough(counter), { headers: { 'Content-Type': 'application/wasm' } });
  }

  // The program from its bytes when the browser cannot compile a stream (or the server sent the
  // wrong type).
  async function instantiate(url, imports) {
    if (WebAssembly.instantiateStreaming) {
      try {
        return await WebAssembly.instantiateStreaming(streamProgram(url), imports);
      } catch (error) {
        if (!(error instanceof TypeError)) throw error;
        console.warn('squadfire: compiling from the download failed (' + error.message + '); compiling after it');
        parts.wasm.loaded = 0;
      }
    }
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    const bytes = await response.arrayBuffer();
    parts.wasm.loaded = bytes.byteLength;
    showProgress();
    return WebAssembly.instantiate(bytes, imports);
  }

  // Installable and offline: the worker keeps the build (secure pages only: https or this machine).
  // It starts once the game runs, so its own copy of the files comes from the browser's cache
  // instead of competing for the network with the first download.
  function registerWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('service-worker.js').catch((error) => console.warn('service worker: ' + error));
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
    // Its counts may be of the compressed bytes: the share is what counts.
    setStatus: (text) => {
      const counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (counts && Number(counts[2]) > 0) {
        parts.data.loaded = parts.data.total * Math.min(1, Number(counts[1]) / Number(counts[2]));
        showProgress();
      }
    },
    // The program asks for its files by their plain names.
    locateFile: (name) => ({ 'squadfire.wasm': files.wasm, 'squadfire.data': files.data })[name] || name,
    instantiateWasm: (imports, ready) => {
      instantiate(files.wasm, imports)
        .then((result) => ready(result.instance, result.module))
        .catch((error) => showMessage('Squadfire could not be loaded: ' + error.message));
      return {};
    },
    postRun: [() => {
      loading.hidden = true;
      registerWorker();
    }],
    onAbort: (what) => showMessage('Squadfire has stopped: ' + what),
    onNoWebGL2: () => {
      releaseLock?.();
      showMessage(noWebGL2);
    },
    onGameClosed: () => {
      releaseLock?.();
      showMessage('Squadfire has closed. Reload the page to play again.');
    },
  };
  showProgress();

  // The program's download starts once the loading screen is on the screen (the browser reports
  // the page's first contentful paint): the screen's title is the page's one largest paint, and
  // nothing it waits for is megabytes long. Where the browser reports no paints, and in a page
  // opened behind another (which gets no frames), the timer starts it.
  let started = false;
  function loadProgram() {
    const program = document.createElement('script');
    program.src = files.program;
    program.onerror = () => showMessage('Squadfire could not be loaded: ' + files.program + ' is missing.');
    document.body.appendChild(program);
  }

  // One game per browser: every tab of the site shares its saved data (IndexedDB), and two games
  // writing one profile would lose one player's progress. The game holds a lock while it runs; a
  // second tab waits a moment for it (a reload's old page lets go of it as it goes), then says
  // where the game is. Browsers without the lock API (or a page on a plain-http network address,
  // where it is not offered) play without it.
  let releaseLock = null;
  const lockWaitMs = 3000;
  function startProgram() {
    if (started) return;
    started = true;
    if (!navigator.locks || typeof AbortSignal.timeout !== 'function') {
      loadProgram();
      return;
    }
    navigator.locks.request('squadfire-game', { signal: AbortSignal.timeout(lockWaitMs) }, () => {
      loadProgram();
      return new Promise((release) => { releaseLock = release; });
    }).catch((error) => {
      if (error.name !== 'TimeoutError' && error.name !== 'AbortError') throw error;
      showMessage('Squadfire is already open in another tab or window of this browser. ' +
                  'Close it there, then reload this page to play here.');
    });
  }
  try {
    new PerformanceObserver((list, observer) => {
      if (list.getEntriesByName('first-contentful-paint').length === 0) return;
      observer.disconnect();
      setTimeout(startProgram, 0);
    }).observe({ type: 'paint', buffered: true });
  } catch {
    requestAnimationFrame(() => requestAnimationFrame(startProgram));
  }
  setTimeout(startProgram, 1000);


})();
