// One key-value pair of an editor list of assets.
#pragma once

#include <string>

namespace Veltrane::Data {

template <class T>
struct DictionaryData {
  std::string key;
  T value{};

  template <class F>
  static void Describe(F& f) {
    f("key", &DictionaryData::key)("value", &DictionaryData::value);
  }
  void Dispose() {}
};

}  // namespace Veltrane::Data
