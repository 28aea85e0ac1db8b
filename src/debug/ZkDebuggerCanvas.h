// ZkDebuggerCanvas: an overlay on a UI canvas that shows debug labels, toggles and progress bars
// on demand. A widget is made the first time it is drawn under an object name, placed by an anchor,
// an offset and a size; later draws with the same name change only its content.
#pragma once

#include "debug/Anchor.h"
#include "debug/ZkDebuggerProgress.h"

#include "platform/data/Asset.h"
#include "platform/data/FieldMacros.h"
#include "platform/data/Prefab.h"
#include "platform/math/Rect.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"

#include <string>
#include <vector>

namespace Veltrane::Utility::Debugger {

class ZkDebuggerCanvas : public engine::Behaviour {
 public:
  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(ZkDebuggerCanvas, progressPrefab));
  }

  // The sprites default labels and toggles are built from.
  void SetupResources(engine::AssetRef<engine::Sprite> background,
                      engine::AssetRef<engine::Sprite> standard,
                      engine::AssetRef<engine::Sprite> checkmark,
                      engine::AssetRef<engine::Sprite> knob);
  // The anchor point of `anchor`; any value outside the nine gives (0, 0).
  static ::Anchor GetAnchor(Anchors anchor);
  static void SetRectTransformAnchor(engine::RectTransform& rectTransform, Anchors anchor);

  // `rect`'s position is the offset from the anchor point and its size the widget's size, both in
  // canvas units; they apply only when the widget is made.
  void DrawText(const std::string& objectName, const engine::Rect& rect, Anchors anchor,
                const std::string& text, const engine::Color& clr, int fontSize,
                engine::FontStyle style);
  void RemoveText(const std::string& objectName);
  void DrawToggle(const std::string& objectName, const engine::Rect& rect, Anchors anchor,
                  bool enabled, const std::string& label);
  // The bar is a copy of `progressPrefab`, whose root carries a ZkDebuggerProgress.
  void DrawProgress(const std::string& objectName, const engine::Rect& rect, Anchors anchor,
                    float value, float maxValue, bool showTitle);
  void RemoveProgress(const std::string& objectName);

  engine::AssetRef<engine::Prefab> progressPrefab;
  std::vector<engine::Ref<engine::Text>> texts;
  std::vector<engine::Ref<engine::Toggle>> toggles;
  std::vector<engine::Ref<ZkDebuggerProgress>> progressBars;
  engine::UiResources UIresources;

 private:
  void Place(engine::GameObject& widget, const engine::Rect& rect, Anchors anchor);
  ZkDebuggerProgress* MakeProgress(const std::string& objectName);
};

}  // namespace Veltrane::Utility::Debugger
