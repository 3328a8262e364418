// A small static file server for build/web (node serve.js DIR PORT [HOST]): the right types
// for the module and the manifest, no caching headers of its own, 127.0.0.1 only by default.
// The browser tests use it too, with a list of files to answer 404 for (QM_SERVE_MISSING).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.png': 'image/png', '.jpg': 'image/jpeg',
  '.mp3': 'audio/mpeg', '.txt': 'text/plain; charset=utf-8', '.plist': 'application/xml',
  '.ttf': 'font/ttf',
};

function serve(root, port, host, options = {}) {
  const missing = new Set(options.missing || []);
  const extra = options.extra || {};
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith('/')) name += 'index.html';
    const rel = path.normalize(name).replace(/^([/\\])+/, '');
    if (rel.startsWith('..') || missing.has(rel)) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
      return;
    }
    const file = extra[rel] || path.join(root, rel);
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        res.end('not found\n');
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': data.length,
      });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

module.exports = { serve };

if (require.main === module) {
  const [root, port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  const missing = (process.env.QM_SERVE_MISSING || '').split(',').filter(Boolean);
  serve(root, Number(port), host, { missing }).then((server) => {
    const a = server.address();
    console.log(`http://${a.address}:${a.port}/`);
  });
}
