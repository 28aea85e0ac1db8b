// Prefab: a template of objects (a .prefab file, or a .scene file's contents), parsed once.
// Copies are made with Instantiate; scenes are built from the same documents.
#pragma once

#include "platform/data/Asset.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace engine {

class Prefab : public Asset {
 public:
  // `flat`: the document places no templates (expanded when it was loaded).
  explicit Prefab(std::shared_ptr<const nlohmann::json> document, bool flat = false)
      : document_(std::move(document)), flat_(flat) {}
  const nlohmann::json& document() const { return *document_; }
  bool flat() const { return flat_; }

 private:
  std::shared_ptr<const nlohmann::json> document_;
  bool flat_;
};

}  // namespace engine
