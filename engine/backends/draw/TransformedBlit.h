// A texture drawn turned or at another size straight into a software target's pixels, sampling
// the nearest texel and blending as SDL's blend mode does; and opaque fills, four pixels a store. SDL's software renderer makes a turned
// (or stretched) copy of the texture for every such draw, which a frame of the board's end of game
// (25 tiles turning and growing at once) cannot afford in the browser; this costs one pass over
// the pixels the quad covers. Only for pictures in motion: a texture shown upright at its own
// size keeps SDL's copy.
#pragma once
#include <SDL.h>

namespace engine::draw {

// Draws `texture` (streaming ARGB8888, blend mode none or blend) onto `target` (32-bit, red in
// 0xff0000) over the quad `quad` (top-left, top-right, bottom-right, bottom-left corners of the
// texture, in target pixels), inside `clip`. False, having drawn nothing, when the formats are
// not these or the texture cannot be read: the caller draws it its own way.
bool BlendTransformed(SDL_Surface* target, const SDL_Rect& clip, SDL_Texture* texture, const SDL_FPoint quad[4]);

// Fills `rect` (whole pixels) of `target` (32-bit) with `colour`, inside `clip`: the pixels and
// values SDL's fill gives, several times faster than its fill in the browser. False, having
// drawn nothing, for another target format.
bool FillOpaque(SDL_Surface* target, const SDL_Rect& clip, SDL_Rect rect, SDL_Color colour);

// Blends go eight pixels at a time where the processor can (on, the default), or four at a time
// everywhere (off): for tests, so that the path a processor without AVX2 takes is checked too.
void UseWideBlends(bool on);

} // namespace engine::draw
