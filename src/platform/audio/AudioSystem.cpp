/*
 * Keeps a fixed table of voices and either mixes them into stereo output or just moves them
 * forward in time. AudioSource starts and stops voices; a voice also ends by itself when a clip
 * that does not loop runs out, or when a newer one takes its slot. Render splits the output into
 * chunks, and MixChunk sums voices into group buses, then the buses up the tree into the output.
 * OnRender is the path without a device and shares StepOf with mixing, so both advance at the same
 * rate. Voice ends go through FreeVoice, which keeps the counts here and in the source in step.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/app/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Decibels.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 192000;
constexpr size_t kReservedMixers = 8;
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  mixers_.reserve(kReservedMixers);
}

AudioSystem::~AudioSystem() {
  // Sources may outlive the system while the engine shuts down; leave them nothing to stop.
  for (Voice& v : voices_)
    if (v.source) {
      v.source->voices_ = 0;
      v.source->mainVoice_ = -1;
    }
}

void AudioSystem::SetSampleRate(int rate) {
  sampleRate_ = std::clamp(rate, kMinSampleRate, kMaxSampleRate);
}

void AudioSystem::UseMixer(const std::shared_ptr<AudioMixer>& mixer) {
  if (!mixer) return;
  // Registering again must change nothing, as resetting the gain and filter of a mixer in use
  // would disturb its sound.
  for (const auto& m : mixers_)
    if (m == mixer) return;
  for (const auto& g : mixer->groupList()) {
    // Sizing each bus for a full chunk now, 512 floats, spares Render from allocating.
    g->bus_.assign(static_cast<size_t>(kChunkFrames) * 2, 0.f);
    g->appliedGain_ = -1.f;
    g->filter_.Reset();
  }
  mixers_.push_back(mixer);
}

int AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip,
                            float volumeScale, bool loop) {
  if (!clip || clip->samples() == 0) return -1;
  if (source.group_ && source.output.mixer) UseMixer(source.output.mixer);
  int slot = -1;
  for (int i = 0; i < kMaxVoices && slot < 0; ++i)
    if (!voices_[i].source) slot = i;
  if (slot < 0) {  // every voice sounds: the oldest makes room
    slot = 0;
    for (int i = 1; i < kMaxVoices; ++i)
      if (voices_[i].serial < voices_[slot].serial) slot = i;
    // Freeing the slot first updates the counts of the source that loses its voice, which may be
    // the very source starting this one.
    FreeVoice(slot);
  }
  Voice& v = voices_[slot];
  v.source = &source;
  v.clip = std::move(clip);
  v.position = 0;
  v.volumeScale = std::max(0.f, volumeScale);
  v.loop = loop;
  v.serial = nextSerial_++;
  ++source.voices_;
  ++active_;
  return slot;
}

// The counters are reached through v.source, so it is cleared only after they are updated. A slot
// that is already free is left alone, so freeing twice does not count twice.
void AudioSystem::FreeVoice(int index) {
  Voice& v = voices_[index];
  if (!v.source) return;
  --v.source->voices_;
  if (v.source->mainVoice_ == index) v.source->mainVoice_ = -1;
  v.source = nullptr;
  v.clip.reset();
  --active_;
}

void AudioSystem::StopVoice(int index) {
  if (index >= 0 && index < kMaxVoices) FreeVoice(index);
}

void AudioSystem::StopVoices(AudioSource& source) {
  for (int i = 0; i < kMaxVoices && source.voices_ > 0; ++i)
    if (voices_[i].source == &source) FreeVoice(i);
}

double AudioSystem::StepOf(const Voice& v) const {
  const float pitch = v.source->pitch;
  const float clamped = std::isfinite(pitch) ? std::clamp(pitch, 0.f, AudioSource::kMaxPitch) : 1.f;
  // A 44100 Hz clip at pitch 2 on a 48000 Hz output steps 1.8375 clip frames per output frame.
  return static_cast<double>(clamped) * v.clip->frequency() / sampleRate_;
}

void AudioSystem::MixVoice(Voice& v, int index, float* dst, int frames) {
  const AudioSource& src = *v.source;
  const AudioClip& clip = *v.clip;
  const float* data = clip.data().data();
  const int channels = clip.channels();
  const double length = clip.samples();
  const double step = StepOf(v);
  const float volume = std::isfinite(src.volume) ? std::clamp(src.volume, 0.f, 1.f) : 0.f;
  const float gain = src.mute ? 0.f : volume * v.volumeScale;
  double pos = v.position;
  for (int i = 0; i < frames; ++i) {
    if (pos >= length) {
      if (!v.loop) break;
      // fmod keeps the fraction across the loop point, so 100.5 in a 100-frame clip becomes 0.5;
      // it also copes with a step longer than the clip.
      pos = std::fmod(pos, length);
    }
    const size_t i0 = static_cast<size_t>(pos);
    size_t i1 = i0 + 1;
    // The last frame blends towards the first when looping; otherwise it has no successor and
    // blends with itself.
    if (i1 >= static_cast<size_t>(length)) i1 = v.loop ? 0 : i0;
    const float frac = static_cast<float>(pos - static_cast<double>(i0));
    const float* a = data + i0 * channels;
    const float* b = data + i1 * channels;
    const float left = a[0] + (b[0] - a[0]) * frac;
    const float right = channels > 1 ? a[1] + (b[1] - a[1]) * frac : left;
    dst[i * 2] += left * gain;
    dst[i * 2 + 1] += right * gain;
    pos += step;
  }
  v.position = pos;
  if (!v.loop && pos >= length) FreeVoice(index);
}

void AudioSystem::SkipVoice(Voice& v, int index, int frames) {
  const double length = v.clip->samples();
  // Covers the whole span in one multiplication, with no per-frame loop, because no samples are
  // read.
  double pos = v.position + StepOf(v) * frames;
  if (pos >= length) {
    if (!v.loop) return FreeVoice(index);
    pos = std::fmod(pos, length);
  }
  v.position = pos;
}

// `frames` must not exceed kChunkFrames, the length of the buses; Render sees to that.
void AudioSystem::MixChunk(float* out, int frames) {
  const size_t samples = static_cast<size_t>(frames) * 2;
  std::fill(out, out + samples, 0.f);
  for (const auto& m : mixers_)
    for (const auto& g : m->groupList()) std::fill(g->bus_.begin(), g->bus_.begin() + samples, 0.f);
  for (int i = 0; i < kMaxVoices; ++i) {
    Voice& v = voices_[i];
    if (!v.source) continue;
    AudioMixerGroup* g = v.source->group_;
    // An empty bus means UseMixer has not prepared the group, so the voice goes straight to the
    // output.
    MixVoice(v, i, g && !g->bus_.empty() ? g->bus_.data() : out, frames);
  }
  // Children are listed after their parents, so walking backwards folds each bus into its
  // parent before the parent itself is processed.
  for (const auto& m : mixers_) {
    const auto& groups = m->groupList();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
      AudioMixerGroup& g = **it;
      float* bus = g.bus_.data();
      g.filter_.Process(bus, frames, g.cutoff_, sampleRate_);
      // Ramp the gain over the chunk so a volume change does not click.
      const float target = DecibelsToGain(g.volume_);
      const float start = g.appliedGain_ < 0.f ? target : g.appliedGain_;
      const float slope = (target - start) / static_cast<float>(frames);
      float* dst = g.parent_ ? g.parent_->bus_.data() : out;
      for (int i = 0; i < frames; ++i) {
        // Using i + 1 lands the last frame on the target: going from 1 to 0.5 over 256 frames, the
        // slope is -1/512 and i = 255 gives 0.5. The next chunk starts from there.
        const float gain = start + slope * static_cast<float>(i + 1);
        dst[i * 2] += bus[i * 2] * gain;
        dst[i * 2 + 1] += bus[i * 2 + 1] * gain;
      }
      g.appliedGain_ = target;
    }
  }
}

void AudioSystem::Render(float* out, int frames) {
  for (int done = 0; done < frames;) {
    // A request for 600 frames is mixed as 256, 256 and 88.
    const int n = std::min(kChunkFrames, frames - done);
    MixChunk(out + static_cast<size_t>(done) * 2, n);
    done += n;
  }
}

void AudioSystem::OnRender() {
  if (deviceDriven_) return;
  pendingFrames_ += static_cast<double>(engine_.time().unscaledDeltaTime) * sampleRate_;
  // The fraction carries over so rounding does not slow playback: at 44100 Hz, a frame of 1/64
  // second owes 689.0625, advances 689 and keeps 0.0625.
  const int frames = static_cast<int>(pendingFrames_);
  pendingFrames_ -= frames;
  // The whole frames were already deducted above, so time spent in silence is not charged to a
  // voice started later.
  if (active_ == 0 || frames == 0) return;  // nothing sounds: nothing to advance
  // No device listens: the plays move on as mixing would move them, and nothing is mixed.
  for (int i = 0; i < kMaxVoices; ++i)
    if (voices_[i].source) SkipVoice(voices_[i], i, frames);
}

ENGINE_SYSTEM(AudioSystem);

}  // namespace engine
