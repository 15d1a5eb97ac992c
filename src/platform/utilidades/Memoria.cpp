#include "platform/utilidades/Memoria.h"

#include <malloc.h>

void AjustaMemoriaDelProceso() {
    // Fixed values also stop the allocator's own thresholds from moving with each free.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}
