/*
 * Keeps a queue of copies for each pool: requests take from the front, returns append to the back,
 * and an empty queue leads to one new copy. Hand-outs go through Take, which sets the pose before
 * the object is activated. A copy with goBackOnDisable set comes back through
 * PoolElement::OnDisable, so deactivating it is enough. ResetPool relies on that for copies still
 * active, after fetching those that PoolElement reported as moved away. Initialize has to run
 * first, as it fills the queues and subscribes the reset.
 */
#include "services/PoolingManager.h"

#include "core/MainManager.h"
#include "core/events/EventManager.h"
#include "core/utility/TypeNames.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"

#include <stdexcept>
#include <string>

namespace Veltrane::Managers {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Events::EventHandler;
using Pool::PoolElement;

namespace {
const Quaternion kIdentity{1, 0, 0, 0};

// The element a pooled template must carry on its root.
PoolElement& ElementOf(GameObject& object) {
  auto* element = object.GetComponent<PoolElement>();
  if (!element)
    throw std::runtime_error("pooled object '" + object.name() +
                             "' has no PoolElement on its root");
  return *element;
}
}  // namespace

void PoolingManager::Initialize() {
  const auto& entries = poolingData->poolObjects;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Boot pairs entries with ids by position, while Grow finds them by name, so the two have to
    // agree: entries[4] fills the queue of Blue (value 4), and growth for Blue needs the entry
    // named "Blue".
    const auto id = static_cast<PoolID>(i);
    auto [queue, added] = objectPools.try_emplace(id);
    if (!added)
      throw std::invalid_argument("PoolingManager: a pool for " + PoolIDName(id) +
                                  " exists already");
    const Pool::PoolObject& entry = entries[i];
    // A count of zero still leaves an empty queue, so returns are accepted and the first request
    // grows the pool.
    for (int n = 0; n < entry.objectCount; ++n) {
      GameObject* copy = engine::Instantiate(*entry.objectPrefab, poolParent.get());
      // Deactivate before the flags are set, so this deactivation returns nothing.
      copy->SetActive(false);
      ElementOf(*copy).Initialize(entry.goBackOnDisable, id);
      queue->second.push_back(copy);
    }
  }
  Events::EventManager* bus = MainManager::Instance()->EventManager();
  const EventHandler reset = EventHandler::Bind<&PoolingManager::ResetPool>(this);
  bus->Register(EventTypes::LevelRestart, reset, false);
  bus->Register(EventTypes::LevelFinish, reset, false);
}

GameObject* PoolingManager::GetGameObjectById(PoolID poolId) {
  return GetGameObjectById(poolId, Vector3(0, 0, 0), kIdentity);
}

GameObject* PoolingManager::GetGameObjectById(PoolID poolId, engine::Transform& objectTransform) {
  return GetGameObjectById(poolId, objectTransform.position(), objectTransform.rotation());
}

GameObject* PoolingManager::GetGameObjectById(PoolID poolId, const Vector3& position) {
  return GetGameObjectById(poolId, position, kIdentity);
}

GameObject* PoolingManager::GetGameObjectById(PoolID poolId, const Vector3& position,
                                              const Quaternion& rotation) {
  // Pose first, then activation, so code that runs on enabling already finds the object in its
  // place.
  GameObject* object = Take(poolId, position, rotation);
  object->SetActive(true);
  return object;
}

GameObject* PoolingManager::GetGameObjectById(PoolID poolId, const Vector3& position,
                                              const Quaternion& rotation,
                                              const Vector3& targetScale) {
  GameObject* object = Take(poolId, position, rotation);
  object->transform().SetLocalScale(targetScale);
  object->SetActive(true);
  return object;
}

GameObject* PoolingManager::GetParticleById(PoolID poolId, engine::Transform& referance) {
  return GetParticleById(poolId, referance.position(), Vector3(1, 1, 1), nullptr);
}

GameObject* PoolingManager::GetParticleById(PoolID poolId, engine::Transform& referance,
                                            const Vector3& targetScale) {
  return GetParticleById(poolId, referance.position(), targetScale, nullptr);
}

GameObject* PoolingManager::GetParticleById(PoolID poolId, const Vector3& position,
                                            const Vector3& targetScale,
                                            engine::Transform* parentInfo) {
  GameObject* object = GetGameObjectById(poolId, position, kIdentity);
  object->transform().SetLocalScale(targetScale);
  // The object becomes a sibling of parentInfo, not its child. If that lies outside the pool
  // parent, PoolElement reports the move and ResetPool brings the copy back.
  if (parentInfo) object->transform().SetParent(parentInfo->parent(), true);
  auto* particles = object->GetComponent<engine::ParticleSystem>();
  if (!particles)
    throw std::runtime_error("pooled object '" + object->name() + "' (" + PoolIDName(poolId) +
                             ") has no ParticleSystem on its root");
  particles->Play(true);
  return object;
}

