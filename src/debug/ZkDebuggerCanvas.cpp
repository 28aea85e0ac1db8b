/*
 * Keeps labels, toggles and progress bars in one list per kind and finds them by object name on
 * each draw. A draw that finds no live widget makes one, places it and lists it; the content is
 * then set on the widget, whether new or found. DrawToggle hands over the sprites only when it
 * makes a toggle, so SetupResources belongs before the first such draw.
 */
#include "debug/ZkDebuggerCanvas.h"

#include "platform/app/Engine.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Required.h"

#include <stdexcept>

namespace Veltrane::Utility::Debugger {
namespace {

// The first widget in `list` whose object is named `objectName` (exact, case-sensitive), or
// its end. Widgets destroyed by other means stay listed but never match.
template <class T>
auto FindByName(std::vector<engine::Ref<T>>& list, const std::string& objectName) {
  // Names are read from the objects themselves, so if a widget's object is renamed elsewhere, the
  // next draw under the old name makes a second widget.
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it && (*it)->gameObject().name() == objectName) return it;
  return list.end();
}

// Unlists the widget and destroys its whole object, not just the component. An unknown name is
// only logged, with `kind` naming the sort of widget.
template <class T>
void RemoveByName(std::vector<engine::Ref<T>>& list, const std::string& objectName,
                  const char* kind) {
  auto it = FindByName(list, objectName);
  if (it == list.end()) {
    engine::log::Info("'" + objectName + "' " + kind + " not founded!");
    return;
  }
  // The object is fetched first because erase invalidates `it`. The entry leaves the list before
  // Destroy, so a later draw under the same name makes a new widget and cannot pick up the one
  // being destroyed.
  engine::GameObject& go = (*it)->gameObject();
  list.erase(it);
  engine::Destroy(&go);
}

}  // namespace

void ZkDebuggerCanvas::SetupResources(engine::AssetRef<engine::Sprite> background,
                                      engine::AssetRef<engine::Sprite> standard,
                                      engine::AssetRef<engine::Sprite> checkmark,
                                      engine::AssetRef<engine::Sprite> knob) {
  UIresources.background = std::move(background);
  UIresources.standard = std::move(standard);
  UIresources.checkmark = std::move(checkmark);
  UIresources.knob = std::move(knob);
}

::Anchor ZkDebuggerCanvas::GetAnchor(Anchors anchor) {
  // The arithmetic below relies on the order of the Anchors enum, three per row from the top;
  // reordering it would move widgets.
  const int i = static_cast<int>(anchor);
  if (i < 0 || i > 8) return {};
  // Row by row from the top: x steps 0, 0.5, 1; y steps 1, 0.5, 0.
  const engine::Vector2 point{static_cast<float>(i % 3) * 0.5f,
                              1.f - static_cast<float>(i / 3) * 0.5f};
  // MidRight is 5, so column 2 and row 1 give the point (1, 0.5). Equal minimum and maximum
  // anchors tie the widget to a point, so its size does not stretch with the parent.
  return {point, point, point};
}

void ZkDebuggerCanvas::SetRectTransformAnchor(engine::RectTransform& rectTransform,
                                              Anchors anchor) {
  const ::Anchor a = GetAnchor(anchor);
  rectTransform.SetAnchors(a.min, a.max);
  rectTransform.SetPivot(a.pivot);
}

void ZkDebuggerCanvas::Place(engine::GameObject& widget, const engine::Rect& rect, Anchors anchor) {
  engine::RectTransform& r = engine::RequireRect(widget);
  SetRectTransformAnchor(r, anchor);
  // The pivot equals the anchor point, so the offset runs between matching points: a BottomLeft
  // widget at (16, 72) has its lower left corner 16 right of and 72 above the parent's.
  r.SetAnchoredPosition(rect.position());
  r.SetSizeDelta(rect.size());
}

void ZkDebuggerCanvas::DrawText(const std::string& objectName, const engine::Rect& rect,
                                Anchors anchor, const std::string& text, const engine::Color& clr,
                                int fontSize, engine::FontStyle style) {
  auto it = FindByName(texts, objectName);
  engine::Text* label = it != texts.end() ? it->get() : nullptr;
  if (!label) {
    label = engine::UiFactory::CreateText(gameObject(), objectName);
    Place(label->gameObject(), rect, anchor);
    texts.emplace_back(label);
  }
  label->SetText(text);
  label->SetColor(clr);
  label->SetFontSize(fontSize);
  label->SetFontStyle(style);
}

void ZkDebuggerCanvas::RemoveText(const std::string& objectName) {
  RemoveByName(texts, objectName, "text");
}

void ZkDebuggerCanvas::DrawToggle(const std::string& objectName, const engine::Rect& rect,
                                  Anchors anchor, bool enabled, const std::string& label) {
  auto it = FindByName(toggles, objectName);
  engine::Toggle* toggle = it != toggles.end() ? it->get() : nullptr;
  if (!toggle) {
    toggle = engine::UiFactory::CreateToggle(gameObject(), objectName, UIresources);
    Place(toggle->gameObject(), rect, anchor);
    toggles.emplace_back(toggle);
  }
  // The state is set on every draw, so a caller that redraws with a fixed `enabled` overrides what
  // the user has switched.
  toggle->SetIsOn(enabled);
  if (engine::Text* text = toggle->GetComponentInChildren<engine::Text>(true)) text->SetText(label);
}

// Returns a named bar that is neither placed nor listed yet; DrawProgress does both. A missing
// prefab is reported before any copy is made.
ZkDebuggerProgress* ZkDebuggerCanvas::MakeProgress(const std::string& objectName) {
  const engine::Prefab& bars = engine::Required(progressPrefab, *this, "progressPrefab");
  engine::GameObject* copy = engine::Instantiate(bars, &transform());
  auto* bar = copy->GetComponent<ZkDebuggerProgress>();
  // The copy already hangs under this canvas, so it is destroyed before the throw; otherwise a
  // stray object that no list knows would remain.
  if (!bar) {
    engine::DestroyImmediate(copy);
    throw std::runtime_error("ZkDebuggerCanvas: the root of '" + bars.path() +
                             "' carries no ZkDebuggerProgress");
  }
  // FindByName goes by the object's name, so without this the next draw would miss the bar and
  // make another.
  copy->SetName(objectName);
  return bar;
}

void ZkDebuggerCanvas::DrawProgress(const std::string& objectName, const engine::Rect& rect,
                                    Anchors anchor, float value, float maxValue, bool showTitle) {
  auto it = FindByName(progressBars, objectName);
  ZkDebuggerProgress* bar = it != progressBars.end() ? it->get() : nullptr;
  if (!bar) {
    bar = MakeProgress(objectName);
    Place(bar->gameObject(), rect, anchor);
    progressBars.emplace_back(bar);
  }
  // Setup takes the maximum before the value, the reverse of this method's own parameters.
  bar->Setup(objectName, maxValue, value, showTitle);
}

void ZkDebuggerCanvas::RemoveProgress(const std::string& objectName) {
  RemoveByName(progressBars, objectName, "progress");
}

}  // namespace Veltrane::Utility::Debugger

ENGINE_REGISTER(Veltrane::Utility::Debugger::ZkDebuggerCanvas);
