// A plain static server for the browser build: the files of one folder, on 127.0.0.1 unless
// told otherwise (HOST 0.0.0.0 or one of the machine's addresses, for a phone on the local
// network), gzip-compressed for browsers that take it, with validators (ETag, Last-Modified)
// so that a reload asks and gets "304 Not Modified" for what has not changed, and with the
// headers that keep the page to what it is: no guessed types, a content security policy that
// allows the page's own files, its one inline script and the compiling of its WebAssembly,
// and no referrer.
// Usage: node tools/serve_web.mjs FOLDER [PORT] [HOST]; the tests import serve() from it.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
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

// The content security policy for the page in `root`: its inline scripts by their digests.
function securityPolicy(root) {
  let page = '';
  try {
    page = fs.readFileSync(path.join(root, 'index.html'), 'utf8');
  } catch {
    // No page: nothing inline to allow.
  }
  const inline = [...page.matchAll(/<script>([\s\S]*?)<\/script>/g)].map(
      (match) => `'sha256-${crypto.createHash('sha256').update(match[1]).digest('base64')}'`);
  return [
    "default-src 'none'",
    `script-src 'self' 'wasm-unsafe-eval' ${inline.join(' ')}`.trim(),
    "style-src 'self'",
    "img-src 'self'",
    "connect-src 'self'",
    "manifest-src 'self'",
    "worker-src 'self'",
    "base-uri 'none'",
    "form-action 'none'",
    "frame-ancestors 'none'",
  ].join('; ');
}

// Answers only with files of the folder whose kind it knows, and never with anything outside
// it.
export function serve(folder, port = 0, host = '127.0.0.1') {
  const root = path.resolve(folder);
  const safety = {
    'X-Content-Type-Options': 'nosniff',
    'Referrer-Policy': 'no-referrer',
  };
  const server = http.createServer((request, response) => {
    const fail = (status) => {
      response.writeHead(status, {...safety, 'Content-Type': 'text/plain; charset=utf-8'});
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
      ...safety,
      'Content-Security-Policy': securityPolicy(root),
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

// The addresses to open the page at: the host's own, or for 0.0.0.0 every IPv4 address of
// the machine's network interfaces but the loopback.
function addresses(host, port) {
  if (host !== '0.0.0.0') return [`http://${host.includes(':') ? `[${host}]` : host}:${port}/`];
  const found = Object.values(os.networkInterfaces())
                    .flat()
                    .filter((entry) => entry.family === 'IPv4' && !entry.internal)
                    .map((entry) => `http://${entry.address}:${port}/`);
  return found.length > 0 ? found : [`http://127.0.0.1:${port}/`];
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] ?? 'build-web/site';
  const wanted = Number(process.argv[3] ?? 8000);
  const host = process.argv[4] || '127.0.0.1';
  let server = null;
  for (let port = wanted; !server; ++port) {
    try {
      server = await serve(folder, port, host);
    } catch (error) {
      if (error.code !== 'EADDRINUSE' || port >= wanted + 50) {
        console.error(`Tombi: the server cannot start on port ${port}: ${error.message}`);
        process.exit(1);
      }
      console.error(`Port ${port} is taken; trying ${port + 1}.`);
    }
  }
  const where = addresses(host, server.address().port);
  if (host === '127.0.0.1') {
    console.log(`Tombi in the browser: ${where[0]}  (Ctrl-C stops)`);
  } else {
    console.log(`Tombi in the browser, open on the local network (Ctrl-C stops):`);
    for (const address of where) console.log(`  ${address}`);
  }
}