// Only appends, because OnDisable calls it when the object is already being deactivated. The
// parent stays as it is, so a copy moved elsewhere waits in the queue under that parent until
// ResetPool fetches it.
void PoolingManager::GoBackToPool(PoolElement& elementToGoBackToPool) {
  QueueFor(elementToGoBackToPool.poolId).push_back(&elementToGoBackToPool.gameObject());
}

void PoolingManager::GoBackToPool(GameObject& poolObject) {
  // Unlike the id form, this one leaves the object as active as it is.
  poolObject.transform().SetParent(poolParent.get(), true);
  QueueFor(ElementOf(poolObject).poolId).push_back(&poolObject);
}

void PoolingManager::GoBackToPool(PoolID poolId, GameObject& objectToAddPool) {
  objectToAddPool.SetActive(false);
  QueueFor(poolId).push_back(&objectToAddPool);
}

void PoolingManager::PoolElementParentChanged(PoolElement& parentChangedObject) {
  parentsChangedPoolObjects.push_back(&parentChangedObject);
}

// Only logs. A queue may still hold the destroyed object, which Take drops later; a null argument
// logs an empty text.
void PoolingManager::OnPoolElementDestroyed(PoolElement* destroyedPoolElement) {
  std::string text;
  if (destroyedPoolElement)
    text = destroyedPoolElement->gameObject().name() + " (" +
           Veltrane::Utility::FullTypeName(typeid(*destroyedPoolElement)) + ")";
  engine::log::Info("element Destroyed : " + text);
}

// The order matters: the second step searches only below the pool parent, so moved copies have to
// be back there first. An element listed twice is simply reparented twice.
void PoolingManager::ResetPool(Events::EventArgs*) {
  for (const auto& element : parentsChangedPoolObjects)
    if (element) element->transform().SetParent(poolParent.get(), true);
  parentsChangedPoolObjects.clear();
  // Collected first: each deactivation below re-enters GoBackToPool.
  const std::vector<PoolElement*> active =
      poolParent->gameObject().GetComponentsInChildren<PoolElement>(false);
  // The search left out inactive copies, so those already waiting are not queued again. Copies
  // without goBackOnDisable are switched off here but not queued.
  for (PoolElement* element : active) element->gameObject().SetActive(false);
}

const std::deque<engine::Ref<GameObject>>* PoolingManager::QueueOf(PoolID poolId) const {
  auto it = objectPools.find(poolId);
  return it == objectPools.end() ? nullptr : &it->second;
}

// Strict lookup for returns: a missing queue throws here, whereas QueueOf gives null and Take
// creates one.
std::deque<engine::Ref<GameObject>>& PoolingManager::QueueFor(PoolID poolId) {
  auto it = objectPools.find(poolId);
  if (it == objectPools.end())
    throw std::out_of_range("PoolingManager: there is no pool for " + PoolIDName(poolId));
  return it->second;
}

GameObject* PoolingManager::Take(PoolID poolId, const Vector3& position,
                                 const Quaternion& rotation) {
  // Indexing creates an empty queue for an id that has none, so copies grown for that id can later
  // be returned through QueueFor.
  auto& queue = objectPools[poolId];
  // Objects destroyed while queued read as unset; they are dropped rather than handed out.
  while (!queue.empty()) {
    GameObject* object = queue.front().get();
    queue.pop_front();
    if (!object) continue;
    object->transform().SetPositionAndRotation(position, rotation);
    return object;
  }
  return Grow(poolId, position, rotation);
}

GameObject* PoolingManager::Grow(PoolID poolId, const Vector3& position,
                                 const Quaternion& rotation) {
  const std::string name = PoolIDName(poolId);
  for (const Pool::PoolObject& entry : poolingData->poolObjects) {
    if (entry.poolName != name) continue;
    GameObject* copy = engine::Instantiate(*entry.objectPrefab, position, rotation);
    copy->transform().SetParent(poolParent.get(), true);
    // The flag and id have to be set before the hand-out, since OnDisable reads both to decide on
    // the return and its queue.
    ElementOf(*copy).Initialize(entry.goBackOnDisable, poolId);
    // The new copy goes straight to the caller and joins the queue on its first return. With five
    // copies all in use, a sixth request makes a sixth copy, and six can be queued afterwards.
    return copy;
  }
  throw std::out_of_range("PoolingManager: no pool entry is named \"" + name + "\"");
}

}  // namespace Veltrane::Managers

ENGINE_REGISTER(Veltrane::Managers::PoolingManager);
