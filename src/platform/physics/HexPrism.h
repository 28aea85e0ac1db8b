// Hull points of a hexagonal prism, for hex tiles' colliders and meshes.
#pragma once

#include "platform/math/Math.h"

#include <vector>

namespace engine {

enum class HexOrientation { FlatTop, PointyTop };

// Twelve points of an upright hexagonal prism centred on the origin: `radius` from the centre to
// each corner, `height` along Y. Flat-topped hexagons have corners on the X axis; pointy-topped
// ones have corners on the Z axis. A negative radius or height throws std::invalid_argument.
std::vector<Vector3> HexPrismPoints(float radius, float height,
                                    HexOrientation orientation = HexOrientation::FlatTop);

}  // namespace engine
