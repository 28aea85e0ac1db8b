// A link button: hands its address to the platform's URL opener (the system browser).
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"

#include <string>

class URLButton : public engine::Behaviour {
 public:
  std::string url;

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(URLButton, url));
    f.Method(ENGINE_METHOD(URLButton, Click));
  }

  // Bound to the button's click. The opener refuses anything but a well-formed web address.
  void Click();
};
