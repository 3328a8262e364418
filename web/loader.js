// The page around the game: turns the page's options into the program's, fetches the content
// into the program's file system behind a progress bar, starts the program, shows what stops it,
// asks for motion on the first tap where the browser wants that, and installs the offline cache.
(function () {
  'use strict';
  var loading = document.getElementById('loading');
  var fill = document.getElementById('fill');
  var message = document.getElementById('message');
  var bar = document.getElementById('bar');
  var params = new URLSearchParams(window.location.search);
  var errors = [];  // the program's error lines, shown if it stops
  var navigationStart = performance.now();

  function fail(text) {
    loading.classList.remove('hidden');
    loading.classList.add('failed');
    message.textContent = text;
    console.error('page: ' + text);
  }

  function progress(done, total) {
    var percent = total > 0 ? Math.round(100 * done / total) : 0;
    fill.style.width = percent + '%';
    bar.setAttribute('aria-valuenow', String(percent));
  }

  // The page's options, as the program's command line.
  function programArguments(scriptPath) {
    var args = ['--assets', '/assets'];
    var valued = { date: '--date', level: '--level', difficulty: '--difficulty',
                   'hash-at': '--hash-at', frames: '--frames' };
    Object.keys(valued).forEach(function (name) {
      if (params.has(name)) args.push(valued[name], params.get(name));
    });
    if (params.has('autoplay')) {
      var mode = params.get('autoplay');
      args.push(mode ? '--autoplay=' + mode : '--autoplay');
    }
    if (params.has('stats')) args.push('--stats');
    if (params.has('screens')) args.push('--screens');
    if (params.has('gallery')) args.push('--gallery');
    // A recorded game or a fingerprint runs on the virtual clock, stepped, as headless runs do.
    if (scriptPath || params.has('hash-at')) args.push('--headless');
    if (scriptPath) args.push('--script', scriptPath);
    return args;
  }

  function fetchBytes(url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).catch(function (e) {
      throw new Error(url + ' (' + (e && e.message ? e.message : e) + ')');
    });
  }

  // The names on the content list: one "<name> <size> <crc32>" line a file, then "end <count>".
  function contentNames(list) {
    return list.split('\n').map(function (l) { return l.trim().split(/\s+/); })
      .filter(function (f) { return f[0] && f[0][0] !== '#' && !(f[0] === 'end' && f.length === 2); })
      .map(function (f) { return f[0]; });
  }

  // The content list, then every file on it, a few at a time.
  function fetchContent() {
    return fetchBytes('assets/manifest.txt').then(function (listBytes) {
      var list = new TextDecoder().decode(listBytes);
      var names = contentNames(list);
      var files = [{ name: 'manifest.txt', bytes: new Uint8Array(listBytes) }];
      var done = 0;
      var next = 0;
      progress(0, names.length);
      function worker() {
        if (next >= names.length) return Promise.resolve();
        var name = names[next++];
        return fetchBytes('assets/' + encodeURI(name)).then(function (buffer) {
          files.push({ name: name, bytes: new Uint8Array(buffer) });
          progress(++done, names.length);
          return worker();
        });
      }
      var workers = [];
      for (var i = 0; i < 6; ++i) workers.push(worker());
      return Promise.all(workers).then(function () { return files; });
    });
  }

  var runtimeReady = new Promise(function (resolve) {
    window.Module = {
      canvas: document.getElementById('canvas'),
      print: function (line) { console.log(line); },
      printErr: function (line) {
        errors.push(line);
        console.warn(line);
      },
      onRuntimeInitialized: resolve,
      // The program ended (its status); a failed start says why on the page.
      qmExited: function (status) {
        console.log('exit status=' + status);
        if (status !== 0) fail(errors.length ? errors[errors.length - 1] : 'The game stopped.');
      },
      onExit: function (status) {
        if (status !== 0) {
          console.log('exit status=' + status);
          fail(errors.length ? errors[errors.length - 1] : 'The game could not start.');
        }
      },
      onAbort: function (what) { fail('The game stopped: ' + what); },
    };
  });

  var script = document.createElement('script');
  var scriptLoaded = new Promise(function (resolve, reject) {
    script.onload = resolve;
    script.onerror = function () { reject(new Error('quellmarks.js could not be loaded')); };
  });
  script.src = 'quellmarks.js';
  document.body.appendChild(script);

  var recorded = params.get('script');
  var scriptFile = recorded ? fetchBytes(recorded) : Promise.resolve(null);

  Promise.all([fetchContent(), scriptFile, scriptLoaded.then(function () { return runtimeReady; })])
    .then(function (results) {
      var FS = window.Module.FS;
      results[0].forEach(function (f) {
        var path = '/assets/' + f.name;
        var folder = path.slice(0, path.lastIndexOf('/'));
        FS.mkdirTree(folder);
        FS.writeFile(path, f.bytes);
      });
      var scriptPath = null;
      if (results[1]) {
        scriptPath = '/input-script.txt';
        FS.writeFile(scriptPath, new Uint8Array(results[1]));
      }
      console.log('page: content loaded in ' + Math.round(performance.now() - navigationStart) +
                  ' ms');
      loading.classList.add('hidden');
      document.getElementById('canvas').focus();
      window.Module.callMain(programArguments(scriptPath));
    })
    .catch(function (e) {
      fail('A file of the game could not be loaded: ' + (e && e.message ? e.message : e) +
           '. Check the connection and reload the page.');
    });

  // Motion readings need the player's leave on some phones: the first tap asks for it.
  if (window.DeviceMotionEvent && typeof window.DeviceMotionEvent.requestPermission === 'function') {
    var ask = function () {
      window.removeEventListener('touchend', ask, true);
      window.removeEventListener('click', ask, true);
      window.DeviceMotionEvent.requestPermission().catch(function () {});
    };
    window.addEventListener('touchend', ask, true);
    window.addEventListener('click', ask, true);
  }

  // The offline cache, where the page is served over HTTPS or from this machine.
  if ('serviceWorker' in navigator && window.isSecureContext && !params.has('no-offline')) {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('page: no offline cache (' + e + ')');
    });
  }
})();
