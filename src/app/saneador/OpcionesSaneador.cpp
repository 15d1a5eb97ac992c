// Built into every program of a sanitized build (ZELQUOR_SANITIZE): the runtime's defaults,
// which ASAN_OPTIONS may still add to or override.
//
// The runtime's hook on __tls_get_addr (GCC 12's libasan, clang 14) takes a library's dynamic
// thread-local block that starts 16 bytes past a page for a glibc 2.19 block with a header,
// reads the allocator's own chunk header as its start and size, and the leak check at exit then
// scans a wild range and dies ("Tracer caught signal 11"). Where a block lands depends on the
// heap, so any run may meet it: the JPEG plugin's libjpeg keeps such a block on the main thread,
// which cannot end before the check. Since glibc 2.25 the hook records no size for these blocks
// anyway, so nothing the check scans is lost without it; leak detection stays on.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
