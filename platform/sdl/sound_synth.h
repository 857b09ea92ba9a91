#pragma once
// The game's sounds as mono float samples in [-1, 1] (the music is made a piece at a time by
// MusicSynthesis when the frame loop has the time; this makes it whole at once).
// "music": a calm space pad that loops without a seam; "hit": a bright bell;
// "miss": a falling tone; "whoosh": a swept breath of noise; "click": a short tick.
#include <string>
#include <vector>

namespace of::sdl {

std::vector<float> synthesise(const std::string& clip, int sampleRate);
// Every clip name synthesise knows.
const std::vector<std::string>& clipNames();

}  // namespace of::sdl
