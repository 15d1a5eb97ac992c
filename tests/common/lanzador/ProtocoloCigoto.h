#pragma once
// What the test launcher (zq_lanzador) and a loaded test program that forks one child a test
// say to each other, and where they meet. No Qt: the launcher is a bare C++ program.
#include <sys/stat.h>
#include <sys/types.h>
#include <errno.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace cigoto {

// The switch a test program is started with to serve: `<program> --zq-cigoto <socket> <fd>`,
// the descriptor being the pipe it writes one byte to once it listens.
inline constexpr char kInterruptor[] = "--zq-cigoto";

// A request: this header with the launcher's descriptors 0, 1 and 2 (SCM_RIGHTS), then `largo`
// bytes of texts each ended by a zero byte: the working folder, the umask in decimal, the
// number of arguments, the arguments, and the whole environment to the end.
struct Cabecera {
    uint32_t marca;
    uint32_t largo;
};
inline constexpr uint32_t kMarca = 0x7a71c160;
// A request larger than this is refused (an environment of a megabyte is no test's).
inline constexpr uint32_t kLargoMaximo = 16u << 20;

// What the server answers: the child's pid once forked, then its wait status when it ends.
struct Aviso {
    int32_t tipo;
    int32_t valor;
};
inline constexpr int32_t kHijoNacido = 'P';
inline constexpr int32_t kHijoTermino = 'E';

// Reads exactly n bytes; false at the end of the stream or on an error before they all came.
inline bool LeeTodo(int fd, char* p, size_t n) {
    while (n > 0) {
        const ssize_t r = read(fd, p, n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

// The socket of a program file as it is now: its path, its identity (a rebuilt file is another
// one: a new inode, size or time) and the folder the tests run in, for gtest keeps the folder
// its program started in. Empty when the name would not fit a socket's address.
inline std::string NombreSocket(const std::string& carpeta, const std::string& ruta, const struct stat& st,
                                const std::string& cwd) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mezcla = [&h](const void* datos, size_t n) {
        const auto* p = static_cast<const unsigned char*>(datos);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mezcla(ruta.c_str(), ruta.size() + 1);
    const uint64_t identidad[] = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                                  static_cast<uint64_t>(st.st_size), static_cast<uint64_t>(st.st_mtim.tv_sec),
                                  static_cast<uint64_t>(st.st_mtim.tv_nsec)};
    mezcla(identidad, sizeof identidad);
    mezcla(cwd.c_str(), cwd.size() + 1);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    std::string nombre = carpeta + "/cigoto-" + hex;
    // sockaddr_un holds 108 bytes with the closing zero.
    if (nombre.size() >= 100) return {};
    return nombre;
}

}  // namespace cigoto
