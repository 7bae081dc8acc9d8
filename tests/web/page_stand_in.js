// What the page's glue (platform/web/page/glue.js and input.js) needs of a
// browser to run its record and input code under Node: a window and a
// document whose listeners a test can call, a document without a canvas (the
// test's events have no target either), a local storage, and the program's
// standard error kept for the test to read.
var window = {
  listeners: {},
  addEventListener(type, listener) { this.listeners[type] = listener; },
};
var document = {
  getElementById: () => undefined,
  visibilityState: 'visible',
  // The document's listeners beside the window's, under "document:" and the type.
  addEventListener(type, listener) { window.listeners['document:' + type] = listener; },
};
var localStorage = (() => {
  const items = new Map();
  return {
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem: (key, value) => void items.set(key, String(value)),
    clear: () => items.clear(),
  };
})();
var stderrLines = [];
Module['printErr'] = (line) => {
  stderrLines.push(line);
  process.stderr.write(line + '\n');
};
