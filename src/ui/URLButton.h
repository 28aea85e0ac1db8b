// A link button: hands its address to the platform's URL opener (the system browser).
#pragma once

#include "platform/object/Behaviour.h"

#include <string>

class URLButton : public engine::Behaviour {
 public:
  std::string url;

  template <class F>
  static void Describe(F& f) {
    f("url", &URLButton::url);
    f.Method("Click", &URLButton::Click);
  }

  // Bound to the button's click. The opener refuses anything but a well-formed web address.
  void Click();
};
