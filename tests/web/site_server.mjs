// A static server for the drives and the measuring script that answers as
// Python's http.server does (Last-Modified from the file's time, 304 to an
// If-Modified-Since no older, no Cache-Control), and also counts every
// request with the bytes it sent, can hold a file back until told, and can be
// stopped and started again on the same port, as a player's connection goes.
import {createReadStream, readFileSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize} from 'node:path';

const Types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
  '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.png': 'image/png', '.woff2': 'font/woff2',
  '.opus': 'audio/ogg', '.ogg': 'audio/ogg', '.wav': 'audio/wav', '.txt': 'text/plain', '.py': 'text/x-python',
};

// serve(folder) -> {url, requests, hold(pattern), stop(), start(), sent()}
// requests: {path, status, bytes} in order; hold(pattern) keeps each answer
// whose path matches waiting until the function it returns is called.
export async function serve(folder) {
  const requests = [];
  const holds = [];
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = normalize(join(folder, path));
    const entry = {path, status: 0, bytes: 0};
    requests.push(entry);
    const held = holds.find((h) => h.pattern.test(path));
    if (held) await held.released;
    const answer = (status, headers, body) => {
      entry.status = status;
      const head = Object.entries(headers).map(([k, v]) => `${k}: ${v}\r\n`).join('');
      entry.bytes += `HTTP/1.1 ${status}\r\n${head}\r\n`.length;
      res.writeHead(status, headers);
      if (!body) return res.end();
      body.on('data', (chunk) => { entry.bytes += chunk.length; });
      body.pipe(res);
    };
    let stat;
    try {
      if (!file.startsWith(normalize(folder))) throw new Error('outside');
      stat = statSync(file);
      if (stat.isDirectory()) stat = statSync(file = join(file, 'index.html'));
    } catch {
      return answer(404, {'Content-Length': 0});
    }
    const modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
    const since = Date.parse(req.headers['if-modified-since'] || '');
    if (!Number.isNaN(since) && modified.getTime() <= since)
      return answer(304, {'Last-Modified': modified.toUTCString()});
    answer(200, {
      'Content-Type': Types[extname(file)] || 'application/octet-stream', 'Content-Length': stat.size,
      'Last-Modified': modified.toUTCString(),
    }, createReadStream(file));
  });
  const start = (port = 0) => new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  await start();
  const {port} = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    hold(pattern) {
      let release;
      holds.push({pattern, released: new Promise((r) => { release = r; })});
      return () => {
        holds.splice(holds.findIndex((h) => h.pattern === pattern), 1);
        release();
      };
    },
    // Gone as a lost connection is: open connections are cut too.
    stop: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
    start: () => start(port),
    sent: () => requests.reduce((sum, r) => sum + r.bytes, 0),
  };
}

// The file's bytes, for a drive that compares what was served.
export const bytesOf = (folder, path) => readFileSync(join(folder, path));
