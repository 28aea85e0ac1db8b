/*
 * Keeps two parallel lists, shared materials and this renderer's own copies, and picks between
 * them for drawing. Instantiate fills one copy slot on demand for material() and materials(),
 * while drawMaterial only reads. The setters keep the lists consistent by dropping or replacing
 * copies.
 */
#include "platform/render/Renderer.h"

#include "platform/object/GameObject.h"
#include "platform/render/Material.h"

#include <stdexcept>

namespace engine {

Renderer::~Renderer() = default;

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
  static const std::shared_ptr<Material> none;
  return shared_.empty() ? none : shared_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (shared_.empty()) shared_.resize(1);
  shared_[0] = std::move(material);
  // Drops the old copy of slot 0, which would otherwise still win in drawMaterial and hide the new
  // material. Copies in other slots stay.
  if (!instances_.empty()) instances_[0].reset();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  shared_ = std::move(materials);
  instances_.clear();
}

void Renderer::Instantiate(size_t index) {
  // Resizing first makes instances_[index] valid; the caller must pass an index below
  // shared_.size().
  instances_.resize(shared_.size());
  if (instances_[index] || !shared_[index]) return;
  instances_[index] = std::make_shared<Material>(*shared_[index]);
}

Material& Renderer::material() {
  if (shared_.empty() || !(shared_[0] || (!instances_.empty() && instances_[0])))
    throw std::logic_error("the renderer on \"" + gameObject().name() + "\" has no material");
  Instantiate(0);
  return *instances_[0];
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  for (size_t i = 0; i < shared_.size(); ++i) Instantiate(i);
  instances_.resize(shared_.size());
  return instances_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  if (shared_.empty()) shared_.resize(1);
  // An empty shared slot takes the same material, so materialCount() covers it; an existing shared
  // material is left alone, and only the instance overrides it.
  if (!shared_[0]) shared_[0] = material;
  instances_.resize(shared_.size());
  instances_[0] = std::move(material);
}

Material* Renderer::drawMaterial(size_t index) const {
  if (index < instances_.size() && instances_[index]) return instances_[index].get();
  return index < shared_.size() ? shared_[index].get() : nullptr;
}

}  // namespace engine
