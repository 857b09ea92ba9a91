#include "platform/sdl/channel_mixer.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/music_stream.h"

namespace of::sdl {

namespace {
int clampVolume(int volume) { return std::clamp(volume, 0, ChannelMixer::kMaxVolume); }
}  // namespace

ChannelMixer::ChannelMixer(const DeviceFormat& device, Uint8 silence) : device_(device), silence_(silence) {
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

ChannelMixer::Voice ChannelMixer::playClip(const std::vector<Uint8>& clip, int clipChannels, int loops, int volume) {
  int channel = freeChannel();
  const bool repeated = clipChannels == 1 && device_.channels > 1;
  const size_t sample = device_.bytesPerFrame() / static_cast<size_t>(device_.channels);
  if (channel < 0 || clip.empty() || (!repeated && clipChannels != device_.channels) ||
      clip.size() % (repeated ? sample : device_.bytesPerFrame()) != 0)
    return {};
  Channel& c = channels_[static_cast<size_t>(channel)];
  c.clip = &clip;
  c.repeated = repeated;
  c.length = repeated ? clip.size() * static_cast<size_t>(device_.channels) : clip.size();
  c.loopsLeft = loops;
  return start(channel, volume);
}

ChannelMixer::Voice ChannelMixer::playStream(std::unique_ptr<MusicStream> stream, size_t bytes, int volume) {
  int channel = freeChannel();
  if (channel < 0 || !stream) return {};
  Channel& c = channels_[static_cast<size_t>(channel)];
  c.stream = std::move(stream);
  c.repeated = false;
  c.length = bytes;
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

// The channel's next `bytes` as the device has them: the clip's own, or made in streamed_.
const Uint8* ChannelMixer::piece(Channel& c, size_t bytes) {
  if (c.clip && !c.repeated) return c.clip->data() + c.at;
  if (streamed_.size() < bytes) streamed_.resize(bytes);
  if (c.stream) {
    std::memset(streamed_.data(), silence_, bytes);  // what is heard should the conversion fail
    c.stream->fill(streamed_.data(), bytes);          // heard or not, the tune moves on
    return streamed_.data();
  }
  // A mono clip: each of its samples once into every channel of the frame. Passes start on a
  // whole frame, so `at` and `bytes` are whole frames.
  const size_t channels = static_cast<size_t>(device_.channels), frame = device_.bytesPerFrame();
  const size_t sample = frame / channels;
  const Uint8* from = c.clip->data() + c.at / channels;
  for (size_t f = 0; f < bytes / frame; ++f, from += sample)
    for (size_t k = 0; k < channels; ++k) std::memcpy(streamed_.data() + f * frame + k * sample, from, sample);
  return streamed_.data();
}

void ChannelMixer::mixChannel(Channel& c, Uint8* out, size_t bytes) {
  size_t done = 0;
  while (c.busy && done < bytes) {
    size_t n = bytes - done;
    if (c.length > 0) n = std::min(n, c.length - c.at);
    const Uint8* from = piece(c, n);
    SDL_MixAudioFormat(out + done, from, device_.format, static_cast<Uint32>(n), c.volume);
    done += n;
    c.at += n;
    if (c.length > 0 && c.at >= c.length) {  // the end of a pass: again, or the channel is free
      if (c.loopsLeft == 0) {
        end(c);
      } else {
        if (c.loopsLeft > 0) --c.loopsLeft;
        c.at = 0;
      }
    }
  }
}

}  // namespace of::sdl
