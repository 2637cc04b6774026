// A handle to a heap array with a reference-counted holder: the records that
// carry the key mask, the brightness tables and the kernels' weights copy it
// by value, and the memory goes with the last handle, also while an exception
// unwinds a render. Counts are plain integers: handles are made, copied and
// released only on the render thread, never inside a host worker callback.
#pragma once

#include <cstddef>
#include <new>

namespace blur {

class SharedCountBase {
  public:
    virtual ~SharedCountBase() = default;
    // Frees what the holder owns, then the holder itself.
    virtual void dispose() noexcept = 0;

    int refCount = 1;
};

template <class T>
struct array_deleter {
    void operator()(T* array) const noexcept { ::operator delete(array); }
};

template <class T, class D = array_deleter<T>>
class SharedCountImpl_PD final : public SharedCountBase {
  public:
    explicit SharedCountImpl_PD(T* array) noexcept : array(array) {}
    void dispose() noexcept override {
        if (array) deleter(array);
        delete this;
    }

    T* array;
    D deleter;
};

template <class T>
class SharedArray {
  public:
    // An empty handle owns a holder too.
    SharedArray() : holder(new SharedCountImpl_PD<T>(nullptr)) {}

    // n elements, not initialised; n = 0 gives an empty handle. The array is
    // freed again when its holder cannot be allocated.
    explicit SharedArray(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        T* array = n ? static_cast<T*>(::operator new(n * sizeof(T))) : nullptr;
        try {
            holder = new SharedCountImpl_PD<T>(array);
        } catch (...) {
            ::operator delete(array);
            throw;
        }
        elements = array;
    }

    SharedArray(const SharedArray& other) noexcept : elements(other.elements), holder(other.holder) {
        if (holder) ++holder->refCount;
    }

    // The other's reference is taken first and its members read before this
    // handle's are released: assigning a handle to itself keeps it whole.
    SharedArray& operator=(const SharedArray& other) noexcept {
        T* const otherElements = other.elements;
        SharedCountBase* const otherHolder = other.holder;
        if (otherHolder) ++otherHolder->refCount;
        release();
        elements = otherElements;
        holder = otherHolder;
        return *this;
    }

    // A moved-from handle names nothing, as a released one.
    SharedArray(SharedArray&& other) noexcept : elements(other.elements), holder(other.holder) {
        other.elements = nullptr;
        other.holder = nullptr;
    }

    SharedArray& operator=(SharedArray&& other) noexcept {
        if (this != &other) {
            release();
            elements = other.elements;
            holder = other.holder;
            other.elements = nullptr;
            other.holder = nullptr;
        }
        return *this;
    }

    ~SharedArray() { release(); }

    // Drops this handle's reference; the handle then names nothing, so a
    // later release or its destructor frees nothing twice.
    void release() noexcept {
        if (holder && --holder->refCount == 0) holder->dispose();
        holder = nullptr;
        elements = nullptr;
    }

    T* get() const noexcept { return elements; }
    T& operator[](std::size_t i) const noexcept { return elements[i]; }
    explicit operator bool() const noexcept { return elements != nullptr; }

    T* elements = nullptr;
    SharedCountBase* holder = nullptr;  // null only after release or a move
};

template <class T>
void releaseSharedArray(SharedArray<T>& handle) noexcept {
    handle.release();
}

}  // namespace blur
