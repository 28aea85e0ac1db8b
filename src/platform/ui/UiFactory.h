// UiFactory: builds default widgets in code (a label, a toggle with its box, check mark and
// label, a slider with its track, fill and handle), for tools and overlays that make their UI
// at run time rather than from scene data.
#pragma once

#include "platform/data/Asset.h"
#include "platform/render/Sprite.h"

#include <string>

namespace engine {

class GameObject;
class Slider;
class Text;
class Toggle;

// The sprites default widgets are drawn with; any may be left empty (a plain rectangle).
struct UiResources {
  AssetRef<Sprite> standard;    // buttons, slider handles
  AssetRef<Sprite> background;  // boxes and tracks
  AssetRef<Sprite> checkmark;
  AssetRef<Sprite> knob;
};

class UiFactory {
 public:
  // Each widget is created under `parent` (its transform), centred, with a default size.
  static Text* CreateText(GameObject& parent, const std::string& name);
  static Toggle* CreateToggle(GameObject& parent, const std::string& name,
                              const UiResources& resources);
  static Slider* CreateSlider(GameObject& parent, const std::string& name,
                              const UiResources& resources);
};

}  // namespace engine
