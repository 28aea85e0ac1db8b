/*
 * Tests the running game against a set of rules and puts the first broken one into words. Check
 * first reports a logged error, then waits for the game to boot, then runs five groups of rules
 * over counts, levels, panels, iris and pause. Rules on counts and levels fail at once; the others
 * go through Lasting timers, which keep their start between calls and so depend on Check being
 * called every frame. Describe reads much the same state for a report without touching the timers.
 */
#include "app/soak/Invariants.h"

#include "core/MainManager.h"
#include "economy/CurrencyManager.h"
#include "gameplay/cars/IngameManager.h"
#include "levels/LevelPrefab.h"
#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/LooneyToonsScript.h"
#include "ui/MenuManager.h"

#include <cstdio>
#include <vector>

namespace veltrane::soak {

namespace {

using Veltrane::Managers::MainManager;
using Veltrane::Managers::MenuManager;
using Veltrane::Managers::Menu::PanelManager;

constexpr const char* kLoaderScene = "LevelLoaderScene";
constexpr float kWidthSlack = 0.5f;  // pixels: a width this close to a bound is at it

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

// Three significant digits: 0.98765 becomes 0.988, and an alpha of 0.9996 prints as 1 although the
// rules still treat it as below 1.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

// On screen: its object active and its canvas group not fully transparent.
bool Shown(const PanelManager* panel) {
  return panel && panel->gameObject().activeInHierarchy() && panel->canvasGroup &&
         panel->canvasGroup->alpha() > 0.f;
}

// A missing panel or canvas group counts as fully transparent, so it can be neither half-faded nor
// deaf to presses.
float Alpha(const PanelManager* panel) {
  return panel && panel->canvasGroup ? panel->canvasGroup->alpha() : 0.f;
}

}  // namespace

// A negative `since_` means the timer is not running. The first true call starts it and one false
// call clears it, so the condition has to be passed in on every check, not just when it holds. The
// limit itself still passes: started at 10.0 with a limit of 0.5, it gives false at 10.5 and true
// at 10.6.
bool Invariants::Lasting::For(bool holds, double now, double limit) {
  if (!holds) {
    since_ = -1;
    return false;
  }
  if (since_ < 0) since_ = now;
  return now - since_ > limit;
}

// Keeps the first line and ignores later ones. Nothing clears it afterwards, so every following
// Check reports that same error.
void Invariants::SawError(std::string_view line) {
  if (error_.empty()) error_ = std::string(line);
}

std::string Invariants::Check(engine::Engine& engine) {
  if (!error_.empty()) return "the game logged an error: " + error_;
  // The rule methods below use the main and menu managers without testing them for null, so they
  // may run only after this guard.
  MainManager* root = MainManager::Instance();
  if (!root || !root->booted() || !root->MenuManager() || !root->MenuManager()->initialized())
    return {};
  // Unscaled time, so the limits keep counting while the game is paused or slowed.
  const double now = engine.time().unscaledTime;
  // The list calls all five checks, in this order, before the loop looks at any result. A broken
  // rule in one group therefore doesn't stop the timers of the next groups from being fed;
  // returning after each call would.
  for (std::string broken : {CheckCounts(engine), CheckLevels(engine), CheckPanels(engine, now),
                             CheckIris(now), CheckPause(now)})
    if (!broken.empty()) return broken;
  return {};
}

std::string Invariants::CheckCounts(engine::Engine&) {
  if (IngameManager* moves = IngameManager::Instance(); moves && moves->NumberOfMove < 0)
    return "the moves left are " + std::to_string(moves->NumberOfMove);
  const auto* currencies = MainManager::Instance()->CurrencyManager();
  if (!currencies) return {};
  // The saved amounts are tested apart from those in memory, and only if there is a store. A key
  // that was never written reads as 0 and passes.
  engine::PreferenceStore* store = engine::TryPrefs();
  for (size_t i = 0; i < currencies->currencies.size(); ++i) {
    const int32_t amount = currencies->currencies[i].currencyAmount;
    if (amount < 0) return "currency " + std::to_string(i) + " is at " + std::to_string(amount);
    const std::string key = "Currency" + std::to_string(i);
    if (store && store->GetInt(key, 0) < 0)
      return "the store holds " + key + " = " + std::to_string(store->GetInt(key, 0));
  }
  return {};
}

std::string Invariants::CheckLevels(engine::Engine& engine) {
  std::vector<Veltrane::Managers::Scene::LevelPrefab*> levels =
      engine::FindObjectsOfType<Veltrane::Managers::Scene::LevelPrefab>(true);
  // More than one level is broken at any time, while none at all is broken only during play, since
  // menus and reloads may have no level.
  if (levels.size() > 1) {
    std::string names;
    // The opening quote is part of the separator, so two levels read as 'A', 'B'.
    for (auto* level : levels)
      names += (names.empty() ? "'" : ", '") + level->gameObject().name() + "'";
    return std::to_string(levels.size()) + " levels are in place: " + names;
  }
  if (levels.empty() && MainManager::Instance()->MenuManager()->inPlay())
    return "no level is in place during play";
  // Each scene with the loader's name adds one; a single loader is allowed.
  int loaders = 0;
  for (int i = 0; i < engine.scenes().sceneCount(); ++i)
    loaders += engine.scenes().GetSceneAt(i).name() == kLoaderScene;
  if (loaders > 1) return std::to_string(loaders) + " level-loader scenes are loaded";
  return {};
}

std::string Invariants::CheckPanels(engine::Engine&, double now) {
  const MenuManager& menu = *MainManager::Instance()->MenuManager();
  const bool inPlay = menu.inPlay();
  // One row per panel. The table is rebuilt on every call, so `watch` refers to a member of
  // Invariants: a copy would lose its timers and last alpha each frame.
  struct Rule {
    const char* name;
    const PanelManager* panel;
    PanelWatch& watch;
    bool overPlay;  // shown where its flow has it gone
    double overPlayLimit;
    const char* overPlayWhat;
    bool takesPresses;  // a shown panel of this kind must take presses once faded in
  };
  const PanelManager* settings = menu.settingsPanel.get();
  const bool settingsOpen = menu.settingsPanel && menu.settingsPanel->IsOpen();
  // The result panels count as over play only once their won or lost flag is off, so a panel shown
  // for a fresh result is fine. Settings must take presses only while open, which spares its
  // fade-out. The HUD belongs over play, so its row has that rule off and its absence is tested
  // after the loop.
  const Rule rules[] = {
      {"win", menu.SuccessPanel(), win_, Shown(menu.SuccessPanel()) && inPlay && !menu.youWin,
       kResultOverPlay, "stays up over a level in play", true},
      {"fail", menu.FailPanel(), fail_, Shown(menu.FailPanel()) && inPlay && !menu.gameOver,
       kResultOverPlay, "stays up over a level in play", true},
      {"settings", settings, settings_, Shown(settings) && !settingsOpen, kResultOverPlay,
       "stays on screen after it was closed", settingsOpen},
      {"HUD", menu.GamePanel(), hud_, false, 0, "", false},
      {"tutorial", menu.tutorialPanel.get(), hint_,
       menu.tutorialPanel && menu.tutorialPanel->gameObject().activeInHierarchy() && inPlay,
       kHintOverPlay, "stays up over a level in play", false},
  };
  for (const Rule& rule : rules) {
    if (!rule.panel) continue;
    const float alpha = Alpha(rule.panel);
    const bool active = rule.panel->gameObject().activeInHierarchy();
    // The exact comparison is intended: a running fade changes alpha between frames, a stuck one
    // repeats it. It must come before `lastAlpha` is overwritten, and the starting -1 keeps a
    // first look from counting as rest.
    const bool resting = active && alpha > 0.f && alpha < 1.f && alpha == rule.watch.lastAlpha;
    rule.watch.lastAlpha = alpha;
    if (rule.watch.halfFaded.For(resting, now, kFadeRest))
      return std::string("the ") + rule.name + " panel rests half-faded at alpha " + Number(alpha) +
             " (for " + Seconds(now - rule.watch.halfFaded.since()) + ")";
    if (rule.watch.overPlay.For(rule.overPlay, now, rule.overPlayLimit))
      return std::string("the ") + rule.name + " panel " + rule.overPlayWhat + " (for " +
             Seconds(now - rule.watch.overPlay.since()) + ")";
    // Only a fully opaque panel counts, so one still fading in may refuse presses.
    const bool deaf = rule.takesPresses && active && alpha >= 1.f && rule.panel->canvasGroup &&
                      !rule.panel->canvasGroup->interactable();
    if (rule.watch.deaf.For(deaf, now, kPanelDeaf))
      return std::string("the ") + rule.name + " panel is up but takes no presses (for " +
             Seconds(now - rule.watch.deaf.since()) + ")";
  }
  // Once the level is won or lost the HUD may go, even if play has not yet ended.
  const bool hudAway = inPlay && !menu.youWin && !menu.gameOver && !Shown(menu.GamePanel());
  if (hudAway_.For(hudAway, now, kHudAway))
    return "the HUD is gone during play (for " + Seconds(now - hudAway_.since()) + ")";
  return {};
}

std::string Invariants::CheckIris(double now) {
  const MenuManager& menu = *MainManager::Instance()->MenuManager();
  const LooneyToonsScript* iris =
      menu.loadingPanel ? menu.loadingPanel->looneyToons.get() : nullptr;
  // With no iris to measure, its timers are left as they are.
  if (!iris || !iris->looneyToonsTransition) return {};
  const float width = iris->looneyToonsTransition->sizeDelta().x;
  const float open = iris->openWidth();
  if (irisClosed_.For(width <= kWidthSlack, now, kIrisClosed))
    return "the iris has been closed for " + Seconds(now - irisClosed_.since());
  // Part-way means more than the slack away from both ends, with no tween active and the same
  // width as at the last check. With an open width of 2000, a width stuck at 700 counts, while
  // 1999.8 passes as open.
  const bool still = width > kWidthSlack && width < open - kWidthSlack &&
                     !iris->currentTween().IsActive() && width == irisLastWidth_;
  // Stored after the comparison above; the other way round every width would look still.
  irisLastWidth_ = width;
  if (irisHalfway_.For(still, now, kIrisHalfway))
    return "the iris stands still part-way, at width " + Number(width) + " of " + Number(open) +
           " (for " + Seconds(now - irisHalfway_.since()) + ")";
  return {};
}

std::string Invariants::CheckPause(double now) {
  const MenuManager& menu = *MainManager::Instance()->MenuManager();
  const ::SettingsPanel* settings = menu.settingsPanel.get();
  // Being open is not enough: an open but invisible settings panel does not excuse a paused game.
  const bool settingsUp = settings && settings->IsOpen() && Shown(settings);
  const float scale = engine::Engine::Current().time().timeScale;
  // Any scale below 1 counts, so the ease back to normal speed runs the timer too and has to
  // finish within the limit.
  if (pausedClosed_.For(scale < 1.f && !settingsUp, now, kPausedClosed))
    return "the game stays paused (time scale " + Number(scale) + ") without the settings on " +
           "screen (for " + Seconds(now - pausedClosed_.since()) + ")";
  return {};
}

// Needs the two managers but not a finished boot, so it can describe a game for which Check still
// skips its rules.
std::string Invariants::Describe(engine::Engine& engine) const {
  MainManager* root = MainManager::Instance();
  if (!root || !root->MenuManager()) return "the game has not booted";
  const MenuManager& menu = *root->MenuManager();
  auto yes = [](bool b) { return b ? "yes" : "no"; };
  // "off" stands for a missing or inactive panel, while 0 is an active one that is transparent or
  // has no canvas group.
  auto panel = [](const PanelManager* p) {
    return p && p->gameObject().activeInHierarchy() ? Number(Alpha(p)) : std::string("off");
  };
  std::string text = "screen " + std::to_string(engine::Screen::width()) + "x" +
                     std::to_string(engine::Screen::height()) + ", in play " + yes(menu.inPlay()) +
                     ", reloading " + yes(menu.reloading()) + ", won " + yes(menu.youWin) +
                     ", lost " + yes(menu.gameOver) + ", settings open " +
                     yes(menu.settingsPanel && menu.settingsPanel->IsOpen()) + ", time scale " +
                     Number(engine.time().timeScale);
  if (IngameManager* moves = IngameManager::Instance())
    text += ", moves " + std::to_string(moves->NumberOfMove);
  text += "; panels (alpha): HUD " + panel(menu.GamePanel()) + ", win " +
          panel(menu.SuccessPanel()) + ", fail " + panel(menu.FailPanel()) + ", settings " +
          panel(menu.settingsPanel.get()) + ", tutorial " + panel(menu.tutorialPanel.get());
  const LooneyToonsScript* iris =
      menu.loadingPanel ? menu.loadingPanel->looneyToons.get() : nullptr;
  if (iris && iris->looneyToonsTransition)
    text += "; iris " + Number(iris->looneyToonsTransition->sizeDelta().x) + " of " +
            Number(iris->openWidth()) + (iris->currentTween().IsActive() ? ", moving" : "");
  text += "; " +
          std::to_string(
              engine::FindObjectsOfType<Veltrane::Managers::Scene::LevelPrefab>(true).size()) +
          " levels in place, " + std::to_string(engine.scenes().sceneCount()) + " scenes";
  return text;
}

}  // namespace veltrane::soak
