/*
 * Assembles default widgets as small trees of objects: one helper makes a sized child, one ties a
 * rectangle to fractions of its parent, one adds an image. The toggle and slider build their parts
 * first, then add the controlling component to the root and hand it those parts. Sprites come from
 * the caller; sizes and the label colour are constants here.
 */
#include "platform/ui/UiFactory.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine {
namespace {

constexpr Vector2 kTextSize{160, 30};
constexpr Vector2 kToggleSize{160, 20};
constexpr Vector2 kSliderSize{160, 20};
constexpr float kBoxSize = 20.f;
constexpr int kDefaultFontSize = 14;
constexpr Color kLabelColor{0.2f, 0.2f, 0.2f, 1.f};

GameObject& Child(GameObject& parent, const std::string& name, Vector2 size) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent.transform(), false);
  RectTransform& r = RequireRect(*go);
  r.SetSizeDelta(size);
  return *go;
}

RectTransform& Stretch(GameObject& go, Vector2 min, Vector2 max) {
  RectTransform& r = RequireRect(go);
  r.SetAnchors(min, max);
  // Size delta is added to the anchor span, so zero makes the rectangle cover exactly min to max
  // of its parent.
  r.SetSizeDelta({0, 0});
  r.SetAnchoredPosition({0, 0});
  return r;
}

Image& AddImage(GameObject& go, const AssetRef<Sprite>& sprite, ImageType type) {
  Image& image = *go.AddComponent<Image>();
  image.SetSprite(sprite);
  // Slicing needs a sprite to cut up, so an empty one falls back to Simple.
  image.SetType(sprite ? type : ImageType::Simple);
  return image;
}

}  // namespace

Text* UiFactory::CreateText(GameObject& parent, const std::string& name) {
  GameObject& go = Child(parent, name, kTextSize);
  Text* text = go.AddComponent<Text>();
  text->SetFontSize(kDefaultFontSize);
  text->SetColor(kLabelColor);
  return text;
}

Toggle* UiFactory::CreateToggle(GameObject& parent, const std::string& name,
                                const UiResources& res) {
  GameObject& root = Child(parent, name, kToggleSize);
  // The box on the left, the check mark inside it, the label to its right.
  GameObject& box = Child(root, "Background", {kBoxSize, kBoxSize});
  RectTransform& boxRect = RequireRect(box);
  boxRect.SetAnchors({0, 1}, {0, 1});
  boxRect.SetPivot({0, 1});
  Image& boxImage = AddImage(box, res.background, ImageType::Sliced);
  GameObject& check = Child(box, "Checkmark", {kBoxSize, kBoxSize});
  Image& checkImage = AddImage(check, res.checkmark, ImageType::Simple);
  checkImage.SetRaycastTarget(false);
  GameObject& labelGo = Child(root, "Label", {0, 0});
  RectTransform& labelRect = Stretch(labelGo, {0, 0}, {1, 1});
  // Keeps the text clear of the box: the label starts at 20 + 3 = 23, leaving 137 of the root's
  // 160 units.
  labelRect.SetOffsetMin({kBoxSize + 3, 0});
  Text* label = labelGo.AddComponent<Text>();
  label->SetFontSize(kDefaultFontSize);
  label->SetColor(kLabelColor);
  // The root has no graphic and the label takes no rays, so only the box catches a click, which
  // climbs to the Toggle on the root.
  label->SetRaycastTarget(false);

  Toggle* toggle = root.AddComponent<Toggle>();
  toggle->SetTargetGraphic(&boxImage);
  // This also applies the current state: a new toggle is on, so its mark is enabled.
  toggle->SetGraphic(&checkImage);
  toggle->SetLabel(label);
  return toggle;
}

Slider* UiFactory::CreateSlider(GameObject& parent, const std::string& name,
                                const UiResources& res) {
  GameObject& root = Child(parent, name, kSliderSize);
  GameObject& track = Child(root, "Background", {0, 0});
  Stretch(track, {0, 0.25f}, {1, 0.75f});
  AddImage(track, res.background, ImageType::Sliced);
  GameObject& fillArea = Child(root, "Fill Area", {0, 0});
  Stretch(fillArea, {0, 0.25f}, {1, 0.75f});
  GameObject& fill = Child(fillArea, "Fill", {0, 0});
  RectTransform& fillRect = Stretch(fill, {0, 0}, {0, 1});
  AddImage(fill, res.standard, ImageType::Sliced).SetRaycastTarget(false);
  GameObject& handleArea = Child(root, "Handle Slide Area", {0, 0});
  Stretch(handleArea, {0, 0}, {1, 1});
  GameObject& handle = Child(handleArea, "Handle", {kBoxSize, 0});
  RectTransform& handleRect = RequireRect(handle);
  // The anchors span the full height, so the zero height given above means as tall as the slide
  // area; the width stays 20.
  handleRect.SetAnchors({0, 0}, {0, 1});
  Image& knob = AddImage(handle, res.knob, ImageType::Simple);

  Slider* slider = root.AddComponent<Slider>();
  slider->SetTargetGraphic(&knob);
  slider->SetFillRect(&fillRect);
  slider->SetHandleRect(&handleRect);
  return slider;
}

}  // namespace engine
