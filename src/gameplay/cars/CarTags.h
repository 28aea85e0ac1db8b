// Object tags the car-escape level data gives its cars and walls.
#pragma once

namespace cars_tags {
inline constexpr const char* kCar = "Car";
inline constexpr const char* kWall = "Wall";
}  // namespace cars_tags
