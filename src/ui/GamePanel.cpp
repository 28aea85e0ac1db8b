#include "ui/GamePanel.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Prefab.h"
#include "platform/data/TypeRegistry.h"
#include "ui/ResultPanels.h"

#include <stdexcept>
#include <string>

namespace Veltrane::Managers::Menu {

using Events::EventHandler;

namespace {
constexpr const char* kCurrencyTemplateKey = "CurrencyUI";
constexpr const char* kLevelPrefix = "Level ";

Veltrane::Managers::CurrencyManager& Currencies() {
  return *MainManager::Instance()->CurrencyManager();
}
}  // namespace

void GamePanel::Initialize() {
  PanelManager::Initialize();
  Appear(nullptr);
  auto* bus = MainManager::Instance()->EventManager();
  bus->Register(EventTypes::CurrencySpent, EventHandler::Bind<&GamePanel::SpendMoney>(this), false);
  bus->Register(EventTypes::CurrencyEarned, EventHandler::Bind<&GamePanel::SpendMoney>(this),
                false);
  const EventHandler restart = EventHandler::Bind<&GamePanel::LevelRestart>(this);
  bus->Register(EventTypes::LevelFinish, restart, false);
  bus->Register(EventTypes::LevelRestart, restart, false);
  bus->Register(EventTypes::LevelLoaded, EventHandler::Bind<&GamePanel::LevelLoaded>(this), false);
  bus->Register(EventTypes::LevelStart, EventHandler::Bind<&GamePanel::LevelStarted>(this), false);
  bus->Register(EventTypes::LevelFail, EventHandler::Bind<&GamePanel::LevelFailed>(this), false);
  if (movesCaption) movesCaptionText_ = movesCaption->text();
  BuildCurrencyPanels();
}

void GamePanel::BuildCurrencyPanels() {
  auto prefab = MainManager::Instance()->AssetManager()->GetPrefab(kCurrencyTemplateKey);
  if (!prefab)
    throw std::runtime_error(std::string("GamePanel: no template registered as \"") +
                             kCurrencyTemplateKey + "\"");
  auto& currencies = Currencies().currencies;
  for (size_t i = 0; i < currencies.size(); ++i) {
    engine::GameObject* copy =
        engine::Instantiate(*prefab, currencyParent->position(), currencyParent->rotation());
    auto* display = copy->GetComponent<CurrencyUI>();
    if (!display)
      throw std::runtime_error(std::string("GamePanel: the \"") + kCurrencyTemplateKey +
                               "\" template has no CurrencyUI on its root");
    currencyPanels.push_back(display);
    // The world placement is kept, but not a world scale of 1 made outside the canvas: the
    // display keeps the template's own size in the canvas's units, however the canvas is scaled.
    const engine::Vector3 ownScale = copy->transform().localScale();
    copy->transform().SetParent(currencyParent.get(), true);
    copy->transform().SetLocalScale(ownScale);
    display->Initialize(currencies[i].currencyImage, currencies[i].currencySign,
                        currencies[i].currencyAmount);
  }
}

void GamePanel::LevelLoaded(Events::EventArgs*) {
  const int64_t counter = StoredLevel();
  if (levelText) {
    levelText->SetText(kLevelPrefix + std::to_string(counter + 1));
    levelText->transform().parent()->gameObject().SetActive(false);
    levelTextMain->SetText(std::to_string(counter + 1));
  }
  if (nextLevelText) nextLevelText->SetText(std::to_string(counter + 2));
  // The last level's winnings belong to its result, not to the next board.
  if (earnCurrency) earnCurrency->SetText("");
  settingsButton->SetActive(true);
  restartCooldown = false;
  auto& currencies = Currencies().currencies;
  for (size_t i = 0; i < currencies.size(); ++i)
    currencyPanels.at(i)->SetCurrency(currencies[i].currencyAmount);
  MovePanel->SetActive(false);
  currencyParent->gameObject().SetActive(true);
  if (introView) introView->SetActive(true);
}

// The coins stay in sight during play: only the intro view gives way to the play view. The moves
// panel shows when the level counts moves (its counter wrote the label; a hex board does not).
void GamePanel::LevelStarted(Events::EventArgs*) {
  levelText->transform().parent()->gameObject().SetActive(true);
  MovePanel->SetActive(!leftMoves || !leftMoves->text().empty());
  if (introView) introView->SetActive(false);
}

void GamePanel::LevelFailed(Events::EventArgs*) {
  MovePanel->SetActive(false);
  currencyParent->gameObject().SetActive(true);
}

void GamePanel::LevelRestart(Events::EventArgs*) {
  restartCooldown = true;
  // The next level writes its own count when it comes in; one without moves leaves it empty.
  if (leftMoves) leftMoves->SetText("");
  if (movesCaption) movesCaption->SetText(movesCaptionText_);
}

void GamePanel::ShowCount(const std::string& caption, int32_t count) {
  if (movesCaption) movesCaption->SetText(caption);
  if (leftMoves) leftMoves->SetText(std::to_string(count));
}

void GamePanel::SpendMoney(Events::EventArgs* cData) {
  const auto* data = dynamic_cast<const Events::CurrencyArgs*>(cData);
  if (!data) throw std::invalid_argument("GamePanel: a currency event came without CurrencyArgs");
  const int32_t amount = Currencies().currencies.at(data->currencyId).currencyAmount;
  CurrencyUI* display = currencyPanels.at(data->currencyId);
  if (data->addIncrementally)
    display->SetCurrencyIncremental(amount);
  else
    display->SetCurrency(amount);
}

}  // namespace Veltrane::Managers::Menu

ENGINE_REGISTER(Veltrane::Managers::Menu::GamePanel);
