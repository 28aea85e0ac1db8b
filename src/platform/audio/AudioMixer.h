// AudioMixer: a data asset of mixer groups (a tree under the first group, e.g. Master <- Sound,
// Music) and float parameters exposed by name that drive a group's volume (decibels) or its
// low-pass cut-off (hertz). The mixing itself is AudioSystem's; this holds the state it reads.
//
//   { "type": "AudioMixer",
//     "groups": [ { "name": "Master" }, { "name": "Sound", "parent": "Master" },
//                 { "name": "Music", "parent": "Master", "lowpassCutoff": 5000 } ],
//     "exposedParameters": [ { "name": "MusicLowpass", "group": "Music",
//                              "property": "LowpassCutoff" } ] }
#pragma once

#include "platform/audio/LowPassFilter.h"
#include "platform/data/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

enum class MixerProperty { Volume, LowpassCutoff };
ENGINE_ENUM(MixerProperty, Volume, LowpassCutoff)

// One group as level data writes it.
struct AudioMixerGroupSettings {
  static constexpr float kLowpassOff = 22000.f;  // at or above this the group is not filtered
  std::string name;
  std::string parent;  // empty: under the first group
  float volume = 0.f;  // decibels: 0 full, -80 silence
  float lowpassCutoff = kLowpassOff;
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(AudioMixerGroupSettings, name));
    f(ENGINE_FIELD(AudioMixerGroupSettings, parent));
    f(ENGINE_FIELD(AudioMixerGroupSettings, volume));
    f(ENGINE_FIELD(AudioMixerGroupSettings, lowpassCutoff));
  }
};

struct ExposedMixerParameter {
  std::string name;
  std::string group;
  MixerProperty property = MixerProperty::Volume;
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ExposedMixerParameter, name));
    f(ENGINE_FIELD(ExposedMixerParameter, group));
    f(ENGINE_FIELD(ExposedMixerParameter, property));
  }
};

// A group while the game runs: its current volume and cut-off, and the mixing state.
class AudioMixerGroup {
 public:
  static constexpr float kMaxVolume = 20.f;  // decibels of boost allowed
  static constexpr float kMaxCutoff = AudioMixerGroupSettings::kLowpassOff;

  const std::string& name() const { return name_; }
  AudioMixer& audioMixer() const { return *mixer_; }
  AudioMixerGroup* parent() const { return parent_; }
  int index() const { return index_; }

  float volume() const { return volume_; }
  float lowpassCutoff() const { return cutoff_; }
  // Clamped to -80..20 dB and 10..22000 Hz.
  void SetVolume(float decibels);
  void SetLowpassCutoff(float hertz);

 private:
  friend class AudioMixer;
  friend class AudioSystem;
  std::string name_;
  AudioMixer* mixer_ = nullptr;
  AudioMixerGroup* parent_ = nullptr;
  int index_ = 0;
  float volume_ = 0.f;
  float cutoff_ = kMaxCutoff;
  // Mixing state, touched only by AudioSystem::Render.
  std::vector<float> bus_;    // one chunk of stereo frames
  float appliedGain_ = -1.f;  // gain at the end of the last chunk (<0: none yet), for ramps
  LowPassFilter filter_;
};

class AudioMixer : public DataAsset {
 public:
  AudioMixer();
  ~AudioMixer() override;

  std::vector<AudioMixerGroupSettings> groups;
  std::vector<ExposedMixerParameter> exposedParameters;
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(AudioMixer, groups));
    f(ENGINE_FIELD(AudioMixer, exposedParameters));
  }

  // Builds the run-time groups from the fields (the loader calls it; code that fills the fields
  // calls it too). Throws std::invalid_argument naming a duplicate or unknown group, a first
  // group with a parent, a parent listed after its child, or a parameter without its group.
  void Build();
  void OnLoaded() override { Build(); }

  AudioMixerGroup* FindGroup(std::string_view name) const;
  AudioMixerGroup* master() const { return groups_.empty() ? nullptr : groups_.front().get(); }
  // Parents come before their children.
  const std::vector<std::unique_ptr<AudioMixerGroup>>& groupList() const { return groups_; }

  // Sets an exposed parameter; false (and nothing changes) when no parameter has that name or
  // the value is not a finite number.
  bool SetFloat(std::string_view name, float value);
  // Reads an exposed parameter; false when no parameter has that name (`value` is untouched).
  bool GetFloat(std::string_view name, float& value) const;
  bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }

 private:
  struct Binding {
    std::string name;
    AudioMixerGroup* group;
    MixerProperty property;
  };
  const Binding* Find(std::string_view name) const;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<Binding> parameters_;
};

// A field that routes a source into a group: the mixer asset and the group's name.
struct AudioMixerGroupRef {
  AssetRef<AudioMixer> mixer;
  std::string group;
  // The group, or null when unset or unknown.
  AudioMixerGroup* Resolve() const { return mixer ? mixer->FindGroup(group) : nullptr; }
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(AudioMixerGroupRef, mixer));
    f(ENGINE_FIELD(AudioMixerGroupRef, group));
  }
};

}  // namespace engine
