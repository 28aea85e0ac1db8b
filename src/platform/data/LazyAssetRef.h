// An asset reference read from data as a path and loaded the first time it is needed: for lists
// whose entries are used one at a time (a level catalogue), so that reading the list loads none of
// them and a bad entry fails where it is used rather than failing the whole list.
#pragma once

#include "platform/data/Asset.h"
#include "platform/data/LoadError.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {

template <class T>
class LazyAssetRef {
 public:
  LazyAssetRef() = default;
  explicit LazyAssetRef(std::string path) : path_(std::move(path)) {}

  // The path relative to the assets root; empty when none is set.
  const std::string& path() const { return path_; }
  explicit operator bool() const { return !path_.empty(); }

  // The asset, loaded once through the running engine's database and shared with every other
  // reference to it. Throws LoadError naming the file and the reason: no path set, a missing or
  // unreadable file, bad data, or an asset of another type. A failed load is tried again on the
  // next call.
  std::shared_ptr<T> Load() const {
    if (path_.empty()) throw LoadError("", "", "", "no asset is set");
    auto typed = std::dynamic_pointer_cast<T>(LoadAssetAny(path_));
    if (!typed) throw LoadError(path_, "", "", "the asset is not of the field's type");
    return typed;
  }

 private:
  std::string path_;
};

}  // namespace engine
