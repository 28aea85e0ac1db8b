/*
 * Builds a tree of mixer groups from the asset's fields and lets named parameters change a group's
 * volume or cut-off. Build validates the settings and links each group to its parent and each
 * parameter to its group. Afterwards SetFloat and GetFloat look a parameter up by name and act on
 * the group it is bound to. Group pointers handed out stay good only until the next Build or the
 * mixer's end.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/Decibels.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

void AudioMixerGroup::SetVolume(float decibels) {
  volume_ = std::clamp(decibels, kSilenceDb, kMaxVolume);
}

void AudioMixerGroup::SetLowpassCutoff(float hertz) {
  cutoff_ = std::clamp(hertz, LowPassFilter::kMinimumCutoff, kMaxCutoff);
}

AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

void AudioMixer::Build() {
  std::vector<std::unique_ptr<AudioMixerGroup>> built;
  std::vector<Binding> bindings;
  // Searches only the groups made so far, which is what forces a parent to be listed before its
  // child.
  auto find = [&](std::string_view name) -> AudioMixerGroup* {
    for (const auto& g : built)
      if (g->name_ == name) return g.get();
    return nullptr;
  };
  for (size_t i = 0; i < groups.size(); ++i) {
    const AudioMixerGroupSettings& s = groups[i];
    const std::string where = "mixer group " + std::to_string(i) + " ('" + s.name + "')";
    if (s.name.empty()) throw std::invalid_argument(where + " has no name");
    if (find(s.name)) throw std::invalid_argument(where + ": the name is used twice");
    auto g = std::make_unique<AudioMixerGroup>();
    g->name_ = s.name;
    g->mixer_ = this;
    g->index_ = static_cast<int>(i);
    g->SetVolume(s.volume);
    g->SetLowpassCutoff(s.lowpassCutoff);
    if (i == 0) {
      if (!s.parent.empty())
        throw std::invalid_argument(where + " is the master and has no parent");
    } else {
      g->parent_ = s.parent.empty() ? built.front().get() : find(s.parent);
      if (!g->parent_)
        throw std::invalid_argument(where + ": parent '" + s.parent +
                                    "' is not a group listed before it");
    }
    built.push_back(std::move(g));
  }
  for (const ExposedMixerParameter& p : exposedParameters) {
    if (p.name.empty()) throw std::invalid_argument("an exposed mixer parameter has no name");
    for (const Binding& b : bindings)
      if (b.name == p.name)
        throw std::invalid_argument("exposed mixer parameter '" + p.name + "' is listed twice");
    AudioMixerGroup* g = find(p.group);
    if (!g)
      throw std::invalid_argument("exposed mixer parameter '" + p.name + "' names no group ('" +
                                  p.group + "')");
    bindings.push_back({p.name, g, p.property});
  }
  // Replaces the old state only once everything has been checked, so a throw above leaves the
  // previous groups and parameters in place. The bindings stay valid because each group has its
  // own heap allocation, which moving the vector does not relocate.
  groups_ = std::move(built);
  parameters_ = std::move(bindings);
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : groups_)
    if (g->name_ == name) return g.get();
  return nullptr;
}

const AudioMixer::Binding* AudioMixer::Find(std::string_view name) const {
  for (const Binding& b : parameters_)
    if (b.name == name) return &b;
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  const Binding* b = Find(name);
  // std::clamp would let a NaN through to the group, so non-finite values stop here. Finite ones
  // out of range still succeed: setting a volume of 40 stores 20, and GetFloat then reads 20.
  if (!b || !std::isfinite(value)) return false;
  if (b->property == MixerProperty::Volume)
    b->group->SetVolume(value);
  else
    b->group->SetLowpassCutoff(value);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  const Binding* b = Find(name);
  if (!b) return false;
  value = b->property == MixerProperty::Volume ? b->group->volume() : b->group->lowpassCutoff();
  return true;
}

ENGINE_REGISTER(AudioMixer);

}  // namespace engine
