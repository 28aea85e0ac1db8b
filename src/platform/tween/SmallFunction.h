// SmallFunction: a move-only callable that keeps small captures inline, so pooled tweens and
// timers store their callbacks without a heap allocation (larger captures fall back to the heap).
//
// A batch policy `Batch` (optional) gives every stored type its own entry `Batch::For<D, kHeap>()`,
// of type `Batch::Entry`, through which a caller can run many stored functions of one type in a
// loop with the call inlined (the tween pass calls thousands of setters made by the same lambda
// each frame); reach the function object in a storage with `Stored<D, kHeap>(storage)`.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

inline constexpr size_t kSmallFunctionCapacity = 48;

namespace detail {
template <class Batch>
struct BatchSlot {
  typename Batch::Entry batch;
};
template <>
struct BatchSlot<void> {};
}  // namespace detail

template <class Signature, size_t Capacity = kSmallFunctionCapacity, class Batch = void>
class SmallFunction;

template <class R, class... Args, size_t Capacity, class Batch>
class SmallFunction<R(Args...), Capacity, Batch> {
 public:
  SmallFunction() = default;
  SmallFunction(std::nullptr_t) {}  // NOLINT: reads like an empty std::function

  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, SmallFunction> &&
                                     std::is_invocable_r_v<R, D&, Args...>>>
  SmallFunction(F&& f) {  // NOLINT: implicit like std::function
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
      if (!f) return;
    }
    if constexpr (FitsInline<D>()) {
      ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
      ops_ = &InlineOps<D>::table;
      invoke_ = &InlineOps<D>::Invoke;
    } else {
      ::new (static_cast<void*>(storage_)) D*(new D(std::forward<F>(f)));
      ops_ = &HeapOps<D>::table;
      invoke_ = &HeapOps<D>::Invoke;
    }
  }

  SmallFunction(SmallFunction&& other) noexcept { MoveFrom(other); }
  SmallFunction& operator=(SmallFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  SmallFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  SmallFunction(const SmallFunction&) = delete;
  SmallFunction& operator=(const SmallFunction&) = delete;
  ~SmallFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  // True when the capture did not fit inline and lives on the heap.
  bool onHeap() const { return ops_ && ops_->heap; }

  R operator()(Args... args) const {
    return invoke_(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
  }

  void Reset() {
    if (ops_) ops_->destroy(storage_);
    ops_ = nullptr;
    invoke_ = nullptr;
  }

  // The same for every function of one stored type (and storage): functions of one kind can share
  // a batch call. Null when empty.
  const void* kind() const { return ops_; }
  void* storage() { return storage_; }
  const void* storage() const { return storage_; }
  // The stored type's batch entry (with a batch policy, when not empty).
  template <class B = Batch, class = std::enable_if_t<!std::is_void_v<B>>>
  const typename B::Entry& batch() const {
    return ops_->batch;
  }
  // The function object of type D in a storage, kept inline or (kHeap) on the heap.
  template <class D, bool kHeap>
  static D& Stored(void* storage) {
    if constexpr (kHeap)
      return **static_cast<D**>(storage);
    else
      return *static_cast<D*>(storage);
  }

 private:
  using Invoker = R (*)(void*, Args&&...);
  struct Ops : detail::BatchSlot<Batch> {
    void (*move)(void* to, void* from);  // move-constructs at `to` and destroys `from`
    void (*destroy)(void*);
    bool heap;
  };
  template <class D, bool kHeap>
  static constexpr Ops MakeOps(void (*move)(void*, void*), void (*destroy)(void*)) {
    if constexpr (std::is_void_v<Batch>)
      return Ops{{}, move, destroy, kHeap};
    else
      return Ops{{Batch::template For<D, kHeap>()}, move, destroy, kHeap};
  }

  template <class D>
  static constexpr bool FitsInline() {
    return sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) &&
           std::is_nothrow_move_constructible_v<D>;
  }

  template <class D>
  struct InlineOps {
    static R Invoke(void* s, Args&&... a) {
      return (*static_cast<D*>(s))(std::forward<Args>(a)...);
    }
    static void Move(void* to, void* from) {
      ::new (to) D(std::move(*static_cast<D*>(from)));
      static_cast<D*>(from)->~D();
    }
    static void Destroy(void* s) { static_cast<D*>(s)->~D(); }
    static constexpr Ops table = MakeOps<D, false>(&Move, &Destroy);
  };

  template <class D>
  struct HeapOps {
    static D*& Ptr(void* s) { return *static_cast<D**>(s); }
    static R Invoke(void* s, Args&&... a) { return (*Ptr(s))(std::forward<Args>(a)...); }
    static void Move(void* to, void* from) { ::new (to) D*(Ptr(from)); }
    static void Destroy(void* s) { delete Ptr(s); }
    static constexpr Ops table = MakeOps<D, true>(&Move, &Destroy);
  };

  void MoveFrom(SmallFunction& other) {
    if (!other.ops_) return;
    other.ops_->move(storage_, other.storage_);
    ops_ = other.ops_;
    invoke_ = other.invoke_;
    other.ops_ = nullptr;
    other.invoke_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char storage_[Capacity];
  Invoker invoke_ = nullptr;  // held here, not in the table: a call is one indirect jump
  const Ops* ops_ = nullptr;
};

}  // namespace engine
