// Generated sprite shapes: the game's simple UI graphics drawn into textures in code, with soft
// (anti-aliased) edges, white so that a renderer's colour tints them.
#pragma once

#include <memory>

namespace engine {

class Texture2D;

enum class SpriteShape { RoundedRect, Circle, Ring, Gear, Coin, Diamond, Knob, Star };

struct ShapeParams {
  int width = 128;
  int height = 128;
  float radius = 16.f;       // RoundedRect: corner radius in pixels; Star: rounding of its points
  float innerRadius = 0.5f;  // Ring: hole radius as a fraction of the half size; Gear: hub hole;
                             // Star: the inner corners' radius as a fraction of the points'
  float outerRadius = 1.f;   // Ring: outer radius as a fraction (above 1.42 fills the corners)
  int teeth = 8;             // Gear
  // RoundedRect, Circle, Star: the width in pixels of the edge's fade, kept inside the texture
  // (0: a crisp edge; more for a soft shadow).
  float softness = 0.f;
};

// Throws std::invalid_argument for a size that is not positive or a ring whose hole is not
// inside its outer edge.
std::shared_ptr<Texture2D> GenerateShape(SpriteShape shape, const ShapeParams& params = {});

}  // namespace engine
