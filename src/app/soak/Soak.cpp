#include "app/soak/Soak.h"

#include "bot/Finger.h"
#include "bot/LevelPlayer.h"
#include "core/MainManager.h"
#include "levels/LevelManager.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/os/UrlOpener.h"
#include "platform/ui/RectTransform.h"
#include "ui/LooneyToonsScript.h"
#include "ui/MenuManager.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace veltrane::soak {

namespace {

// The game's own log lines the soak counts.
constexpr std::string_view kWonLine = "Success";
constexpr std::string_view kLostLine = "Fail";
constexpr std::string_view kLoadedLine = "Initalized Level: ";
constexpr const char* kCatalogue = "data/LevelManager.asset";
// How far before a violation the replay hint starts its trace: five seconds of frames.
constexpr int64_t kTraceLeadFrames = 300;
// Real seconds the bot's player may hold a level: one it cannot finish (random keys restarted it
// behind its back, say) goes back to random input.
constexpr double kAssistLimit = 45;
// Mixed into the seed for the assist's own draws, so that they leave the input's sequence alone.
constexpr uint64_t kAssistSalt = 0x9E3779B97F4A7C15ull;

using Veltrane::Managers::MainManager;

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

Soak::Soak(engine::Engine& engine, const SoakSettings& settings, SoakScreen& screen,
           std::ostream* out)
    : engine_(engine),
      settings_(settings),
      out_(out),
      input_(engine, settings.seed, screen),
      log_(std::make_unique<engine::log::Capture>()),
      start_(std::chrono::steady_clock::now()),
      assistRandom_(settings.seed ^ kAssistSalt),
      finger_(std::make_unique<bot::Finger>(engine)) {
  // The settings' links are pressed now and then: counted, never handed to a browser.
  engine::UrlOpener::SetLauncher([this](const std::vector<std::string>&) {
    ++linksOpened_;
    return true;
  });
}

Soak::~Soak() {
  engine::UrlOpener::SetLauncher({});
}

void Soak::ReadLog() {
  const bool tracing =
      settings_.traceFrom >= 0 && engine_.time().frameCount >= settings_.traceFrom && out_;
  for (const engine::log::Line& line : log_->Lines()) {
    if (tracing)
      *out_ << "soak: frame " << engine_.time().frameCount << " log: " << line.text << "\n";
    switch (line.level) {
      case engine::log::Level::Error:
        invariants_.SawError(line.text);
        break;
      case engine::log::Level::Warn:
        ++warnings_;
        break;
      default:
        won_ += line.text == kWonLine;
        lost_ += line.text == kLostLine;
        loaded_ += line.text.compare(0, kLoadedLine.size(), kLoadedLine) == 0;
        break;
    }
  }
  log_->Clear();
}

// In play, the loader gone, the iris open and the settings shut: the board as a player sees it.
bool Soak::LevelInPlay() const {
  MainManager* root = MainManager::Instance();
  const Veltrane::Managers::MenuManager* menu = root ? root->MenuManager() : nullptr;
  if (!menu || !menu->inPlay() || menu->reloading() || menu->youWin || menu->gameOver) return false;
  if (menu->settingsPanel && menu->settingsPanel->gameObject().activeInHierarchy()) return false;
  const LooneyToonsScript* iris =
      menu->loadingPanel ? menu->loadingPanel->looneyToons.get() : nullptr;
  if (!iris || !iris->looneyToonsTransition) return true;
  return !iris->currentTween().IsActive() &&
         iris->looneyToonsTransition->sizeDelta().x >= iris->openWidth();
}

void Soak::StepAssist(bool newLevel) {
  if (newLevel) {
    player_.reset();
    assist_ = std::bernoulli_distribution(settings_.assistShare)(assistRandom_) ? Assist::Waiting
                                                                                : Assist::None;
  }
  if (assist_ == Assist::Waiting && LevelInPlay() && input_.idle() && !finger_->busy()) {
    auto catalogue = engine_.assets().Load<Veltrane::Managers::LevelManager>(kCatalogue);
    const int entry = catalogue->selectedEntry();
    bot::LevelInPlay level{engine_, MainManager::Instance()->LastLoadedScenePrefab(), {}};
    if (catalogue->LevelType() == Veltrane::Managers::LevelTypes::Prefab && entry >= 0 &&
        entry < static_cast<int>(catalogue->levelPrefabs.size()))
      level.asset = catalogue->levelPrefabs[static_cast<size_t>(entry)].path();
    player_ = bot::PlayerFor(level);
    // A level no player knows, or one the player cannot read, gets random input only.
    if (player_ && player_->Begin(level).empty()) {
      assist_ = Assist::Playing;
      assistStart_ = engine_.time().unscaledTime;
      ++assisted_;
    } else {
      player_.reset();
      assist_ = Assist::None;
    }
  }
  finger_->AfterFrame();
  if (assist_ != Assist::Playing) return;
  const Veltrane::Managers::MenuManager* menu = MainManager::Instance()->MenuManager();
  if (!menu->inPlay() || menu->youWin || menu->gameOver ||
      engine_.time().unscaledTime - assistStart_ > kAssistLimit) {
    player_.reset();
    assist_ = Assist::None;
    return;
  }
  // While a random Esc has the settings up, the player waits, as a player does.
  if (menu->settingsPanel && menu->settingsPanel->gameObject().activeInHierarchy()) return;
  player_->AfterFrame(*finger_);
}

bool Soak::AfterFrame() {
  if (done_) return false;
  const int loadedBefore = loaded_;
  ReadLog();
  if (std::string broken = invariants_.Check(engine_); !broken.empty()) {
    violation_ = std::move(broken);
    violationFrame_ = engine_.time().frameCount;
    Finish();
    return false;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
  if (elapsed.count() >= settings_.seconds) {
    Finish();
    return false;
  }
  if (settings_.traceFrom >= 0 && engine_.time().frameCount >= settings_.traceFrom && out_)
    *out_ << "soak: frame " << engine_.time().frameCount << ": " << invariants_.Describe(engine_)
          << "\n";
  StepAssist(loaded_ != loadedBefore);
  // The pointer is the bot's from the moment a level is promised to it until its play ends.
  const int gestures = input_.total();
  input_.AfterFrame(assist_ != Assist::None || finger_->busy());
  if (settings_.traceFrom >= 0 && engine_.time().frameCount >= settings_.traceFrom && out_ &&
      input_.total() != gestures)
    *out_ << "soak: input " << input_.recent().back() << "\n";
  return true;
}

void Soak::Finish() {
  if (done_) return;
  done_ = true;
  Report();
}

void Soak::Report() {
  if (!out_) return;
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start_;
  const std::string seed = std::to_string(settings_.seed);
  const std::string game = Fixed(engine_.time().unscaledTime, 1) + " s of game time";
  if (violated()) {
    *out_ << "soak: violation at frame " << violationFrame_ << " (" << game << ", "
          << Fixed(wall.count(), 1) << " s of wall-clock time), seed " << seed << ": " << violation_
          << "\n";
    *out_ << "soak: the game then: " << invariants_.Describe(engine_) << "\n";
    *out_ << "soak: the input before it:\n";
    for (const std::string& gesture : input_.recent()) *out_ << "  " << gesture << "\n";
    if (!settings_.replay.empty())
      *out_ << "soak: replay: " << settings_.replay << " --seed " << seed << " --frames "
            << violationFrame_ << " (--soak-trace "
            << std::max<int64_t>(0, violationFrame_ - kTraceLeadFrames)
            << " prints the state of every frame before it)\n";
    out_->flush();
    return;
  }
  *out_ << "soak: every invariant held for " << Fixed(wall.count(), 1) << " s of wall-clock time, "
        << engine_.time().frameCount << " frames (" << game << "), seed " << seed << ": "
        << input_.total() << " gestures (";
  for (int k = 0; k < kGestureKinds; ++k)
    *out_ << (k ? ", " : "") << GestureName(static_cast<GestureKind>(k)) << " "
          << input_.count(static_cast<GestureKind>(k));
  *out_ << "); " << loaded_ << " levels loaded (" << assisted_ << " played by the bot), " << won_
        << " won, " << lost_ << " lost; " << warnings_ << " warnings, " << linksOpened_
        << " links asked for\n";
  out_->flush();
}

}  // namespace veltrane::soak
