#pragma once
// The blocks that objects and components live in. Screens build and drop hundreds of rows
// at a time; from one pool per block size they are laid out side by side and reused in
// place, so a frame's walks over them stay in few cache lines however often lists were
// rebuilt. The engine runs on one thread; so does its pool.
#include <cstddef>
#include <memory>
#include <new>

namespace engine::detail {

// A block of `bytes` (at most kPoolLargest; larger ones come from operator new). The
// allocator below serves single objects and short lists (an object's children and components).
void* PoolAllocate(std::size_t bytes);
void PoolFree(void* p, std::size_t bytes);
inline constexpr std::size_t kPoolLargest = 1024;
// False in builds with the address checker, where every block comes from operator new.
bool PoolIsOn();

template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (Pooled(n)) return static_cast<T*>(PoolAllocate(n * sizeof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) {
        if (Pooled(n))
            PoolFree(p, n * sizeof(T));
        else
            std::allocator<T>().deallocate(p, n);
    }
    static bool Pooled(std::size_t n) {
        return n > 0 && n <= kPoolLargest / sizeof(T) && alignof(T) <= alignof(std::max_align_t);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine::detail
