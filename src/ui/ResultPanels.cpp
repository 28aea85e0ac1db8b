/*
 * Fills and animates the two end-of-level panels on top of the base fade. A win's result is stored
 * beforehand by SetResult or SetReward and is only read when Appear reaches ShowResult, so showing
 * the panel does not use it up. The star pops are delayed tweens kept in starTweens_, which lets
 * the next showing cancel them. Both buttons start the fade-out before they raise LoadSceneStart.
 */
#include "ui/ResultPanels.h"

#include "core/events/EventRunner.h"
#include "core/utility/Haptics.h"
#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/SettingsManager.h"

#include <algorithm>
#include <string>

namespace Veltrane::Managers::Menu {

using Events::EventRunner;
using Veltrane::Utility::Haptics;

namespace {
constexpr const char* kLevelKey = "Level";
constexpr const char* kLevelPrefix = "Level ";
constexpr float kStarPopFrom = 0.4f;  // scale a lit star grows from
}  // namespace

int64_t StoredLevel() {
  return engine::Prefs().GetInt(kLevelKey, 0);
}

void FailPanel::Appear(Events::EventArgs* eventArgs) {
  PanelManager::Appear(eventArgs);
  levelText->SetText(kLevelPrefix + std::to_string(StoredLevel() + 1));
}

void FailPanel::HandleRestartButton() {
  Haptics::Play(Haptics::Impulse::Medium);
  Disappear();
  EventRunner::LoadSceneStart(false);
}

void WinPanel::Appear(Events::EventArgs* eventArgs) {
  PanelManager::Appear(eventArgs);
  // No plus 1: the success advanced the counter before this panel shows; both show one number.
  levelText->SetText(kLevelPrefix + std::to_string(StoredLevel()));
  ShowResult();
}

void WinPanel::SetResult(int32_t reward, int earned) {
  hasResult_ = true;
  hasStars_ = true;
  reward_ = reward;
  earned_ = earned;
}

// Also resets the star count, so nothing of an earlier SetResult remains.
void WinPanel::SetReward(int32_t reward) {
  hasResult_ = true;
  hasStars_ = false;
  reward_ = reward;
  earned_ = 0;
}

void WinPanel::ClearResult() {
  hasResult_ = false;
  hasStars_ = false;
  reward_ = 0;
  earned_ = 0;
}

void WinPanel::ShowResult() {
  // Pops left from an earlier showing would go on colouring and scaling the stars that are reset
  // below.
  for (const engine::Tween& t : starTweens_) t.Kill(false);
  starTweens_.clear();
  if (rewardGroup) rewardGroup->SetActive(hasResult_);
  if (starsGroup) starsGroup->SetActive(hasStars_);
  if (completedGroup) {
    // Depends on the stars alone, so the tick shows both with a bare reward and with no result.
    completedGroup->SetActive(!hasStars_);
    PlaceTick();
  }
  if (!hasResult_) return;
  if (rewardCounter) rewardCounter->SetValue(0.f, static_cast<float>(reward_));
  if (!hasStars_) return;
  // With three stars, an earned count of 5 lights 3 and a negative one lights none.
  const int lit = std::clamp(earned_, 0, static_cast<int>(stars.size()));
  for (size_t i = 0; i < stars.size(); ++i) {
    engine::Image* star = stars[i].get();
    if (!star) continue;
    star->SetColor(starDimColor);
    star->transform().SetLocalScale({1.f, 1.f, 1.f});
    // With a first delay of 0.3 and a step of 0.18, the third star waits 0.3 + 0.18 * 2 = 0.66 s.
    // An unset star is skipped but still uses up its turn.
    if (static_cast<int>(i) < lit)
      LightStar(*star, starFirstDelay + starStepDelay * static_cast<float>(i));
  }
}

// Alone, the tick keeps its own place; above a reward it takes the stars' place, clear of the
// reward's row.
void WinPanel::PlaceTick() {
  engine::RectTransform* tick = engine::RectOf(*completedGroup);
  if (!tick) return;
  // The home position is read once, before the first move; a later reading could return the stars'
  // place instead.
  if (!completedHomeKnown_) {
    completedHome_ = tick->anchoredPosition();
    completedHomeKnown_ = true;
  }
  engine::RectTransform* above = starsGroup ? engine::RectOf(*starsGroup) : nullptr;
  tick->SetAnchoredPosition(hasResult_ && above ? above->anchoredPosition() : completedHome_);
}

// Lit at its turn with a small pop of scale; with reduced motion lit at once, without the pop.
void WinPanel::LightStar(engine::Image& star, float delay) {
  if (Veltrane::Managers::SettingsManager::MotionReduced()) {
    star.SetColor(starLitColor);
    return;
  }
  engine::Image* target = &star;
  const engine::Color lit = starLitColor;
  starTweens_.push_back(engine::tween::Number(0.f, 1.f, starPopSeconds,
                                              [target, lit](float t) {
                                                // A step at 0 leaves the star dim and full size;
                                                // otherwise it would light up at scale 0.4 before
                                                // growing.
                                                if (t <= 0.f) return;
                                                target->SetColor(lit);
                                                // OutBack carries t past 1 before settling, so the
                                                // star briefly overshoots: t 1.1 gives 0.4 + 0.6 *
                                                // 1.1 = 1.06.
                                                const float s =
                                                    kStarPopFrom + (1.f - kStarPopFrom) * t;
                                                target->transform().SetLocalScale({s, s, 1.f});
                                              })
                            .SetEase(engine::Ease::OutBack)
                            .SetDelay(delay)
                            .SetUpdate(true)
                            .SetTarget(&star));
}

void WinPanel::HandleNextLevel() {
  Haptics::Play(Haptics::Impulse::Success);
  Disappear();
  EventRunner::LoadSceneStart(true);
}

}  // namespace Veltrane::Managers::Menu

ENGINE_REGISTER(Veltrane::Managers::Menu::FailPanel);
ENGINE_REGISTER(Veltrane::Managers::Menu::WinPanel);
