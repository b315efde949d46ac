#pragma once
// The blocks that objects and components live in. Screens build and drop hundreds of rows
// at a time; from one pool per block size they are laid out side by side and reused in
// place, so a frame's walks over them stay in few cache lines however often lists were
// rebuilt. The engine runs on one thread; so does its pool.
#include <cstddef>
#include <new>

namespace engine::detail {

// A block of `bytes` (at most kPoolLargest; larger ones come from operator new).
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
        if (n == 1 && sizeof(T) <= kPoolLargest && alignof(T) <= alignof(std::max_align_t))
            return static_cast<T*>(PoolAllocate(sizeof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        if (n == 1 && sizeof(T) <= kPoolLargest && alignof(T) <= alignof(std::max_align_t))
            PoolFree(p, sizeof(T));
        else
            ::operator delete(p);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine::detail
