// Renderer: the base of components that draw (mesh and sprite renderers): a list of shared
// materials and, on demand, the renderer's own copies of them.
//
// Reading material() or materials() copies the shared materials into instances that belong to
// this renderer alone, once; sharedMaterial() reads the asset itself. A renderer draws with its
// instance where it has one, else with the shared material.
#pragma once

#include "platform/data/FieldMacros.h"
#include "platform/object/Behaviour.h"

#include <memory>
#include <vector>

namespace engine {

class Material;

class Renderer : public Behaviour {
 public:
  ~Renderer() override;

  // The shared materials (assets); changing one changes every renderer that uses it.
  const std::shared_ptr<Material>& sharedMaterial() const;
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return shared_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // Replaces the list; copies made before are dropped.
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  // The renderer's own copy of the first material, made on first access. Throws
  // std::logic_error naming the object when the renderer has no material.
  Material& material();
  // Own copies of every material, made on first access.
  const std::vector<std::shared_ptr<Material>>& materials();
  // Uses `material` as this renderer's own first material (no copy is made).
  void SetMaterial(std::shared_ptr<Material> material);

  // What to draw with, without copying: the instance where made, else the shared material.
  size_t materialCount() const { return shared_.size(); }
  Material* drawMaterial(size_t index) const;

  bool castShadows = true;
  bool receiveShadows = true;
  int sortingOrder = 0;

  template <class F>
  static void Describe(F& f) {
    f("materials", &Renderer::shared_);
    f(ENGINE_FIELD(Renderer, castShadows));
    f(ENGINE_FIELD(Renderer, receiveShadows));
    f(ENGINE_FIELD(Renderer, sortingOrder));
  }

 private:
  void Instantiate(size_t index);
  std::vector<std::shared_ptr<Material>> shared_;
  std::vector<std::shared_ptr<Material>> instances_;  // parallel to shared_; null until copied
};

}  // namespace engine
