// A plain static server for the browser build: the files of one folder, on 127.0.0.1 only,
// gzip-compressed for browsers that take it, with validators (ETag, Last-Modified) so that a
// reload asks and gets "304 Not Modified" for what has not changed.
// Usage: node tools/serve_web.mjs FOLDER [PORT]; the tests import serve() from it.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const PACKED = new Set(['.html', '.js', '.css', '.wasm', '.webmanifest']);

// A file as sent: its bytes, their gzip form and its validators, read again when it changes.
const files = new Map();
function load(file, stat) {
  const known = files.get(file);
  if (known && known.mtimeMs === stat.mtimeMs && known.size === stat.size) return known;
  const bytes = fs.readFileSync(file);
  const entry = {
    mtimeMs: stat.mtimeMs,
    size: stat.size,
    bytes,
    gzip: PACKED.has(path.extname(file)) ? zlib.gzipSync(bytes, {level: 9}) : null,
    etag: `"${crypto.createHash('sha1').update(bytes).digest('base64url')}"`,
    modified: stat.mtime.toUTCString(),
  };
  files.set(file, entry);
  return entry;
}

// Answers only with files of the folder whose kind it knows, and never with anything outside
// it.
export function serve(folder, port = 0, host = '127.0.0.1') {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const fail = (status) => {
      response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8'});
      response.end(`${status}\n`);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return fail(405);
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      return fail(400);
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, `.${name}`);
    const type = TYPES[path.extname(file)];
    if (!type || !file.startsWith(root + path.sep)) return fail(404);
    let entry;
    try {
      const stat = fs.statSync(file);
      if (!stat.isFile()) return fail(404);
      entry = load(file, stat);
    } catch {
      return fail(404);
    }
    const headers = {
      'Content-Type': type,
      'Cache-Control': 'no-cache',
      'ETag': entry.etag,
      'Last-Modified': entry.modified,
      'Vary': 'Accept-Encoding',
    };
    const unchanged = request.headers['if-none-match'] ?
        request.headers['if-none-match'].split(/\s*,\s*/).includes(entry.etag) :
        request.headers['if-modified-since'] === entry.modified;
    if (unchanged) {
      response.writeHead(304, headers);
      return response.end();
    }
    let body = entry.bytes;
    if (entry.gzip && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      body = entry.gzip;
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] ?? 'build-web/site';
  const wanted = Number(process.argv[3] ?? 8000);
  let server = null;
  for (let port = wanted; !server; ++port) {
    try {
      server = await serve(folder, port);
    } catch (error) {
      if (error.code !== 'EADDRINUSE' || port >= wanted + 50) {
        console.error(`Tombi: the server cannot start on port ${port}: ${error.message}`);
        process.exit(1);
      }
      console.error(`Port ${port} is taken; trying ${port + 1}.`);
    }
  }
  console.log(`Tombi in the browser: http://127.0.0.1:${server.address().port}/  (Ctrl-C stops)`);
}
