// Prefab: a template of objects (a .prefab file, or a .scene file's contents), parsed once.
// Copies are made with Instantiate; scenes are built from the same documents.
#pragma once

#include "platform/data/Asset.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace engine {

class Prefab : public Asset {
 public:
  explicit Prefab(std::shared_ptr<const nlohmann::json> document) : document_(std::move(document)) {}
  const nlohmann::json& document() const { return *document_; }

 private:
  std::shared_ptr<const nlohmann::json> document_;
};

}  // namespace engine
