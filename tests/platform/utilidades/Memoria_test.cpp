#include <gtest/gtest.h>

#include <malloc.h>
#include <cstdlib>
#include <cstring>

#include "platform/utilidades/Memoria.h"

// A block of several megabytes freed stays with the process, free in its heap, where the next
// one is taken from: without the setting it is mapped apart and handed back on its free.
TEST(MemoriaDelProceso, UnBloqueGrandeLiberadoQuedaParaElSiguiente) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps memory its own way";
#endif
    AjustaMemoriaDelProceso();
    // Measured against the heap as it stands while the block is held, never against what ran
    // before: a heap that earlier tests left megabytes free in serves the block without growing.
    // What lies free at its top is handed back first, so this block's free alone decides what
    // stays there.
    malloc_trim(0);
    constexpr size_t kBloque = 8u << 20;
    const size_t mapeadoAntes = mallinfo2().hblkhd;
    char* p = static_cast<char*>(std::malloc(kBloque));
    ASSERT_NE(p, nullptr);
    std::memset(p, 1, kBloque);
    // Taken from the heap, not mapped on its own.
    EXPECT_EQ(mallinfo2().hblkhd, mapeadoAntes);
    const struct mallinfo2 conBloque = mallinfo2();
    std::free(p);
    // Freed, it stays free in the heap: nothing goes back to the system.
    const struct mallinfo2 liberado = mallinfo2();
    EXPECT_GE(liberado.fordblks, conBloque.fordblks + kBloque);
    EXPECT_EQ(liberado.arena, conBloque.arena);
    char* q = static_cast<char*>(std::malloc(kBloque));
    ASSERT_NE(q, nullptr);
    // The next one is taken from it: the heap neither grows nor maps a block apart.
    const struct mallinfo2 otro = mallinfo2();
    EXPECT_LE(otro.fordblks + kBloque, liberado.fordblks);
    EXPECT_EQ(otro.arena, liberado.arena);
    EXPECT_EQ(otro.hblkhd, mapeadoAntes);
    std::free(q);
}
