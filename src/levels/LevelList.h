// The persisted level order: catalogue indices that the level counter walks through, stored under
// "LevelList" as {"levels":[0,1,2]}.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane::Managers::Scene {

class LevelList {
 public:
  std::vector<int32_t> levels;

  // The stored form, without white space.
  std::string ToJson() const;
  // Reads the stored form (any white space). On bad text returns nothing and, when asked, says why.
  static std::optional<LevelList> FromJson(std::string_view text, std::string* error = nullptr);
};

}  // namespace Veltrane::Managers::Scene
