// HierarchyHighlighter: a marker that only carries the colours and font styles with which an
// editor shows its object in the scene hierarchy; it does nothing at run time.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/math/Math.h"
#include "platform/object/Behaviour.h"
#include "platform/ui/Text.h"

namespace Scripts::Utility {

// Plain data: the public fields are the whole state, and no engine callback is overridden. They
// form a normal set and an `_Inactive` set, and the class itself never reads the flag that stands
// between them.
class HierarchyHighlighter : public engine::Behaviour {
 public:
  static constexpr engine::Color DEFAULT_BACKGROUND_COLOR{0.76f, 0.76f, 0.76f, 1.f};
  static constexpr engine::Color DEFAULT_BACKGROUND_COLOR_INACTIVE{0.306f, 0.396f, 0.612f, 1.f};
  static constexpr engine::Color DEFAULT_TEXT_COLOR{0.f, 0.f, 0.f, 1.f};

  HierarchyHighlighter() = default;
  // Sets the background alone; the other fields keep their in-class defaults.
  explicit HierarchyHighlighter(engine::Color inBackgroundColor)
      : Background_Color(inBackgroundColor) {}
  // The initialisers follow the order in which the fields are declared, not that of the
  // parameters, because C++ initialises members in declaration order.
  HierarchyHighlighter(engine::Color inBackgroundColor, engine::Color inTextColor,
                       engine::FontStyle inFontStyle)
      : Text_Color(inTextColor), TextStyle(inFontStyle), Background_Color(inBackgroundColor) {}

  template <class F>
  static void Describe(F& f) {
    // All seven fields are listed by hand; a new field that is not added here stays unknown to
    // whatever visits them through `f`.
    f(ENGINE_FIELD(HierarchyHighlighter, Text_Color));
    f(ENGINE_FIELD(HierarchyHighlighter, TextStyle));
    f(ENGINE_FIELD(HierarchyHighlighter, Background_Color));
    f(ENGINE_FIELD(HierarchyHighlighter, Custom_Inactive_Colors));
    f(ENGINE_FIELD(HierarchyHighlighter, Text_Color_Inactive));
    f(ENGINE_FIELD(HierarchyHighlighter, TextStyle_Inactive));
    f(ENGINE_FIELD(HierarchyHighlighter, Background_Color_Inactive));
  }

  engine::Color Text_Color = DEFAULT_TEXT_COLOR;
  engine::FontStyle TextStyle = engine::FontStyle::Normal;
  engine::Color Background_Color = DEFAULT_BACKGROUND_COLOR;
  // Off by default, although the inactive fields below already hold complete values.
  bool Custom_Inactive_Colors = false;
  engine::Color Text_Color_Inactive = DEFAULT_TEXT_COLOR;
  engine::FontStyle TextStyle_Inactive = engine::FontStyle::Normal;
  engine::Color Background_Color_Inactive = DEFAULT_BACKGROUND_COLOR_INACTIVE;
};

}  // namespace Scripts::Utility
