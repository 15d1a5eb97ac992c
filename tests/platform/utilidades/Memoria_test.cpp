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
    constexpr size_t kBloque = 8u << 20;
    const size_t libreAntes = mallinfo2().fordblks, mapeadoAntes = mallinfo2().hblkhd;
    char* p = static_cast<char*>(std::malloc(kBloque));
    ASSERT_NE(p, nullptr);
    std::memset(p, 1, kBloque);
    // Taken from the heap, not mapped on its own.
    EXPECT_EQ(mallinfo2().hblkhd, mapeadoAntes);
    std::free(p);
    EXPECT_GE(mallinfo2().fordblks, libreAntes + kBloque);
    char* q = static_cast<char*>(std::malloc(kBloque));
    ASSERT_NE(q, nullptr);
    EXPECT_LT(mallinfo2().fordblks, libreAntes + kBloque);
    std::free(q);
}
