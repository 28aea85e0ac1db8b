// One key-value pair of an editor list of assets.
#pragma once

#include "platform/data/FieldMacros.h"

#include <string>

namespace Veltrane::Data {

template <class T>
struct DictionaryData {
  std::string key;
  T value{};

  template <class F>
  static void Describe(F& f) {
    f(ENGINE_FIELD(DictionaryData, key));
    f(ENGINE_FIELD(DictionaryData, value));
  }
  void Dispose() {}
};

}  // namespace Veltrane::Data
