// The page around the game: the terminal widget, the key bytes it reports,
// and the game's files kept in the browser's storage. The game itself
// (quarn.js and quarn.wasm) calls the quarn* functions of Module.
'use strict';
(function () {
  const DATA_DIR = '@QUARN_DATA_DIR@/';
  const HOME = '/quarn';
  const note = document.getElementById('note');
  const term = new Terminal({
    cols: 80, rows: 25, scrollback: 0, fontSize: 16, fontFamily: 'monospace',
    cursorBlink: false, customGlyphs: true, theme: { background: '#000000', foreground: '#aaaaaa' },
  });
  term.open(document.getElementById('screen'));
  window.quarnTerminal = term;
  // The game sits waiting for a key, and the widget shows all it was sent
  // (tests wait on this rather than on the clock).
  window.quarnIdle = () => waiter !== null && bytes.length === 0 && pendingWrites === 0;
  window.quarnRunning = () => running;

  // The grid stays 80 x 25: the font follows the window.
  function fit() {
    const screen = term.element.querySelector('.xterm-screen');
    const box = document.getElementById('screen');
    if (!screen || !screen.offsetWidth || !screen.offsetHeight) return;
    const size = term.options.fontSize;
    const scale = Math.min(box.clientWidth / screen.offsetWidth, box.clientHeight / screen.offsetHeight);
    const wanted = Math.max(6, Math.floor(size * scale));
    if (wanted !== size) term.options.fontSize = wanted;
  }
  addEventListener('resize', fit);
  fit();

  // Key bytes, as a terminal in a UTF-8 locale would send them.
  const bytes = [];
  let waiter = null;
  let gone = false;
  let pendingWrites = 0;
  const encoder = new TextEncoder();
  function give(byte) {
    if (waiter) {
      const wake = waiter;
      waiter = null;
      wake(byte);
    } else {
      bytes.push(byte);
    }
  }
  // Ctrl-Z would stop the game in a terminal; a page cannot be stopped so.
  const CTRL_Z = 26;
  term.onData((data) => {
    for (const byte of encoder.encode(data)) {
      if (byte === CTRL_Z) showNote('Ctrl-Z cannot suspend a page: Ctrl-X saves the game and quits.', false);
      else give(byte);
    }
  });

  // Leaving or hiding the page is a hang-up: the game saves and ends, and
  // coming back restores it.
  let leftPlaying = false;
  let running = false;
  function leave() {
    if (gone || !running) return;
    gone = true;
    leftPlaying = true;
    if (waiter) give(-1);
  }
  addEventListener('pagehide', leave);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') leave();
    else if (leftPlaying && !running) location.reload();
  });

  // A page that is going away cannot wait for the browser's database, but it
  // can still write its small synchronous store: the files are kept there
  // too, and the next visit takes them over.
  const LEFT_FILES = 'quarn-left-files';
  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return btoa(text);
  }
  function fromBase64(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  function homeFiles() {
    return FS.readdir(HOME).filter((name) => name !== '.' && name !== '..' && FS.isFile(FS.stat(HOME + '/' + name).mode));
  }
  function keepFilesForNextVisit() {
    const files = {};
    for (const name of homeFiles()) files[name] = toBase64(FS.readFile(HOME + '/' + name));
    try {
      localStorage.setItem(LEFT_FILES, JSON.stringify(files));
    } catch (error) {
      console.warn('Quarn could not keep its files as the page was left: ' + error);
    }
  }
  function takeFilesLeftBefore() {
    const kept = localStorage.getItem(LEFT_FILES);
    if (!kept) return false;
    const files = JSON.parse(kept);
    for (const name of homeFiles()) if (!(name in files)) FS.unlink(HOME + '/' + name);
    for (const [name, data] of Object.entries(files)) FS.writeFile(HOME + '/' + name, fromBase64(data));
    return true;
  }

  // One sync at a time; a write asked for meanwhile waits for the next.
  let syncing = Promise.resolve();
  function syncFiles() {
    if (gone) {
      keepFilesForNextVisit();
      return Promise.resolve();
    }
    syncing = syncing.then(() => new Promise((done) => {
      FS.syncfs(false, (error) => {
        if (error) console.warn('Quarn could not keep its files in this browser: ' + error);
        done();
      });
    }));
    return syncing;
  }

  function showNote(text, withButton) {
    note.textContent = text + ' ';
    if (withButton) {
      const button = document.createElement('button');
      button.textContent = 'Play again';
      button.onclick = () => location.reload();
      note.appendChild(button);
    }
  }

  function exists(path) {
    try { FS.stat(path); return true; } catch (e) { return false; }
  }

  // The files live in a directory the browser keeps; the first visit gets
  // the sample configuration and an empty score list.
  function startStorage() {
    FS.mkdir(HOME);
    FS.mount(IDBFS, {}, HOME);
    FS.syncfs(true, (error) => {
      if (error) console.warn('Quarn could not read its files from this browser: ' + error);
      const tookLeft = takeFilesLeftBefore();
      if (!exists(HOME + '/QUARN.CNF')) FS.writeFile(HOME + '/QUARN.CNF', FS.readFile(DATA_DIR + 'QUARN.CNF'));
      if (!exists(HOME + '/scores')) FS.writeFile(HOME + '/scores', new Uint8Array(0));
      FS.chdir(HOME);
      ENV.HOME = HOME;
      // A page has no login name: the game offers its own default.
      ENV.USER = undefined;
      ENV.LOGNAME = undefined;
      syncFiles().then(() => {
        if (tookLeft) localStorage.removeItem(LEFT_FILES);
        running = true;
        window.quarnStartedAt = performance.now();
        term.focus();
        removeRunDependency('quarn-files');
      });
    });
  }

  // A second page of the game in this browser would write the same files:
  // only the first one plays.
  function setUp() {
    addRunDependency('quarn-files');
    if (!navigator.locks) {
      startStorage();
      return;
    }
    navigator.locks.request('quarn-game', { ifAvailable: true }, (lock) => {
      if (!lock) {
        term.write('Quarn is already open in another tab or window of this browser.\r\n' +
                   'Play there, or close it and reload this page.');
        showNote('Quarn is already open elsewhere.', true);
        return undefined;
      }
      startStorage();
      return new Promise(() => {});  // held while the page lives
    });
  }

  // The game's exit unwinds through the browser's promise of the key it was
  // waiting for: that is its normal end, not an error of the page.
  addEventListener('unhandledrejection', (event) => {
    if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
  });
  addEventListener('error', (event) => {
    if (event.error && event.error.name === 'ExitStatus') event.preventDefault();
  });

  // Command-line arguments for the game: ?arg=-n&arg=...
  window.Module = {
    arguments: new URLSearchParams(location.search).getAll('arg'),
    preRun: [setUp],
    instantiateWasm: (imports, done) => {
      const loaded = window.quarnWasm || fetch('quarn.wasm');
      loaded.then((response) => WebAssembly.instantiateStreaming(response, imports))
        .then((result) => done(result.instance, result.module))
        .catch((error) => console.error('Quarn could not start: ' + error));
      return {};
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onExit: () => {
      running = false;
      showNote(leftPlaying ? 'The game was saved when the page was left.' : 'The game has ended.', true);
    },
    quarnWrite: (text) => {
      ++pendingWrites;
      term.write(text, () => { --pendingWrites; });
    },
    quarnTakeByte: () => (bytes.length ? bytes.shift() : -1),
    quarnWaitByte: () => {
      if (bytes.length) return Promise.resolve(bytes.shift());
      if (gone) return Promise.resolve(-1);
      return new Promise((wake) => { waiter = wake; });
    },
    quarnSyncFiles: syncFiles,
    // A text file the player asked for is handed to the browser as a
    // download, under its own name; the copy in the page's storage stays.
    quarnOfferFile: (file) => {
      const data = FS.readFile(file);
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([data], { type: 'text/plain' }));
      link.download = file.split('/').pop();
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    },
    quarnBell: () => {
      document.body.classList.add('bell');
      setTimeout(() => document.body.classList.remove('bell'), 120);
    },
  };
})();
