// LoadError: bad level data, naming the file, the object id, the field and the reason.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class LoadError : public std::runtime_error {
 public:
  LoadError(std::string file, std::string objectId, std::string field, std::string reason);
  const std::string& file() const { return file_; }
  const std::string& objectId() const { return objectId_; }
  const std::string& field() const { return field_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_, objectId_, field_, reason_;
};

}  // namespace engine
