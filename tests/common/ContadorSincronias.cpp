/*
 * Wraps SQLite's default file layer in one that passes each call on and adds one to a shared total
 * at every sync. SQLite calls these functions, and each file function finds the real file stored
 * right behind its own and repeats the call there. The constructor makes the layer the default and
 * notes the total, Sincronias() gives the rise since then, and the destructor hands the default
 * back. The total and the pointer to the real layer are shared by the whole process.
 */
#include "ContadorSincronias.h"

#include <sqlite3.h>

#include <cstring>

namespace {

std::atomic<long long> gSincronias{0};
sqlite3_vfs* gReal = nullptr;

// A file of the counting layer: the real layer's file right after it.
struct Archivo {
    // Must stay the first member: SQLite passes a sqlite3_file* and A() casts it straight to
    // Archivo*.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
Archivo* A(sqlite3_file* f) { return reinterpret_cast<Archivo*>(f); }
sqlite3_file* R(sqlite3_file* f) { return A(f)->real(); }

// A real file without methods has nothing to close, so the answer is then SQLITE_OK.
int Cierra(sqlite3_file* f) {
    const int rc = R(f)->pMethods ? R(f)->pMethods->xClose(R(f)) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int Lee(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); }
int Escribe(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xWrite(R(f), b, n, o); }
int Trunca(sqlite3_file* f, sqlite3_int64 n) { return R(f)->pMethods->xTruncate(R(f), n); }
int Sincroniza(sqlite3_file* f, int flags) {
    // Counted before the real sync runs, so one that fails counts too.
    ++gSincronias;
    return R(f)->pMethods->xSync(R(f), flags);
}
int Tamano(sqlite3_file* f, sqlite3_int64* n) { return R(f)->pMethods->xFileSize(R(f), n); }
int Bloquea(sqlite3_file* f, int n) { return R(f)->pMethods->xLock(R(f), n); }
int Desbloquea(sqlite3_file* f, int n) { return R(f)->pMethods->xUnlock(R(f), n); }
int Reservado(sqlite3_file* f, int* r) { return R(f)->pMethods->xCheckReservedLock(R(f), r); }
int Control(sqlite3_file* f, int op, void* a) { return R(f)->pMethods->xFileControl(R(f), op, a); }
int Sector(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
int Caracteristicas(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
int MapaShm(sqlite3_file* f, int i, int n, int e, void volatile** p) { return R(f)->pMethods->xShmMap(R(f), i, n, e, p); }
int BloqueoShm(sqlite3_file* f, int o, int n, int fl) { return R(f)->pMethods->xShmLock(R(f), o, n, fl); }
void BarreraShm(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
int SueltaShm(sqlite3_file* f, int b) { return R(f)->pMethods->xShmUnmap(R(f), b); }
int Trae(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return R(f)->pMethods->xFetch(R(f), o, n, p); }
int Devuelve(sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); }

// Filled by position. Version 3 tells SQLite that the shared-memory calls and the fetch pair at
// the end are present.
const sqlite3_io_methods kMetodos = {3,        Cierra,    Lee,         Escribe,     Trunca,   Sincroniza,    Tamano,
                                     Bloquea,  Desbloquea, Reservado,  Control,     Sector,   Caracteristicas, MapaShm,
                                     BloqueoShm, BarreraShm, SueltaShm, Trae,       Devuelve};

int Abre(sqlite3_vfs*, sqlite3_filename nombre, sqlite3_file* f, int flags, int* salida) {
    // SQLite calls xClose on a file whose pMethods is set, even after a failed open, so it starts
    // out null.
    f->pMethods = nullptr;
    const int rc = gReal->xOpen(gReal, nombre, R(f), flags, salida);
    // The real file's methods are of version 3 on this library; a file without them stays closed.
    if (rc == SQLITE_OK && R(f)->pMethods) f->pMethods = &kMetodos;
    return rc;
}
// These pass gReal in place of the layer received, because the real layer's functions expect their
// own structure.
int Borra(sqlite3_vfs*, const char* n, int s) { return gReal->xDelete(gReal, n, s); }
int Accede(sqlite3_vfs*, const char* n, int fl, int* r) { return gReal->xAccess(gReal, n, fl, r); }
int RutaCompleta(sqlite3_vfs*, const char* n, int t, char* s) { return gReal->xFullPathname(gReal, n, t, s); }
void* AbreBiblioteca(sqlite3_vfs*, const char* n) { return gReal->xDlOpen(gReal, n); }
void ErrorBiblioteca(sqlite3_vfs*, int n, char* s) { gReal->xDlError(gReal, n, s); }
void (*Simbolo(sqlite3_vfs*, void* h, const char* s))(void) { return gReal->xDlSym(gReal, h, s); }
void CierraBiblioteca(sqlite3_vfs*, void* h) { gReal->xDlClose(gReal, h); }
int Azar(sqlite3_vfs*, int n, char* s) { return gReal->xRandomness(gReal, n, s); }
int Duerme(sqlite3_vfs*, int n) { return gReal->xSleep(gReal, n); }
int Hora(sqlite3_vfs*, double* t) { return gReal->xCurrentTime(gReal, t); }
int UltimoError(sqlite3_vfs*, int n, char* s) { return gReal->xGetLastError(gReal, n, s); }
int Hora64(sqlite3_vfs*, sqlite3_int64* t) { return gReal->xCurrentTimeInt64(gReal, t); }

// Registered once; connections opened through it keep it for their life.
sqlite3_vfs* Capa() {
    static sqlite3_vfs capa = [] {
        // Looked up before the counting layer is registered; afterwards the default would be this
        // layer, and its calls would come back to itself without end.
        gReal = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v{};
        v.iVersion = 2;
        // SQLite reserves this many bytes for each open file: with 8 for Archivo and 120 for the
        // real file, 128, and real() points at byte 8.
        v.szOsFile = int(sizeof(Archivo)) + gReal->szOsFile;
        v.mxPathname = gReal->mxPathname;
        v.zName = "zelquor-contador";
        v.xOpen = Abre;
        v.xDelete = Borra;
        v.xAccess = Accede;
        v.xFullPathname = RutaCompleta;
        v.xDlOpen = AbreBiblioteca;
        v.xDlError = ErrorBiblioteca;
        v.xDlSym = Simbolo;
        v.xDlClose = CierraBiblioteca;
        v.xRandomness = Azar;
        v.xSleep = Duerme;
        v.xCurrentTime = Hora;
        v.xGetLastError = UltimoError;
        v.xCurrentTimeInt64 = Hora64;
        return v;
    }();
    return &capa;
}

}  // namespace

ContadorSincronias::ContadorSincronias() {
    sqlite3_vfs* capa = Capa();
    sqlite3_vfs_register(capa, 1);
    // With the total at 12 here and at 15 later, Sincronias() gives 3. Counters alive at once see
    // the same syncs.
    inicio_ = gSincronias.load();
}

ContadorSincronias::~ContadorSincronias() {
    // The real layer is the default again; the counting one stays for the connections it opened.
    sqlite3_vfs_register(gReal, 1);
}

long long ContadorSincronias::Sincronias() const { return gSincronias.load() - inicio_; }
