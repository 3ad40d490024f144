// Runs before the game's own start-up code in the page (emcc --pre-js).

// The game's data folder lives in IndexedDB: mounted and read back before main() runs, so the
// preference store opens what the last visit committed.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var root = '/home/web_user/.local/share';
  FS.mkdirTree(root);
  FS.mount(IDBFS, {}, root);
  addRunDependency('strakka-storage');
  FS.syncfs(true, function(error) {
    if (error) console.error('Strakka: reading the saved game from IndexedDB failed: ' + error);
    removeRunDependency('strakka-storage');
  });
});

// Browsers start audio suspended until the player touches the page. SDL's audio asks for this
// helper by name; the sound is resumed on the first touch, click or key.
function autoResumeAudioContext(context, elements) {
  var targets = elements || [document, Module['canvas']];
  var events = ['touchstart', 'touchend', 'mousedown', 'keydown'];
  function resume() {
    if (context.state === 'suspended') context.resume();
    if (context.state !== 'suspended') {
      targets.forEach(function(target) {
        if (!target) return;
        events.forEach(function(name) { target.removeEventListener(name, resume); });
      });
    }
  }
  targets.forEach(function(target) {
    if (!target) return;
    events.forEach(function(name) { target.addEventListener(name, resume); });
  });
}
