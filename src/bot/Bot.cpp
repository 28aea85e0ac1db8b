/*
 * Plays a set number of levels by itself, as a state machine that takes one step after each engine
 * frame. Handlers on the game's event bus count level events in a BusWatch, and the phase at hand
 * reads those counts to move from waiting for a level to playing, then through the win or fail
 * panel and on to the next wait. A player made for the level chooses the taps in play, the bot
 * presses the panel buttons, and both use one finger. Each level fills one record, kept across its
 * restarts, and the summary of the records decides the exit code. Waits are bounded, so a stalled
 * game ends the run with a reason.
 */
#include "bot/Bot.h"

#include "bot/LevelPlayer.h"
#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "gameplay/cars/IngameManager.h"
#include "levels/LevelManager.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/LoadingPanel.h"
#include "ui/MenuManager.h"
#include "ui/PanelManager.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace veltrane::bot {

using Veltrane::Managers::MainManager;
using Veltrane::Managers::Events::EventArgs;
using Veltrane::Managers::Events::EventHandler;

namespace {

constexpr const char* kLoaderScene = "LevelLoaderScene";
constexpr const char* kCatalogue = "data/LevelManager.asset";
// The operations the panels' buttons are bound to in the manager scene.
constexpr const char* kNextLevel = "HandleNextLevel";
constexpr const char* kRestart = "HandleRestartButton";
constexpr const char* kBuyMoves = "GetMove";
constexpr int kMovesPerPurchase = 5;
// Frames a level may wait for its first press before the bot presses the screen to start it.
constexpr int kStartPressAfter = 10;
constexpr const char* kCloneSuffix = "(Clone)";

// Drops the suffix an instantiated prefab carries: "Level 3(Clone)" has 14 characters and the
// suffix 7, so the first 7, "Level 3", remain. A name that is nothing but the suffix is kept, so
// the result is not cut to an empty string.
std::string LevelName(const engine::GameObject* root) {
  if (!root) return "a scene level";
  std::string name = root->name();
  const std::string suffix = kCloneSuffix;
  if (name.size() > suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.resize(name.size() - suffix.size());
  return name;
}

// Compares the method name alone, not the object the call goes to, so buttons on different panels
// can match the same name.
bool BoundTo(engine::Button& button, const char* method) {
  for (const engine::PersistentCall& call : button.onClick().calls)
    if (call.method == method) return true;
  return false;
}

// Gives 0 without a move counter, so a caller that compares two readings needs no null check of
// its own.
int MovesLeft() {
  IngameManager* moves = IngameManager::Instance();
  return moves ? moves->NumberOfMove : 0;
}

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

// The level events the bot waits for, counted since the bot last looked.
struct BusWatch {
  // The handlers only count, and the phases act on the counts after the frame. A count stays until
  // it is cleared, so events that come on different frames can be waited for together.
  int loaded = 0, started = 0, loaderLeft = 0, successes = 0, fails = 0;
  void OnLoaded(EventArgs*) { ++loaded; }
  void OnStart(EventArgs*) { ++started; }
  void OnLoaderLeft(EventArgs*) { ++loaderLeft; }
  void OnSuccess(EventArgs*) { ++successes; }
  void OnFail(EventArgs*) { ++fails; }
  void Clear() { *this = {}; }

  // The one list of event and handler pairs, used both to join the bus and to leave it. An event
  // added here is registered and unregistered alike. `each` gets the binding function and calls it
  // with the watch it wants bound.
  template <class F>
  static void EachHandler(F&& each) {
    each(EventTypes::LevelLoaded, EventHandler::Bind<&BusWatch::OnLoaded, BusWatch>);
    each(EventTypes::LevelStart, EventHandler::Bind<&BusWatch::OnStart, BusWatch>);
    each(EventTypes::LoadSceneFinish, EventHandler::Bind<&BusWatch::OnLoaderLeft, BusWatch>);
    each(EventTypes::LevelSuccess, EventHandler::Bind<&BusWatch::OnSuccess, BusWatch>);
    each(EventTypes::LevelFail, EventHandler::Bind<&BusWatch::OnFail, BusWatch>);
  }
};

int BotSummary::won() const {
  int n = 0;
  for (const LevelRecord& level : levels) n += level.won;
  return n;
}

int BotSummary::taps() const {
  int n = 0;
  for (const LevelRecord& level : levels) n += level.taps;
  return n;
}

// Counts what the last player of each level cleared; attempts that ended in a restart add nothing,
// while their taps do count in taps().
int BotSummary::cleared() const {
  int n = 0;
  for (const LevelRecord& level : levels) n += level.cleared;
  return n;
}

// The reason a run was given up is stored as a fault of its last record, so it is counted here
// too.
int BotSummary::faults() const {
  int n = 0;
  for (const LevelRecord& level : levels) n += static_cast<int>(level.faults.size());
  return n;
}

Bot::Bot(engine::Engine& engine, int levels, std::ostream* out)
    : engine_(engine),
      levels_(levels),
      out_(out),
      finger_(engine),
      watch_(std::make_unique<BusWatch>()),
      wallStart_(std::chrono::steady_clock::now()) {}

Bot::~Bot() {
  // The bus goes with the engine; while the engine runs, the bot leaves it.
  if (phase_ == Phase::Booting || !engine::Engine::TryCurrent()) return;
  MainManager* root = MainManager::Instance();
  if (!root) return;
  BusWatch* watch = watch_.get();
  // The handlers hold a plain pointer to the watch, which dies with the bot, so they must be off
  // the bus before that.
  BusWatch::EachHandler(
      [&](EventTypes type, auto bind) { root->EventManager()->Unregister(type, bind(watch)); });
}

// Every change of phase goes through here, since the wait limits count frames from the moment the
// phase began.
void Bot::Enter(Phase phase) {
  phase_ = phase;
  phaseFrames_ = 0;
}

bool Bot::AfterFrame() {
  // The finger moves on first, so the phase below sees whether it is still busy before asking for
  // another tap.
  finger_.AfterFrame();
  // Counted before the phase runs, so a phase sees 1 on its first frame.
  ++phaseFrames_;
  switch (phase_) {
    case Phase::Booting:
      if (MainManager* root = MainManager::Instance(); root && root->booted()) {
        BusWatch* watch = watch_.get();
        BusWatch::EachHandler([&](EventTypes type, auto bind) {
          root->EventManager()->Register(type, bind(watch), false);
        });
        // Restarts the clock, so that the time the game takes to boot does not lower the levels
        // per second.
        wallStart_ = std::chrono::steady_clock::now();
        Enter(Phase::WaitingForLevel);
      } else if (phaseFrames_ > kMaxWaitFrames) {
        GiveUp("the game did not boot");
      }
      break;
    case Phase::WaitingForLevel:
      WaitForLevel();
      break;
    case Phase::Playing:
      Play();
      break;
    case Phase::Won:
      LeaveWinPanel();
      break;
    case Phase::Failed:
      LeaveFailPanel();
      break;
    case Phase::Resuming:
      ResumeAfterPurchase();
      break;
    case Phase::Done:
      break;
  }
  return phase_ != Phase::Done;
}

// The iris of the level change has opened all the way: a player sees the whole board.
bool Bot::IrisOpen() const {
  MainManager* root = MainManager::Instance();
  const Veltrane::Managers::Menu::LoadingPanel* loading =
      root && root->MenuManager() ? root->MenuManager()->loadingPanel.get() : nullptr;
  const LooneyToonsScript* iris = loading ? loading->looneyToons.get() : nullptr;
  return !iris || iris->fullyOpen();  // a game without the transition is always open
}

// The level is in play once it has started, the loader has gone and the iris is open.
void Bot::WaitForLevel() {
  // With a limit of 10 and a count that begins at 1, the press comes on the phase's 11th frame at
  // the earliest. startPressed_ keeps it to one press per wait.
  if (watch_->loaded > 0 && watch_->started == 0 && phaseFrames_ > kStartPressAfter &&
      !startPressed_ && !finger_.busy()) {
    // The game waits for the first press on the screen.
    const engine::Vector2 middle{engine::Screen::width() / 2.f, engine::Screen::height() / 2.f};
    finger_.Tap(middle);
    startPressed_ = true;
  }
  // The start event alone is not enough: the loader scene or the iris may still cover the board
  // when it comes.
  if (watch_->started == 0 || watch_->loaderLeft == 0 ||
      engine_.scenes().GetSceneByName(kLoaderScene) || !IrisOpen()) {
    if (phaseFrames_ > kMaxWaitFrames) GiveUp("the next level did not start");
    return;
  }
  auto catalogue = engine_.assets().Load<Veltrane::Managers::LevelManager>(kCatalogue);
  const int entry = catalogue->selectedEntry();
  LevelInPlay level{engine_, MainManager::Instance()->LastLoadedScenePrefab(), {}};
  // The asset path stays empty unless the level is a prefab and the entry is a valid index: with
  // 10 prefabs, 0 to 9.
  if (catalogue->LevelType() == Veltrane::Managers::LevelTypes::Prefab && entry >= 0 &&
      entry < static_cast<int>(catalogue->levelPrefabs.size()))
    level.asset = catalogue->levelPrefabs[static_cast<size_t>(entry)].path();
  // After a restart the record goes on, keeping its taps, faults, bought moves and restart count;
  // only a new level gets a fresh one.
  if (current_.restarts == 0) {
    current_ = {};
    current_.name = LevelName(level.root);
    current_.entry = entry;
  }
  // Play() must see only the wins and losses that come from here on.
  watch_->Clear();
  startPressed_ = false;
  player_ = PlayerFor(level);
  if (!player_) return GiveUp("no player knows level " + current_.name);
  if (const std::string wrong = player_->Begin(level); !wrong.empty())
    return GiveUp(current_.name + " cannot be played: " + wrong);
  current_.par = player_->par();
  playStart_ = engine_.time().time;
  Enter(Phase::Playing);
}

void Bot::Play() {
  player_->AfterFrame(finger_);
  // A loss is read before a win, so if both were counted by the same frame the level goes on as
  // failed.
  if (watch_->fails > 0) {
    current_.gameSeconds += engine_.time().time - playStart_;
    return Enter(Phase::Failed);
  }
  if (watch_->successes > 0) {
    current_.won = true;
    current_.gameSeconds += engine_.time().time - playStart_;
    return Enter(Phase::Won);
  }
  // Asked only after the events, since the tap that ends a level may also leave its player with
  // nothing to tap.
  if (player_->stuck()) {
    current_.gameSeconds += engine_.time().time - playStart_;
    return GiveUp(current_.name + " is not won, and its player has nothing left to tap");
  }
  if (engine_.time().time - playStart_ > kMaxPlaySeconds)
    GiveUp(current_.name + " was not won within " + Fixed(kMaxPlaySeconds, 0) + " game seconds");
}

void Bot::LeaveWinPanel() {
  // A false return may only mean that the finger is busy or the button is still covered, so the
  // tap is tried again each frame until the limit.
  if (TapButton(kNextLevel)) return FinishLevel();
  if (phaseFrames_ > kMaxWaitFrames) GiveUp("the win panel's next button did not come");
}

void Bot::LeaveFailPanel() {
  // As a player does: read the fail panel first, then buy moves or restart.
  if (!FailPanelUp()) {
    if (phaseFrames_ > kMaxWaitFrames) GiveUp("the fail panel did not come");
    return;
  }
  // The flag is tested first because TapButton() presses as it answers. Once a purchase has been
  // tried, this falls through to the restart, and so it does when the buy button cannot be pressed
  // now.
  if (!purchaseTried_ && TapButton(kBuyMoves)) {
    purchaseTried_ = true;
    // ResumeAfterPurchase() measures the purchase against this reading: 0 before and 5 after means
    // 5 bought.
    movesBeforePurchase_ = MovesLeft();
    return Enter(Phase::Resuming);
  }
  if (!TapButton(kRestart)) {
    if (phaseFrames_ > kMaxWaitFrames) GiveUp("the fail panel's restart button did not come");
    return;
  }
  // The player is kept through the fail panel, because a purchase resumes it. A restart gives it
  // up, so its taps and faults move to the record first.
  current_.taps += player_->taps();
  for (const std::string& fault : player_->faults()) current_.faults.push_back(fault);
  player_.reset();
  purchaseTried_ = false;
  // With a limit of 3, say, the third restart still plays on and the fourth makes 4 > 3 and ends
  // the run.
  if (++current_.restarts > kMaxRestarts)
    return GiveUp(current_.name + " was lost " + std::to_string(current_.restarts) + " times");
  watch_->Clear();
  Enter(Phase::WaitingForLevel);
}

void Bot::FinishLevel() {
  current_.taps += player_->taps();
  current_.cleared = player_->cleared();
  for (const std::string& fault : player_->faults()) current_.faults.push_back(fault);
  player_.reset();
  summary_.levels.push_back(current_);
  Print(current_, static_cast<int>(summary_.levels.size()));
  current_ = {};
  // The next level's events must count from zero, or the wait would end on those of the level just
  // left.
  watch_->Clear();
  if (static_cast<int>(summary_.levels.size()) < levels_) return Enter(Phase::WaitingForLevel);
  summary_.finished = true;
  GiveUp("");
}

// Ends the run: with `why` said (and the level at hand counted as lost) when it is not empty.
void Bot::GiveUp(const std::string& why) {
  if (!why.empty()) {
    // There is no player before a level begins or after a restart was pressed; in the latter case
    // its taps are already in the record.
    if (player_) {
      current_.taps += player_->taps();
      current_.cleared = player_->cleared();
      for (const std::string& fault : player_->faults()) current_.faults.push_back(fault);
      player_.reset();
    }
    current_.faults.push_back(why);
    if (current_.name.empty()) current_.name = "(no level)";
    summary_.levels.push_back(current_);
    Print(current_, static_cast<int>(summary_.levels.size()));
  }
  summary_.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  // Comes before the test for an output, so that a run without one ends as well.
  Enter(Phase::Done);
  if (!out_) return;
  *out_ << summary_.levels.size() << " levels in " << Fixed(summary_.wallSeconds, 2)
        << " s of wall-clock time: " << Fixed(summary_.levelsPerSecond(), 1)
        << " levels per second; " << summary_.won() << " won, "
        << summary_.levels.size() - static_cast<size_t>(summary_.won()) << " not, "
        << summary_.faults() << " faults" << std::endl;
}

// After the extra moves the fail panel fades out, and takes presses until it has gone. A press
// that bought nothing sends the bot back to the fail panel, to restart.
void Bot::ResumeAfterPurchase() {
  const int bought = MovesLeft() - movesBeforePurchase_;
  if (bought <= 0) {
    if (phaseFrames_ > kPurchaseFrames) Enter(Phase::Failed);
    return;
  }
  const Veltrane::Managers::Menu::PanelManager* panel = FailPanel();
  if (panel && panel->gameObject().activeInHierarchy()) {
    if (phaseFrames_ > kMaxWaitFrames) GiveUp("the fail panel did not go after the purchase");
    return;
  }
  current_.movesBought += bought;
  // Without this, Play() would read the old loss on its next frame and return to the fail panel.
  watch_->fails = 0;
  purchaseTried_ = false;
  player_->Resume();
  // The play limit starts anew after a purchase; the time already played is in the record, and the
  // time spent on the panel is not counted.
  playStart_ = engine_.time().time;
  Enter(Phase::Playing);
}

Veltrane::Managers::Menu::PanelManager* Bot::FailPanel() const {
  MainManager* root = MainManager::Instance();
  return root && root->MenuManager() ? root->MenuManager()->FailPanel() : nullptr;
}

bool Bot::FailPanelUp() const {
  const Veltrane::Managers::Menu::PanelManager* panel = FailPanel();
  return panel && panel->shown();
}

void Bot::Stop(const std::string& why) {
  if (running()) GiveUp(why);
}

// Taps the first button bound to `method` that takes presses now and that a player can see: the
// topmost thing under its middle is the button (or a part of it), not a panel over it.
bool Bot::TapButton(const char* method) {
  if (finger_.busy()) return false;
  auto* ui = engine_.Find<engine::UiSystem>();
  for (const engine::Ref<engine::Button>& ref : ButtonsBoundTo(method)) {
    engine::Button* button = ref.get();
    if (!button->IsInteractable()) continue;
    const engine::RectTransform* rect = engine::RectOf(button->gameObject());
    if (!rect) continue;
    const engine::Rect r = rect->worldRect();
    const engine::Vector2 middle{r.x + r.width / 2, r.y + r.height / 2};
    const engine::Graphic* top = ui ? ui->Raycast(middle) : nullptr;
    // The topmost graphic may be a child of the button, such as its label, so being under the
    // button in the hierarchy is enough.
    if (!top || !top->transform().IsChildOf(button->transform())) continue;
    finger_.Tap(middle);
    return true;
  }
  return false;
}

// The buttons bound to `method`, found once: the panels live as long as the manager scene, so
// the objects are searched again only when one of them has gone.
const std::vector<engine::Ref<engine::Button>>& Bot::ButtonsBoundTo(const char* method) {
  std::vector<engine::Ref<engine::Button>>& known = buttons_[method];
  const bool gone = std::any_of(known.begin(), known.end(), [](const auto& b) { return !b; });
  // An empty result is not trusted as final: the search runs again on the next call, in case the
  // buttons come later.
  if (known.empty() || gone) {
    known.clear();
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
      if (BoundTo(*button, method)) known.emplace_back(button);
  }
  return known;
}

void Bot::Print(const LevelRecord& record, int number) const {
  if (!out_) return;
  *out_ << "level " << number << "/" << levels_ << " \"" << record.name << "\" (catalogue entry "
        << record.entry << "): " << (record.won ? "won" : "failed") << ", " << record.taps
        << " taps, par " << record.par << ", " << Fixed(record.gameSeconds, 2) << " game seconds";
  if (record.restarts > 0) *out_ << ", " << record.restarts << " restarts";
  if (record.movesBought > 0) *out_ << ", " << record.movesBought << " moves bought";
  *out_ << "\n";
  for (const std::string& fault : record.faults) *out_ << "  fault: " << fault << "\n";
  out_->flush();
}

int Bot::exitCode() const {
  // A run cut short fails even if every level so far was won, and so does one with all levels won
  // but a single fault noted.
  const bool clean = summary_.finished && summary_.faults() == 0 &&
                     summary_.won() == static_cast<int>(summary_.levels.size());
  return clean ? 0 : 1;
}

}  // namespace veltrane::bot
