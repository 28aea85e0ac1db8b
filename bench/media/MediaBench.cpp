// Per-frame costs of the media facilities: mixing a device buffer, simulating particle effects and
// advancing animators. Each reports heap allocations per iteration (the goal is zero).
#include "platform/anim/Animator.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ToneGenerator.h"
#include "platform/object/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

// What an SDL callback asks for at a time.
constexpr int kDeviceFrames = 512;

// Sound and Music name Master as their parent, and the exposed parameter names Music, so Build()
// runs only once all of them are filled in.
std::shared_ptr<AudioMixer> GameMixer() {
  auto m = std::make_shared<AudioMixer>();
  m->groups = {{"Master", "", 0.f}, {"Sound", "Master", 0.f}, {"Music", "Master", 0.f, 100.f}};
  m->exposedParameters = {{"MusicLowpass", "Music", MixerProperty::LowpassCutoff}};
  m->Build();
  return m;
}

// `voices` pitched voices, half through the filtered music group, rendered a device buffer at a
// time.
void BM_MixerRender(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  Engine engine;
  AudioSystem& audio = engine.Get<AudioSystem>();
  // No engine frame is stepped in this benchmark; the mixer advances only through the Render()
  // calls of the timed loop.
  audio.SetDeviceDriven(true);
  auto mixer = GameMixer();
  ToneSettings tone;
  tone.seconds = 2.f;
  tone.sampleRate = 44100;  // resampled to the output rate
  auto clip = MakeTone(tone);
  // The voices share one clip but differ in pitch, from 0.80 to 0.87 with 8 voices and up to 1.43
  // with 64. Looping keeps them sounding however many buffers the run renders.
  for (int i = 0; i < voices; ++i) {
    auto* s = GameObject::Create("Voice")->AddComponent<AudioSource>();
    s->SetOutputAudioMixerGroup({mixer, i % 2 ? "Music" : "Sound"});
    s->clip = clip;
    s->loop = true;
    s->pitch = 0.8f + 0.01f * static_cast<float>(i);
    s->Play();
  }
  // Two floats per frame, 1024 in all, allocated before the counting scope opens so that the
  // buffer is not charged to the loop.
  std::vector<float> out(kDeviceFrames * 2);
  double energy = 0;
  bench::AllocationScope allocations;
  for (auto _ : state) {
    audio.Render(out.data(), kDeviceFrames);
    benchmark::DoNotOptimize(out.data());
    // One sample from the middle of each buffer, squared so that positive and negative values
    // cannot cancel out.
    energy += out[kDeviceFrames] * out[kDeviceFrames];
  }
  // Written as a negated comparison so that a NaN energy fails as well as a zero one.
  if (!(energy > 0)) state.SkipWithError("the mixer rendered silence");
  state.counters["allocs_per_buffer"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
  // The library multiplies this by the iterations and divides by the elapsed time. At 48000 Hz,
  // for instance, a buffer holds 10.7 ms of sound, so rendering it in 100 µs would read about 107.
  state.counters["audio_seconds_per_second"] =
      benchmark::Counter(static_cast<double>(kDeviceFrames) / audio.sampleRate(),
                         benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MixerRender)->Arg(8)->Arg(64);

// A frame of `systems` looping effects, 200 particles each in steady state.
void BM_ParticleFrame(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) {
    auto* p = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    p->looping = true;
    // 200 births a second with a one-second life settle at about 200 alive, so the cap of 400
    // below does not hold emission back.
    p->rateOverTime = 200.f;
    p->startLifetime = 1.f;
    p->gravityModifier = 1.f;
    p->colorOverLifetime = true;
    p->maxParticles = 400;
    // Clears whatever the component may already have emitted, so the effect starts empty with the
    // settings above.
    p->Stop(false, ParticleStop::StopEmittingAndClear);
    p->Play(false);
  }
  // The warm-up has to outlast the particles' lifetime, so that births and deaths balance before
  // timing starts.
  engine.StepFrames(120);
  bench::AllocationScope allocations;
  for (auto _ : state) engine.StepFrames(1);
  // Read before the search below, so that nothing the search allocates is counted.
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
  int alive = 0;
  for (const ParticleSystem* p : FindObjectsOfType<ParticleSystem>()) alive += p->particleCount();
  state.counters["particles"] = alive;
  if (alive == 0) state.SkipWithError("no particle is alive");
}
BENCHMARK(BM_ParticleFrame)->Arg(20)->Unit(benchmark::kMicrosecond);

// A frame of `count` animators on a looping three-curve clip with a bool-driven transition pair.
void BM_AnimatorFrame(benchmark::State& state) {
  Engine engine;
  auto clip = std::make_shared<AnimationClip>();
  clip->loop = true;
  // Each curve goes from 0 to 1 and back to 0 over one second, so the loop has no jump where it
  // wraps.
  for (const char* property : {"localScale.x", "localScale.y", "localPosition.y"})
    clip->curves.push_back(
        {"", "", property, AnimationCurve({{0.f, 0.f}, {0.5f, 1.f}, {1.f, 0.f}})});
  clip->Validate();
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters = {{"Run", AnimatorParameterType::Bool}};
  AnimatorState idle{"Idle", clip};
  // "Run" is both a state and the parameter that leads to it. The transitions are added before the
  // layer is built, because the layer takes copies of the two states.
  idle.transitions.push_back({"Run", {{"Run", ConditionMode::If}}});
  AnimatorState running{"Run", clip};
  running.transitions.push_back({"Idle", {{"Run", ConditionMode::IfNot}}});
  controller->layers.push_back({"Base", "Idle", {idle, running}});
  controller->Validate();
  std::vector<Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    auto* a = GameObject::Create("Animated")->AddComponent<Animator>();
    a->controller = controller;
    animators.push_back(a);
  }
  engine.StepFrames(2);
  bench::AllocationScope allocations;
  bool run = false;
  int changes = 0;
  for (auto _ : state) {
    run = !run;  // every frame every animator changes state
    for (Animator* a : animators) a->SetBool("Run", run);
    engine.StepFrames(1);
    // Adds 1 when the first animator, standing for them all, reached the state just asked for
    // within the same frame.
    changes += animators.front()->IsInState(run ? "Run" : "Idle");
  }
  // Half the iterations are enough to pass; with a single iteration the threshold is 0 and the
  // check cannot fail.
  if (changes < state.iterations() / 2) state.SkipWithError("the animators did not change state");
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnimatorFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
