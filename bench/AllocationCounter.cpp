/*
 * Replaces the C allocation functions and operator new and delete for the whole program, so that
 * heap requests raise one shared counter that bench::Allocations() reads. Operator new ends in
 * malloc or aligned_alloc and is counted there; in a sanitizer build the C replacements drop out
 * and operator new counts for itself. Every delete ends in free, so each new must take its memory
 * from the C heap. The counter only rises, and callers compare two readings.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define REGATTA_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define REGATTA_SANITIZED 1
#endif

namespace {

// Constant-initialised, so allocations made by static constructors before main are counted too.
std::atomic<std::uint64_t> allocations{0};

void Count() {
    // Relaxed order is enough, as only the total matters. Nothing here may allocate, since malloc
    // calls this and would recurse.
    allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

namespace bench {
std::uint64_t Allocations() {
    return allocations.load(std::memory_order_relaxed);
}
}  // namespace bench

#if !defined(REGATTA_SANITIZED)
// The C heap counts too: the libraries under the game (SDL's renderer among them) allocate with
// malloc, calloc and realloc, not with operator new. glibc's own entry points do the work.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t align, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    Count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    // Counts each call, even one that resizes the block in place.
    Count();
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) {
    Count();
    return __libc_memalign(align, size);
}
void* memalign(std::size_t align, std::size_t size) {
    Count();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
    Count();
    void* p = __libc_memalign(align, size);
    // The error is the return value, and *out stays untouched on failure.
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) {
    __libc_free(p);
}
}
// The malloc above already counts, so counting in operator new as well would double each one.
#define REGATTA_NEW_COUNTS 0
#else
// Under a sanitizer the C heap is its own: only operator new is counted.
#define REGATTA_NEW_COUNTS 1
#endif

namespace {

void* Allocate(std::size_t size) {
    if (REGATTA_NEW_COUNTS) Count();
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;  // counted by malloc itself
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (REGATTA_NEW_COUNTS) Count();
    // For 100 bytes aligned to 64, (100 + 63) / 64 * 64 gives 128.
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a noexcept function would end the program, so failure becomes null.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// glibc's free also takes aligned blocks, so alignment and size can be ignored.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
