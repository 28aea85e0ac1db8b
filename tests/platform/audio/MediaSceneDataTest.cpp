// Level data for the media components: a scene that routes a source into a mixer group, bursts
// particles and runs an animator, read through the field tables.
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Adds nothing to the base fixture; the separate type only gives these tests a suite name of their
// own.
class MediaSceneData : public testing_support::EngineTest {};

TEST_F(MediaSceneData, ComponentsReadTheirFieldsFromAScene) {
  // 800 mono samples at 8000 Hz make a clip 0.1 s long, so the source needs its loop flag to keep
  // sounding for longer than that.
  Asset("sounds/Put.wav",
        audiotest::Wav(1, 1, 8000, 16, audiotest::Pcm16(std::vector<int16_t>(800, 1000))));
  // The exposed parameter points at the Music group's own cutoff, so the 100 written on the group
  // is what a read of MusicLowpass should give.
  Asset("audio/Main.asset", R"({ "type": "AudioMixer",
    "groups": [ { "name": "Master" }, { "name": "Sound" }, { "name": "Music", "lowpassCutoff": 100 } ],
    "exposedParameters": [ { "name": "MusicLowpass", "group": "Music", "property": "LowpassCutoff" } ] })");
  // The curve climbs from 1 to 2 over one second, so a y scale above 1 shows that the clip has
  // really been applied.
  Asset("anim/Idle.asset", R"({ "type": "AnimationClip", "loop": true, "curves": [
    { "property": "localScale.y", "curve": { "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 2 } ] } } ] })");
  Asset("anim/Char.asset", R"({ "type": "AnimatorController",
    "parameters": [ { "name": "Run", "type": "Bool" } ],
    "layers": [ { "name": "Base", "states": [ { "name": "Idle", "motion": { "asset": "anim/Idle.asset" } } ] } ] })");
  // A rate of 0 leaves the burst at time 0 as the one source of particles, which makes the later
  // count exact. The effect does not play on awake, so the test decides when it starts.
  Asset("scenes/Media.scene", R"({ "objects": [
    { "id": "speaker", "name": "Speaker", "components": [
      { "type": "AudioSource", "clip": { "asset": "sounds/Put.wav" }, "loop": true, "pitch": 1.5,
        "volume": 0.5, "output": { "mixer": { "asset": "audio/Main.asset" }, "group": "Music" } } ] },
    { "id": "fx", "name": "Crash", "components": [
      { "type": "ParticleSystem", "playOnAwake": false, "duration": 0.5, "rateOverTime": 0,
        "bursts": [ { "time": 0, "count": 7 } ], "shape": "Sphere", "simulationSpace": "World",
        "startColor": [1, 0.5, 0, 1] } ] },
    { "id": "hero", "name": "Hero", "components": [
      { "type": "Animator", "controller": { "asset": "anim/Char.asset" }, "updateMode": "UnscaledTime" } ] } ] })");
  // The list takes the file's path, while the load below asks for the scene by its bare name,
  // "Media".
  engine->scenes().buildList().Add("scenes/Media.scene");
  Scene& scene = engine->scenes().LoadSceneNow("Media");
  // Fatal on a mismatch, because the roots are indexed below in the order the file writes them.
  ASSERT_EQ(scene.roots().size(), 3u);

  auto* source = scene.roots()[0]->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());  // plays on awake, looping
  EXPECT_FLOAT_EQ(source->pitch, 1.5f);
  ASSERT_NE(source->outputGroup(), nullptr);
  EXPECT_EQ(source->outputGroup()->name(), "Music");
  // Starts at 0, so the 100 expected below has to come from the mixer.
  float cutoff = 0;
  EXPECT_TRUE(source->output.mixer->GetFloat("MusicLowpass", cutoff));
  EXPECT_FLOAT_EQ(cutoff, 100.f);

  auto* fx = scene.roots()[1]->GetComponent<ParticleSystem>();
  ASSERT_NE(fx, nullptr);
  EXPECT_FALSE(fx->isPlaying());
  fx->Play();
  Step();
  EXPECT_EQ(fx->particleCount(), 7);
  EXPECT_EQ(fx->particles()[0].color, Color(1, 0.5f, 0, 1));

  auto* anim = scene.roots()[2]->GetComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  // The scale is only compared with its starting value, so the check does not depend on exactly
  // how far 30 steps carry the curve.
  Step(30);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_GT(anim->transform().localScale().y, 1.f);
}

}  // namespace
}  // namespace engine
