#pragma once
// Intrusive reference counting. Objects start with a count of zero; the first
// Ref<T> that takes them makes it one. The last Ref<T> to let go deletes the
// object, so ownership is always held by handles (or by the node tree, which
// keeps Refs to its children).
#include <cstddef>
#include <utility>

namespace engine {

class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    void retain() const noexcept { ++refs_; }
    void release() const noexcept {
        if (--refs_ == 0) delete this;
    }
    int referenceCount() const noexcept { return refs_; }

private:
    mutable int refs_ = 0;
};

template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* p) noexcept : p_(p) { if (p_) p_->retain(); }
    Ref(const Ref& o) noexcept : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) noexcept : Ref(static_cast<T*>(o.get())) {}
    template <class U>
    Ref(Ref<U>&& o) noexcept : p_(o.detach()) {}
    ~Ref() { if (p_) p_->release(); }

    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    // Borrowing from a live handle is fine; from a temporary it would dangle
    // at the end of the statement (`Node* n = Node::create();`), so that is
    // refused at compile time.
    operator T*() const& noexcept { return p_; }
    operator T*() const&& = delete;
    void reset() noexcept { Ref().swap(*this); }
    void swap(Ref& o) noexcept { std::swap(p_, o.p_); }
    // Gives up ownership without releasing; only for moving between handles.
    T* detach() noexcept { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};

// Allocates a T and hands back the owning handle.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// Two-phase construction: allocate, run init(args...), and hand back the
// handle only when init succeeded.
template <class T, class... Args>
Ref<T> createWithInit(Args&&... args) {
    Ref<T> obj(new T());
    if (!obj->init(std::forward<Args>(args)...)) return nullptr;
    return obj;
}

template <class T, class U>
Ref<T> dynamicRefCast(const Ref<U>& r) noexcept {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

} // namespace engine
