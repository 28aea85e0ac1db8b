// RegistryList: an intrusive, insertion-ordered list of live components that a facility walks
// every frame without allocating (renderers, particle systems, audio sources, animators).
#pragma once

namespace engine {

template <class T>
class RegistryList;

// Embedded in each listed component; a node knows whether it is linked.
template <class T>
class RegistryNode {
 public:
  T* next() const { return next_; }
  bool linked() const { return linked_; }

 private:
  friend class RegistryList<T>;
  T* prev_ = nullptr;
  T* next_ = nullptr;
  bool linked_ = false;
};

// T derives from RegistryNode<T>. Appends at the tail so enumeration follows enable order.
template <class T>
class RegistryList {
 public:
  void Link(T& item) {
    RegistryNode<T>& n = item;
    if (n.linked_) return;
    n.prev_ = tail_;
    n.next_ = nullptr;
    if (tail_)
      static_cast<RegistryNode<T>&>(*tail_).next_ = &item;
    else
      head_ = &item;
    tail_ = &item;
    n.linked_ = true;
    ++count_;
  }
  void Unlink(T& item) {
    RegistryNode<T>& n = item;
    if (!n.linked_) return;
    if (n.prev_)
      static_cast<RegistryNode<T>&>(*n.prev_).next_ = n.next_;
    else
      head_ = n.next_;
    if (n.next_)
      static_cast<RegistryNode<T>&>(*n.next_).prev_ = n.prev_;
    else
      tail_ = n.prev_;
    n.prev_ = n.next_ = nullptr;
    n.linked_ = false;
    --count_;
  }
  T* first() const { return head_; }
  int size() const { return count_; }

  // Calls fn(T&) for every item; an item may unlink itself from inside fn.
  template <class F>
  void ForEach(F&& fn) const {
    for (T* it = head_; it;) {
      T* next = static_cast<RegistryNode<T>&>(*it).next_;
      fn(*it);
      it = next;
    }
  }

 private:
  T* head_ = nullptr;
  T* tail_ = nullptr;
  int count_ = 0;
};

}  // namespace engine
