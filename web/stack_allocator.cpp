// The page's core allocates from a stack, not from a general allocator. Blocks are taken one
// above the other; a freed block is given back as soon as every block above it is free too. The
// page asks one question at a time and frees every block of it (its texts and the answer) before
// it asks the next, so each question's memory is there again for the next, above the few blocks
// the core keeps from its start. It never takes memory past TAVRIN_CORE_MEMORY_BYTES, whatever
// the memory would let it grow to: the core as JavaScript grows without the WebAssembly module's
// limit, and must refuse what the module refuses. A general allocator's free lists and bins would add some 800
// bytes to every visit's download; a question's blocks fit the core's memory many times over (the
// entry and the settings are read only up to calc::LongestText).
#include <cstddef>
#include <cstdint>

// Where the linker ends the stack and the data: the blocks are everything above it.
extern "C" unsigned char __heap_base;

namespace {

constexpr std::uintptr_t WasmPageBytes = 65536;
constexpr std::uintptr_t BlockAlignment = alignof(std::max_align_t);
constexpr std::uintptr_t GrowFailed = SIZE_MAX;  // what memory.grow answers when it cannot
constexpr std::uintptr_t MemoryBytes = TAVRIN_CORE_MEMORY_BYTES;

// What sits before each block: the block below it, and whether it was freed.
struct alignas(BlockAlignment) Header {
    Header* below = nullptr;
    bool freed = false;
};

// The allocator's state, as every allocator has one: the first byte above every block, and the
// topmost block.
struct Blocks {
    std::uintptr_t next = 0;
    Header* top = nullptr;
};
Blocks blocks;

}  // namespace

extern "C" void* malloc(std::size_t size) {
    if (blocks.top == nullptr) {
        blocks.next = reinterpret_cast<std::uintptr_t>(&__heap_base);
    }
    const std::uintptr_t start = (blocks.next + BlockAlignment - 1) & ~(BlockAlignment - 1);
    // The size is checked first, so that the end cannot wrap.
    if (size > MemoryBytes) {
        return nullptr;
    }
    const std::uintptr_t end = start + sizeof(Header) + size;
    if (end > MemoryBytes) {
        return nullptr;
    }
    const std::uintptr_t memoryEnd = __builtin_wasm_memory_size(0) * WasmPageBytes;
    if (end > memoryEnd && __builtin_wasm_memory_grow(0, (end - memoryEnd + WasmPageBytes - 1) /
                                                             WasmPageBytes) == GrowFailed) {
        return nullptr;
    }
    auto* header = reinterpret_cast<Header*>(start);
    *header = Header{.below = blocks.top, .freed = false};
    blocks = Blocks{.next = end, .top = header};
    return header + 1;
}

extern "C" void free(void* block) {
    if (block == nullptr) {
        return;
    }
    (static_cast<Header*>(block) - 1)->freed = true;
    while (blocks.top != nullptr && blocks.top->freed) {
        blocks.next = reinterpret_cast<std::uintptr_t>(blocks.top);
        blocks.top = blocks.top->below;
    }
}
