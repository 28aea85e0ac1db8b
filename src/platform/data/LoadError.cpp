/*
 * Builds the one-line message of a LoadError and keeps its parts for separate access.
 */
#include "platform/data/LoadError.h"

namespace engine {
namespace {
// Empty parts drop out: "a.scene", "door", "layer", "bad" gives "a.scene: object 'door', field
// 'layer': bad"; without the id it is "a.scene: field 'layer': bad".
std::string Compose(const std::string& file, const std::string& id, const std::string& field,
                    const std::string& reason) {
  std::string m = file.empty() ? std::string("<data>") : file;
  if (!id.empty()) m += ": object '" + id + "'";
  if (!field.empty()) m += (id.empty() ? ": field '" : ", field '") + field + "'";
  m += ": " + reason;
  return m;
}
}  // namespace

// The base class is initialised before the members, so Compose reads the strings before they are
// moved from.
LoadError::LoadError(std::string file, std::string objectId, std::string field, std::string reason)
    : std::runtime_error(Compose(file, objectId, field, reason)),
      file_(std::move(file)),
      objectId_(std::move(objectId)),
      field_(std::move(field)),
      reason_(std::move(reason)) {}

}  // namespace engine
