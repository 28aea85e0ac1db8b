// The fail panel (offers a restart) and the win panel (offers the next level), both fading panels
// that show the number of the level they close. The win panel also shows what the level earned:
// the reward, counted up, and for a car level one to three stars, each lit with a small pop; a
// level without stars (a hex board) shows its tick above the reward in the stars' place.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/IncrementText.h"
#include "ui/PanelManager.h"

#include <cstdint>
#include <vector>

namespace Veltrane::Managers::Menu {

class FailPanel : public PanelManager {
 public:
  engine::Ref<engine::Text> levelText;

  template <class F>
  static void Describe(F& f) {
    PanelManager::Describe(f);
    f(ENGINE_FIELD(FailPanel, levelText));
    f.Method(ENGINE_METHOD(FailPanel, HandleRestartButton));
  }

  // Fades in and shows "Level " and the stored counter plus 1 (a failure leaves it unchanged).
  void Appear(Events::EventArgs* eventArgs) override;
  // The restart button: a medium impulse, fade out, then a reload of the same level.
  void HandleRestartButton();
};

class WinPanel : public PanelManager {
 public:
  engine::Ref<engine::Text> levelText;
  // All optional: a scene without them shows the level number alone.
  engine::Ref<engine::GameObject> rewardGroup;     // the reward's row, shown when a level paid one
  engine::Ref<IncrementText> rewardCounter;        // counts the reward up from 0 as the panel comes
  engine::Ref<engine::GameObject> starsGroup;      // shown when the level gave stars
  engine::Ref<engine::GameObject> completedGroup;  // shown instead when it gave no result
  std::vector<engine::Ref<engine::Image>> stars;   // in order; the first `earned` are lit
  engine::Color starLitColor{1.f, 0.78f, 0.18f, 1.f};
  engine::Color starDimColor{1.f, 1.f, 1.f, 0.18f};
  float starFirstDelay = 0.3f;  // real seconds after the panel starts to come in
  float starStepDelay = 0.18f;  // between two stars
  float starPopSeconds = 0.35f;

  template <class F>
  static void Describe(F& f) {
    PanelManager::Describe(f);
    f(ENGINE_FIELD(WinPanel, levelText));
    f(ENGINE_FIELD(WinPanel, rewardGroup));
    f(ENGINE_FIELD(WinPanel, rewardCounter));
    f(ENGINE_FIELD(WinPanel, starsGroup));
    f(ENGINE_FIELD(WinPanel, completedGroup));
    f(ENGINE_FIELD(WinPanel, stars));
    f(ENGINE_FIELD(WinPanel, starLitColor));
    f(ENGINE_FIELD(WinPanel, starDimColor));
    f(ENGINE_FIELD(WinPanel, starFirstDelay));
    f(ENGINE_FIELD(WinPanel, starStepDelay));
    f(ENGINE_FIELD(WinPanel, starPopSeconds));
    f.Method(ENGINE_METHOD(WinPanel, HandleNextLevel));
  }

  // Fades in and shows "Level " and the stored counter, which the success has already advanced,
  // then the result of the level, if it gave one.
  void Appear(Events::EventArgs* eventArgs) override;
  // The next-level button: a success impulse, fade out, then a load of the next level.
  void HandleNextLevel();

  // What the won level earned; shown at the next Appear. `earned` is clamped to the stars there.
  void SetResult(int32_t reward, int earned);
  // A reward without stars: the tick and the counted-up reward.
  void SetReward(int32_t reward);
  // Forgets the result (the menu manager does at each level start).
  void ClearResult();
  bool hasResult() const { return hasResult_; }
  int32_t reward() const { return reward_; }
  int earnedStars() const { return earned_; }
  bool hasStars() const { return hasStars_; }

 private:
  void ShowResult();
  void PlaceTick();
  void LightStar(engine::Image& star, float delay);

  bool hasResult_ = false;
  bool hasStars_ = false;
  int32_t reward_ = 0;
  int earned_ = 0;
  std::vector<engine::Tween> starTweens_;
  bool completedHomeKnown_ = false;
  engine::Vector2 completedHome_{0, 0};  // the tick's place when it shows alone
};

// The stored level counter: the zero-based index of the level being played. Widened, so the
// one-based numbers shown from it cannot overflow at the counter's largest value.
int64_t StoredLevel();

}  // namespace Veltrane::Managers::Menu
