#include "engine/scene/Pool.h"

#include <array>
#include <memory>
#include <vector>

namespace engine::detail {

namespace {

constexpr std::size_t kStep = 16;  // block sizes are rounded up to this
constexpr std::size_t kClasses = kPoolLargest / kStep;
constexpr std::size_t kSlab = 64 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // the address checker sees each block on its own
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::array<FreeBlock*, kClasses> free{};
    // Slabs start on a cache line, so blocks of a multiple of 64 bytes never straddle one more.
    struct Slab {
        void operator()(std::byte* p) const { ::operator delete[](p, std::align_val_t(64)); }
    };
    std::vector<std::unique_ptr<std::byte[], Slab>> slabs;
    std::byte* cursor = nullptr;  // the newest slab's unused part
    std::size_t left = 0;

    void* Carve(std::size_t size) {
        if (left < size) {
            slabs.emplace_back(new (std::align_val_t(64)) std::byte[kSlab]);
            cursor = slabs.back().get();
            left = kSlab;
        }
        void* p = cursor;
        cursor += size;
        left -= size;
        return p;
    }
};

// Kept for the whole run: what is freed goes back to its list, for the next block of its size.
Pools& ThePools() {
    static Pools* pools = new Pools;
    return *pools;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }

}  // namespace

bool PoolIsOn() { return kPooled; }

void* PoolAllocate(std::size_t bytes) {
    if (!kPooled || bytes == 0 || bytes > kPoolLargest) return ::operator new(bytes);
    Pools& pools = ThePools();
    const std::size_t k = ClassOf(bytes);
    if (FreeBlock* b = pools.free[k]) {
        pools.free[k] = b->next;
        return b;
    }
    return pools.Carve((k + 1) * kStep);
}

void PoolFree(void* p, std::size_t bytes) {
    if (!p) return;
    if (!kPooled || bytes == 0 || bytes > kPoolLargest) {
        ::operator delete(p);
        return;
    }
    Pools& pools = ThePools();
    const std::size_t k = ClassOf(bytes);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = pools.free[k];
    pools.free[k] = b;
}

}  // namespace engine::detail
