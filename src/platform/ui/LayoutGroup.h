// Layout groups: place the active children of an element in a row (horizontal) or a column
// (vertical, top to bottom) inside its padding, with spacing between them.
//
// Along the row each child takes its preferred size (a LayoutElement's, else its current one).
// With childControl on an axis the group sets the children's sizes: leftover room along the row
// goes to flexible children (LayoutElement flexible, or every child when childForceExpand is on);
// across the row a forced child fills the row. Without control a forced child keeps its size and
// is spread into an equal share of the room. What is left over places the whole set by
// childAlignment.
#pragma once

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"
#include "platform/ui/UiTypes.h"

namespace engine {

class RectTransform;

// Optional per-child overrides for layout groups (negative values: not set).
class LayoutElement final : public Behaviour {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1.f;
  float preferredHeight = -1.f;
  float flexibleWidth = -1.f;
  float flexibleHeight = -1.f;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(LayoutElement, ignoreLayout));
    f(ENGINE_FIELD(LayoutElement, preferredWidth));
    f(ENGINE_FIELD(LayoutElement, preferredHeight));
    f(ENGINE_FIELD(LayoutElement, flexibleWidth));
    f(ENGINE_FIELD(LayoutElement, flexibleHeight));
  }

 protected:
  void EngineAwake() override;
  void EngineEnable() override;
  void EngineDisable() override;
  void EngineDestroy() override;
};

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  float spacing = 0.f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  // Places the children now (the layout pass calls it; call MarkDirty after changing fields).
  void Arrange();
  void MarkDirty();
  virtual bool isVertical() const = 0;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(LayoutGroup, padding));
    f(ENGINE_FIELD(LayoutGroup, spacing));
    f(ENGINE_FIELD(LayoutGroup, childAlignment));
    f(ENGINE_FIELD(LayoutGroup, childControlWidth));
    f(ENGINE_FIELD(LayoutGroup, childControlHeight));
    f(ENGINE_FIELD(LayoutGroup, childForceExpandWidth));
    f(ENGINE_FIELD(LayoutGroup, childForceExpandHeight));
  }

 protected:
  void EngineAwake() override;
  void EngineEnable() override;
  void EngineDisable() override;
  void EngineDestroy() override;
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  bool isVertical() const override { return false; }
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  bool isVertical() const override { return true; }
};

}  // namespace engine
