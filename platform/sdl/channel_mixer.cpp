/*
 * Plays clips and generated music over a fixed set of channels and sums them into one device
 * buffer, counting in bytes. A play call picks a free channel and sets its source and length, then
 * start() marks it busy and returns a Voice. Halting and volume changes go through playing(), so a
 * Voice whose sound has ended does nothing to the channel's next one. mix() runs the busy
 * channels, and each frees itself through end() when its last pass runs out.
 */
#include "platform/sdl/channel_mixer.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/music_stream.h"

namespace of::sdl {

namespace {
int clampVolume(int volume) { return std::clamp(volume, 0, ChannelMixer::kMaxVolume); }
}  // namespace

ChannelMixer::ChannelMixer(const DeviceFormat& device, Uint8 silence) : device_(device), silence_(silence) {
  // Only capacity is set, so resizes in mixChannel() up to 4096 frames (16384 bytes for 16-bit
  // stereo) allocate nothing during mixing.
  streamed_.reserve(4096 * device_.bytesPerFrame());  // a large device buffer; grown if ever asked for more
}

ChannelMixer::~ChannelMixer() = default;

int ChannelMixer::freeChannel() const {
  for (int i = 0; i < kChannels; ++i)
    if (!channels_[static_cast<size_t>(i)].busy) return i;
  return -1;
}

ChannelMixer::Voice ChannelMixer::start(int channel, int volume) {
  Channel& c = channels_[static_cast<size_t>(channel)];
  c.busy = true;
  c.at = 0;
  c.volume = clampVolume(volume);
  c.serial = nextSerial_++;
  return {channel, c.serial};
}

ChannelMixer::Voice ChannelMixer::playClip(const std::vector<Uint8>& clip, int loops, int volume) {
  int channel = freeChannel();
  // An empty clip has to be refused: mixChannel() takes length 0 as endless and would read past
  // the clip's bytes.
  if (channel < 0 || clip.empty()) return {};
  Channel& c = channels_[static_cast<size_t>(channel)];
  c.clip = &clip;
  c.length = clip.size();
  c.loopsLeft = loops;
  return start(channel, volume);
}

ChannelMixer::Voice ChannelMixer::playStream(std::unique_ptr<MusicStream> stream, size_t bytes, int volume) {
  int channel = freeChannel();
  if (channel < 0 || !stream) return {};
  Channel& c = channels_[static_cast<size_t>(channel)];
  c.stream = std::move(stream);
  c.length = bytes;
  // Length 0 skips the end-of-pass test in mixChannel(), so such a stream runs until halted.
  c.loopsLeft = bytes == 0 ? kForever : 0;
  return start(channel, volume);
}

bool ChannelMixer::playing(const Voice& v) const {
  if (v.channel < 0 || v.channel >= kChannels) return false;
  const Channel& c = channels_[static_cast<size_t>(v.channel)];
  return c.busy && c.serial == v.serial;
}

void ChannelMixer::halt(const Voice& v) {
  if (playing(v)) end(channels_[static_cast<size_t>(v.channel)]);
}

void ChannelMixer::setVolume(const Voice& v, int volume) {
  if (playing(v)) channels_[static_cast<size_t>(v.channel)].volume = clampVolume(volume);
}

std::vector<int> ChannelMixer::playingVolumes() const {
  std::vector<int> out;
  for (const Channel& c : channels_)
    if (c.busy) out.push_back(c.volume);
  return out;
}

// The stream must go, since mixChannel() prefers a stream to a clip and a leftover one would play
// instead of the channel's next clip.
void ChannelMixer::end(Channel& c) {
  c.busy = false;
  c.clip = nullptr;
  c.stream.reset();  // the music's piece goes with it
  c.at = c.length = 0;
}

void ChannelMixer::mix(Uint8* out, size_t bytes) {
  std::memset(out, silence_, bytes);
  for (Channel& c : channels_)
    if (c.busy) mixChannel(c, out, bytes);
}

void ChannelMixer::mixChannel(Channel& c, Uint8* out, size_t bytes) {
  size_t done = 0;
  while (c.busy && done < bytes) {
    size_t n = bytes - done;
    // Stops at the end of the pass so a loop joins without a gap: at byte 900 of a 1000-byte
    // looping clip, a 512-byte buffer takes 100 bytes, then 412 from the start.
    if (c.length > 0) n = std::min(n, c.length - c.at);
    const Uint8* from;
    if (c.stream) {
      if (streamed_.size() < n) streamed_.resize(n);
      std::memset(streamed_.data(), silence_, n);  // what is heard should the conversion fail
      c.stream->fill(streamed_.data(), n);  // heard or not, the tune moves on
      from = streamed_.data();
    } else {
      from = c.clip->data() + c.at;
    }
    SDL_MixAudioFormat(out + done, from, device_.format, static_cast<Uint32>(n), c.volume);
    done += n;
    c.at += n;
    if (c.length > 0 && c.at >= c.length) {  // the end of a pass: again, or the channel is free
      if (c.loopsLeft == 0) {
        end(c);
      } else {
        // kForever is negative, so it is never counted down to the 0 that ends the channel.
        if (c.loopsLeft > 0) --c.loopsLeft;
        c.at = 0;
      }
    }
  }
}

}  // namespace of::sdl
