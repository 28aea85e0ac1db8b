// The HUD: level number, next level, moves left, the last level's winnings and one display per
// currency. The currency displays stay up while the HUD is; between levels it adds the intro view
// (the large level number and the next one), during play the level label and the moves.
#pragma once

#include "core/events/EventArgs.h"
#include "platform/data/FieldMacros.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"
#include "ui/CurrencyUI.h"
#include "ui/FillPanel.h"
#include "ui/PanelManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltrane::Managers::Menu {

class GamePanel : public PanelManager {
 public:
  engine::Ref<engine::GameObject> settingsButton;
  engine::Ref<engine::Text> levelText;      // "Level " and the one-based number, during play
  engine::Ref<engine::Text> levelTextMain;  // the number alone, before play starts
  engine::Ref<engine::Text> nextLevelText;
  std::vector<CurrencyUI*> currencyPanels;  // one per currency, at its index; made by Initialize
  engine::Ref<Veltrane::Utility::FillPanel> progressBarFillImage;
  engine::Ref<engine::Transform> currencyParent;  // its object is the currency view
  engine::Ref<engine::GameObject> introView;      // the large numbers before play; optional
  engine::Ref<engine::GameObject> MovePanel;
  engine::Ref<engine::Text> leftMoves;     // written by the level's move counter
  engine::Ref<engine::Text> movesCaption;  // over the count: "MOVES", or a level's own word

  engine::Ref<engine::Text> earnCurrency;  // written by the level controller

  template <class F>
  static void Describe(F& f) {
    PanelManager::Describe(f);
    f(ENGINE_FIELD(GamePanel, settingsButton));
    f(ENGINE_FIELD(GamePanel, levelText));
    f(ENGINE_FIELD(GamePanel, levelTextMain));
    f(ENGINE_FIELD(GamePanel, nextLevelText));
    f(ENGINE_FIELD(GamePanel, progressBarFillImage));
    f(ENGINE_FIELD(GamePanel, currencyParent));
    f(ENGINE_FIELD(GamePanel, introView));
    f(ENGINE_FIELD(GamePanel, MovePanel));
    f(ENGINE_FIELD(GamePanel, leftMoves));
    f(ENGINE_FIELD(GamePanel, movesCaption));
    f(ENGINE_FIELD(GamePanel, earnCurrency));
  }

  // Fades in, subscribes to the bus and builds the currency displays.
  void Initialize() override;

  void LevelLoaded(Events::EventArgs* args);
  void LevelStarted(Events::EventArgs* args);
  void LevelFailed(Events::EventArgs* args);
  void LevelRestart(Events::EventArgs* args);
  void SpendMoney(Events::EventArgs* cData);

  // The moves pill of a level that counts something else than moves left: `caption` in the
  // caption's place and `count` alone as the number. The caption the scene gives comes back when
  // the level ends.
  void ShowCount(const std::string& caption, int32_t count);

  bool restartCooldownSet() const { return restartCooldown; }

 private:
  void BuildCurrencyPanels();

  std::string movesCaptionText_;  // the caption as the scene writes it
  bool restartCooldown = true;
  engine::RoutineHandle restartCooldownRoutine;  // never started
};

}  // namespace Veltrane::Managers::Menu
