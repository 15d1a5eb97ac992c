#!/usr/bin/env bash
# Builds and runs the sales desk, or its tests.
#   ./zelquor.sh run   [desk arguments]   install what is missing, build, start the desk
#   ./zelquor.sh test  [--sanitize] [ctest arguments]
#                                         install what is missing, build, run every test
#                                         (--sanitize: with ASan and UBSan, in build-san/)
#   ./zelquor.sh paquete                 build the programs and make the Debian package in the build
#                                         folder (cpack -G DEB): install it with apt install ./zelquor_*.deb
#   ./zelquor.sh crea-pg HOST[:PORT] BASE [--demo] [--usuario U] [--rol R] [--claves ARCHIVO|-]
#                        [--existente] [--supervisores A,B]
#   ./zelquor.sh crea-pg HOST[:PORT] BASE --usuario-escritorio NOMBRE [--grupo G] | --quita-usuario NOMBRE
#                                         create a database of the desk on a PostgreSQL server, its
#                                         owner, its groups and a login role per user; add, update or
#                                         remove one user's role (passwords from a file or stdin)
set -euo pipefail

# The desk's password travels on a pipe, never in an environment: what a process starts with
# stays readable in /proc/PID/environ (`ps e`) to its user and root as long as it runs, and
# every program started inherits the environment.
# entrega_clave CLAVE: the password on a pipe that the next program inherits as descriptor 3,
# its number in ZELQUOR_CLAVE_FD, the channel the desk reads; the pipe holds it whole and is
# closed for writing before this returns, so the reader never waits.
entrega_clave() {
  exec 3< <(printf '%s' "$1")
  wait $!
  export ZELQUOR_CLAVE_FD=3
}
# toma_clave: the password from the pipe that ZELQUOR_CLAVE_FD names, into CLAVE; the pipe is
# closed and the variable removed, so no program started afterwards inherits either. False when
# there is no such pipe.
toma_clave() {
  local fd=${ZELQUOR_CLAVE_FD:-}
  unset ZELQUOR_CLAVE_FD
  [[ "$fd" =~ ^[0-9]+$ ]] && [ "$fd" -gt 2 ] && [ -p "/dev/fd/$fd" ] || return 1
  CLAVE=
  IFS= read -r -d '' CLAVE <&"$fd" || true
  exec {fd}<&-
}
# A password given in ZELQUOR_CLAVE leaves the environment before anything runs: the script
# starts again without it, holding it on the pipe. Whatever pipe it then holds is read back into
# a variable of its own at once, so none of the programs of the build inherits it.
if [ "${1:-}" = run ]; then
  if [ -n "${ZELQUOR_CLAVE+x}" ]; then
    entrega_clave "$ZELQUOR_CLAVE"
    unset ZELQUOR_CLAVE
    exec bash "$0" "$@"
  fi
  unset CLAVE
  toma_clave || true
fi

cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD="${ZELQUOR_BUILD:-$ROOT/build}"

PAQUETES=(
  cmake g++ make pkg-config
  libxlsxwriter-dev
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc
  libsqlite3-dev sqlite3 libpq-dev libgtest-dev libgmock-dev libbenchmark-dev
  libqrencode-dev
  qt6-serialport-dev
  postgresql
  xvfb xauth
  ccache lld
  libssl-dev
  libzip-dev
  libcurl4-openssl-dev
  libhunspell-dev hunspell-es
)
# Only the tests need these: zbarimg reads the QR pictures back; pdftotext and pdftoppm read
# the printed reports back; unzip opens the exported workbooks; GMime parses the sent mails;
# dpkg-shlibdeps (dpkg-dev) gives the Debian package its dependencies;
# lintian checks the Debian package as Debian's archive would.
PAQUETES_PRUEBAS=(
  zbar-tools poppler-utils unzip libgmime-3.0-dev dpkg-dev lintian
)

