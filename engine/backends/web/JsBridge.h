// The functions of web/library.js that the web backend calls (the browser's side of it).
#pragma once
#include <cstdint>

extern "C" {
int quorrel_js_webgl_wanted();
void quorrel_js_presented(int screenW, int screenH);
void quorrel_js_blit(const void* pixels, int pitch, int screenW, int screenH, int x, int y, int w, int h);
void quorrel_js_blit_done(); // the frame's parts go on the canvas
// The parts so far go on the canvas as they are, behind the loading screen (the first picture,
// a band at a time); with `last`, the picture is whole and the loading screen goes.
void quorrel_js_blit_hidden(int last);
void quorrel_js_audio_cue(int cue, const std::int16_t* samples, int count, int rate);
int quorrel_js_audio_play(int cue, float volume);
int quorrel_js_vibrate_available();
void quorrel_js_vibrate(const std::int32_t* pattern, int count);
void quorrel_js_vibrate_repeat(const std::int32_t* pattern, int count, int repeat);
void quorrel_js_vibrate_cancel();
int quorrel_js_open_url(const char* url);
void quorrel_js_share(const char* path, const char* mime, const char* subject, const char* text, const char* name,
                      const char* url);
void quorrel_js_http_start(int id, const char* url, int timeoutMs);
int quorrel_js_http_state(int id, int* status);
int quorrel_js_http_take(int id, char* body, int max, char* error, int errorMax);
void quorrel_js_http_cancel(int id);
void quorrel_js_sync_files();
void quorrel_js_viewport(double* out); // width, height, safe top, right, bottom, left (CSS pixels), pixel ratio
void quorrel_js_quit();
int quorrel_js_is_android();
void quorrel_js_probe_url(char* out, int max);
void quorrel_js_page_address(char* out, int max);
void quorrel_js_challenge(char* out, int max);
}
