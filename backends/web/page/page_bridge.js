// The game's calls into its page (declared in backends/web/page_bridge.hpp),
// linked into sum-siege.js; each one hands over to the page object that
// page_start.js passes in as Module.page.
mergeInto(LibraryManager.library, {
  sumsiege_begin_frame: function (w, h) { Module.page.beginFrame(w, h); },
  sumsiege_draw_picture: function (id, x, y, w, h, u0, v0, u1, v1, rw, rh, r, g, b, a) {
    Module.page.drawPicture(id, x, y, w, h, u0, v0, u1, v1, rw, rh, r, g, b, a);
  },
  sumsiege_draw_text: function (id, x, y, lineHeight, anchor, bold, sx, sy, r, g, b, a) {
    Module.page.drawText(id, x, y, lineHeight, anchor, bold, sx, sy, r, g, b, a);
  },
  sumsiege_end_frame: function () { return Module.page.endFrame(); },
  sumsiege_define_name: function (id, utf8) { Module.page.defineName(id, UTF8ToString(utf8)); },
  sumsiege_audio_define_clip: function (clip, name) { Module.page.audio.defineClip(clip, UTF8ToString(name)); },
  sumsiege_audio_play: function (voice, clip, offset, gain, loop) {
    Module.page.audio.play(voice, clip, offset, gain, loop !== 0);
  },
  sumsiege_audio_set: function (voice, gain, loop) { Module.page.audio.set(voice, gain, loop !== 0); },
  sumsiege_audio_stop: function (voice) { Module.page.audio.stop(voice); },
  sumsiege_speech_has_voice: function (tag) { return Module.page.speech.hasVoice(UTF8ToString(tag)) ? 1 : 0; },
  sumsiege_speech_say: function (id, text, tag, volume) {
    Module.page.speech.say(id, UTF8ToString(text), UTF8ToString(tag), volume);
  },
  sumsiege_speech_stop: function () { Module.page.speech.stop(); },
  sumsiege_vibrate: function (ms) { Module.page.vibrate(ms); },
  sumsiege_store_commit: function (step) {
    return Module.page.store.commit(UTF8ToString(step)) ? 0 : -1;
  },
  sumsiege_download: function (name, type, contents) {
    return Module.page.download(UTF8ToString(name), UTF8ToString(type), UTF8ToString(contents)) ? 0 : -1;
  },
  // A text for the game, in memory it frees; 0 for none.
  $sumsiegeText__deps: ['malloc'],
  $sumsiegeText: function (text) {
    if (!text) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },
  sumsiege_store_all: function (prefix) { return sumsiegeText(Module.page.store.all(UTF8ToString(prefix))); },
  sumsiege_store_all__deps: ['$sumsiegeText'],
  sumsiege_store_changes: function () { return sumsiegeText(Module.page.store.changes()); },
  sumsiege_store_changes__deps: ['$sumsiegeText'],
  sumsiege_store_unfinished: function () { return sumsiegeText(Module.page.store.unfinished()); },
  sumsiege_store_unfinished__deps: ['$sumsiegeText'],
  sumsiege_store_finish: function (record, step) {
    return Module.page.store.finish(UTF8ToString(record), UTF8ToString(step)) ? 0 : -1;
  },
  sumsiege_answered: function (op, x, y, response, correct, right, timeMs, level, difficulty) {
    if (Module.page.answered) Module.page.answered(op, x, y, response, correct, right !== 0, timeMs, level, difficulty);
  },
  sumsiege_level_ended: function (won, level, difficulty) {
    if (Module.page.levelEnded) Module.page.levelEnded(won !== 0, level, difficulty);
  },
  sumsiege_store_unwritable: function (reason) { Module.page.store.unwritable(UTF8ToString(reason)); },
  sumsiege_reader: function (json) { if (Module.page.reader) Module.page.reader(UTF8ToString(json)); },
  sumsiege_text_field: function (on, left, top, right, bottom, text) {
    Module.page.textField(on !== 0, left, top, right, bottom, UTF8ToString(text));
  },
});