# instala_paquetes [further packages]
instala_paquetes() {
  local faltan=()
  for p in "${PAQUETES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
  done
  [ ${#faltan[@]} -eq 0 ] && return 0
  echo "Instalando: ${faltan[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${faltan[@]}" >/dev/null
}

# ccache keeps compiles across builds and checkouts: paths are taken relative to the checkout,
# so a second clone or a clean build reuses what the first compiled.
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=true
# The precompiled headers are made in the build: without these the cache would not keep the
# compiles that use them.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Each compile names a precompiled header of about 200 MB, which the cache would hash again for
# every source: kept by its file's identity, it is hashed once (a miss then costs what a compile
# costs, where it cost about half a second more a source).
export CCACHE_INODECACHE=true
LANZADOR=()
command -v ccache >/dev/null && LANZADOR=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# compila [cmake arguments] [-- build targets]
compila() {
  local config=() objetivos=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do config+=("$1"); shift; done
  [ "${1:-}" = "--" ] && shift && objetivos=(--target "$@")
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LANZADOR[@]}" "${config[@]}" >/dev/null
  # ZELQUOR_JOBS: fewer compiles at once, for several builds side by side on one machine.
  cmake --build "$BUILD" -j"${ZELQUOR_JOBS:-$(nproc)}" "${objetivos[@]}"
}

# A throw-away PostgreSQL cluster on a loopback port, run as an unprivileged user,
# so the data-access tests can run against a real server too.
PG_DIR=""
arranca_postgres() {
  local bindir
  bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
  [ -n "$bindir" ] || { echo "PostgreSQL no está instalado; pruebas sólo sobre SQLite"; return 0; }
  # In memory where the machine has room for it: every server test copies a database of about
  # 1,200 files into the cluster and drops it, and making and removing those files costs the
  # processors about a third less in /dev/shm than on the disk. ZELQUOR_PG_EN_DISCO=1 keeps it
  # on the disk.
  local raiz=/tmp libre
  libre=$(df -Pk /dev/shm 2>/dev/null | awk 'NR == 2 {print $4}')
  if [ "${ZELQUOR_PG_EN_DISCO:-0}" != 1 ] && [ -w /dev/shm ] && [ "${libre:-0}" -ge $((4 * 1024 * 1024)) ]; then
    raiz=/dev/shm
  fi
  PG_DIR=$(mktemp -d "$raiz/zelquor-pg.XXXXXX")
  local usuario=postgres
  chmod 755 "$PG_DIR"
  local ejecuta=()
  if [ "$(id -u)" -eq 0 ]; then
    chown "$usuario" "$PG_DIR"
    ejecuta=(runuser -u "$usuario" --)
  fi
  "${ejecuta[@]}" "$bindir/initdb" -D "$PG_DIR/data" -U zelquor --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
  # As on a shop's server, a desk user's own role enters with its password only (SCRAM): the
  # clerk's login refuses a wrong one. The administrator and the tests' owner role "DEMO" enter
  # without one, as the fixtures do.
  cat > "$PG_DIR/data/pg_hba.conf" <<'HBA'
local  all  all                    trust
host   all  zelquor  127.0.0.1/32  trust
host   all  "DEMO"   127.0.0.1/32  trust
host   all  all      127.0.0.1/32  scram-sha-256
HBA
  export ZELQUOR_PG_BIN="$bindir"
  # Another run (or anything else) may hold the port: the server itself tells, so the next
  # loopback ports are tried until one starts.
  local port=${ZELQUOR_PG_PORT:-55432} intento
  # A throwaway cluster the run removes: nothing in it must outlive a crash of the machine, so
  # it does not wait on the disk (every test copies a database into it), and no one vacuums
  # databases that live a few seconds (its workers visited each one, the templates too).
  local rapido="-c fsync=off -c synchronous_commit=off -c full_page_writes=off -c autovacuum=off"
  # Every test holds a few sessions (a clerk's one more, for its slot: tests/README.md) and the
  # multi-desk ones start eight desks of their own, each with its own: the parallel runs of a
  # loaded machine must all get in, as a shop's server sized for its desks lets them in.
  local conexiones="-c max_connections=1000"
  for intento in $(seq 1 20); do
    if "${ejecuta[@]}" "$bindir/pg_ctl" -D "$PG_DIR/data" -o "-p $port -k $PG_DIR -c listen_addresses=127.0.0.1 $rapido $conexiones" \
         -l "$PG_DIR/log" -w start >/dev/null; then
      break
    fi
    if [ "$intento" -eq 20 ] || ! grep -q "could not bind\|could not create listen socket\|Address already in use" "$PG_DIR/log"; then
      cat "$PG_DIR/log" >&2
      echo "No arrancó PostgreSQL en 127.0.0.1 (último puerto probado: $port)" >&2
      return 1
    fi
    : > "$PG_DIR/log"
    port=$((port + 1))
  done
  echo "PostgreSQL de prueba en 127.0.0.1:$port"
  export ZELQUOR_PG="host=127.0.0.1;port=$port;user=zelquor"
  export ZELQUOR_PG_DATA="$PG_DIR/data" ZELQUOR_PG_SOCKET="$PG_DIR"
  export ZELQUOR_PG_RUNAS="${ejecuta[*]:-}"
}
detiene_postgres() {
  [ -n "$PG_DIR" ] || return 0
  local ejecuta=()
  [ "$(id -u)" -eq 0 ] && ejecuta=(runuser -u postgres --)
  [ -n "${ZELQUOR_PG_BIN:-}" ] && "${ejecuta[@]}" "$ZELQUOR_PG_BIN/pg_ctl" -D "$PG_DIR/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$PG_DIR"
}

accion=${1:-run}
shift || true
case "$accion" in
  run)
    instala_paquetes
    # Only the program (and the sqlite3 shell's extension the README names): not the tests.
    compila -- ZelquorMain zelquor_sqlite
    # Without arguments the desk opens the demo company as its demo user.
    if [ $# -eq 0 ]; then
      set -- "@Server=local;@DbName=ZELQUOR_DEMO;@Usuario=DEMO;@Caja=1;"
      CLAVE=demo
    fi
    # The password on its pipe, out of the process list and of every environment: the desk's,
    # and xvfb-run's and Xvfb's.
    if [ -n "${CLAVE+x}" ]; then
      entrega_clave "$CLAVE"
      unset CLAVE
    fi
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      exec xvfb-run -a "$BUILD/ZelquorMain" "$@"
    fi
    exec "$BUILD/ZelquorMain" "$@"
    ;;
  test)
    instala_paquetes "${PAQUETES_PRUEBAS[@]}"
    SANEA=()
    # --sanitize: every program and test with AddressSanitizer and UndefinedBehaviorSanitizer.
    if [ "${1:-}" = "--sanitize" ]; then
      shift
      BUILD="${ZELQUOR_BUILD:-$ROOT/build-san}"
      SANEA=(-DZELQUOR_SANITIZE=ON)
      export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
      export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    fi
    compila "${SANEA[@]}"
    # The tests' embedded template databases, built once for the whole run (tests/README.md).
    ZELQUOR_PLANTILLAS_PRUEBA=$(mktemp -d /tmp/zelquor-plantillas.XXXXXX)
    export ZELQUOR_PLANTILLAS_PRUEBA
    trap 'detiene_postgres; rm -rf "$ZELQUOR_PLANTILLAS_PRUEBA"' EXIT
    if [ "${ZELQUOR_SIN_POSTGRES:-}" = "" ]; then arranca_postgres; fi
    cd "$BUILD"
    # Most tests spend their time waiting on the disk, the server or a child process: on a small
    # machine more of them at once than there are cores keeps it busy.
    PARALELO=$(nproc)
    if [ "$PARALELO" -lt 6 ]; then PARALELO=6; fi
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$PARALELO" "$@"
    ;;
  paquete)
    instala_paquetes dpkg-dev
    compila -- ZelquorMain ZelquorConsultaArticulos
    cd "$BUILD"
    cpack -G DEB
    ;;
  crea-pg)
    instala_paquetes
    compila -- ZelquorMain
    QT_QPA_PLATFORM=offscreen exec "$BUILD/ZelquorMain" --crea-base-pg "$@"
    ;;
  *)
    echo "uso: $0 run|test|paquete|crea-pg" >&2
    exit 2
    ;;
esac
