#pragma once
// The calls from the game into its page (backends/web/page/page_bridge.js).
// Strings cross once: pictures and texts are named by small numbers that the
// page learns with defineName().

#include <cstdint>

extern "C" {
// The frame: clear to black at this pixel size.
void sumsiege_begin_frame(int width, int height);
// A picture over the screen rectangle at (x, y), w x h pixels, showing the
// part of it from (u0, v0) at the rectangle's top-left to (u1, v1) at its
// bottom-right (v down the picture's rows; u0 > u1 or v0 > v1 mirrors it),
// rasterised whole at rasterW x rasterH pixels and tinted by the colour;
// picture 0 is a plain rectangle of the colour.
void sumsiege_draw_picture(int picture, float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                           int rasterW, int rasterH, float r, float g, float b, float a);
// A text block at the anchor point, `lineHeight` pixels a line; anchor 0
// centre, 1 left, 2 right; stretched by sx, sy (negative mirrors).
void sumsiege_draw_text(int text, float x, float y, float lineHeight, int anchor, int bold, float sx, float sy,
                        float r, float g, float b, float a);
// Returns how many pictures asked for this frame are still being fetched.
int sumsiege_end_frame();
void sumsiege_define_name(int id, const char* utf8);

// Sounds, by name: a voice plays one clip from `offset` seconds, looping or not.
void sumsiege_audio_define_clip(int clip, const char* name);
void sumsiege_audio_play(int voice, int clip, float offset, float gain, int loop);
void sumsiege_audio_set(int voice, float gain, int loop);
void sumsiege_audio_stop(int voice);

// Read aloud (page_speech.js): whether the browser has a voice for a
// language tag ("en", "zh-CN"); says sentence `id` in that language at a
// volume of 0..1, cutting off the one before, and tells the game when it is
// done (sumsiege_speech_ended); falls silent.
int sumsiege_speech_has_voice(const char* tag);
void sumsiege_speech_say(int id, const char* text, const char* tag, float volume);
void sumsiege_speech_stop();

void sumsiege_vibrate(int milliseconds);
// The store: localStorage items. One step's items, stored together: lines
// "s\tKEY\tVALUE" (set), "g\tKEY\tVALUE" (set a value that only grows) or
// "r\tKEY\t" (remove), key and value percent-encoded; returns -1 when the
// store cannot be written (nothing of the step is then stored).
int sumsiege_store_commit(const char* step);
// The store's items "key\tvalue\n" each, in one string the caller frees
// (null: none).
char* sumsiege_store_all(const char* prefix);
// What other tabs stored since the last call, in one string the caller frees:
// "*\n" when anything may have changed, else a line "s\tKEY\tVALUE" or
// "r\tKEY" per item as it is now (percent-encoded); null when nothing did.
char* sumsiege_store_changes();
void sumsiege_store_unwritable(const char* reason);
// The steps a page was closed in the middle of, in one string the caller
// frees (null: none): for each a line "#\tRECORD", then a line
// "OP\tKEY\tVALUE\tBEFORE\tNOW" per item, BEFORE the item the step found
// ("-": the step did not keep it) and NOW the item as it is, each "n" for no
// item or "v" and the item; everything percent-encoded.
char* sumsiege_store_unfinished();
// Stores the items of that step the game keeps (lines as for commit) and
// drops its record; -1 when the browser refuses (the record stays).
int sumsiege_store_finish(const char* record, const char* step);
// Offers a document to the player as a download; returns -1 when the page
// could not.
int sumsiege_download(const char* fileName, const char* mimeType, const char* contents);
// The game's field taking typed text came, moved or changed its text (on 1,
// its rectangle in canvas pixels) or went (on 0): the page puts its own text
// field there, which brings the phone's keyboard and the input method, and
// hands what is typed back as text (sumsiege_text).
void sumsiege_text_field(int on, float left, float top, float right, float bottom, const char* text);
// The screen's description for screen readers changed (JSON: its buttons in
// reading order with labels, roles and states, the focus, the board and the
// verdict): the page brings its layer of page elements in step with it.
void sumsiege_reader(const char* json);

// For a school's learning platform, when the page plays in one: an answer
// recorded (the fact "x op y", the button's number tapped and the right one,
// the time taken) and a level that ended, won or lost.
void sumsiege_answered(int op, int x, int y, int response, int correct, int right, int timeMs, int level,
                       int difficulty);
void sumsiege_level_ended(int won, int level, int difficulty);
}
