// The page's core copies, clears, measures and searches bytes one at a time. It handles only
// short texts (an answer is a few kilobytes), where the C library's word-at-a-time loops gain
// nothing a visitor could notice, and their code would be some 300 bytes of every visit's
// download. Built with -fno-builtin, so the compiler does not turn these loops back into calls
// to themselves.
#include <cstddef>

extern "C" void* memcpy(void* destination, const void* source, std::size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = from[i];
    }
    return destination;
}

extern "C" void* memmove(void* destination, const void* source, std::size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    if (to < from) {
        return memcpy(destination, source, count);
    }
    // Overlapping with the destination above: from the last byte down.
    for (std::size_t i = count; i > 0; --i) {
        to[i - 1] = from[i - 1];
    }
    return destination;
}

extern "C" void* memset(void* destination, int value, std::size_t count) {
    auto* to = static_cast<unsigned char*>(destination);
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = static_cast<unsigned char>(value);
    }
    return destination;
}

extern "C" std::size_t strlen(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    return length;
}

extern "C" void* memchr(const void* bytes, int value, std::size_t count) {
    const auto* from = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        if (from[i] == static_cast<unsigned char>(value)) {
            return const_cast<unsigned char*>(from + i);
        }
    }
    return nullptr;
}
