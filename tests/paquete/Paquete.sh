#!/usr/bin/env bash
# The Debian package of the desk: made with cpack from the build, its contents and dependencies
# listed, unpacked into a root of its own and the desk started from there, offscreen, on a new
# demo database. Everything it writes goes to a temporary folder of its own.
#   Paquete.sh BUILD
set -euo pipefail
BUILD=$1
TMP=$(mktemp -d)
PID=
fin() {
  local rc=$?
  if [ -n "$PID" ]; then
    kill "$PID" 2>/dev/null || true
    wait "$PID" 2>/dev/null || true
  fi
  rm -rf "$TMP"
  exit "$rc"
}
trap fin EXIT

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$TMP/salida" >"$TMP/cpack.log" 2>&1 || { cat "$TMP/cpack.log"; exit 1; }
DEB=$(ls "$TMP"/salida/zelquor_*.deb)
echo "paquete: $(basename "$DEB")"

contenido=$(dpkg-deb -c "$DEB")
for f in ./usr/lib/zelquor/ZelquorMain ./usr/lib/zelquor/ZelquorConsultaArticulos ./usr/bin/ZelquorMain \
         ./usr/lib/zelquor/reportes/NP.RPT ./usr/lib/zelquor/db/schema/ ./usr/lib/zelquor/db/demo/ \
         ./usr/share/applications/zelquor.desktop ./usr/share/icons/hicolor/256x256/apps/zelquor.png; do
  grep -q " $f" <<<"$contenido" || { echo "falta en el paquete: $f"; exit 1; }
done

depende=$(dpkg-deb -f "$DEB" Depends)
echo "depende de: $depende"
for p in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite; do
  grep -Eq "(^|, )$p( |,|$)" <<<"$depende" || { echo "no depende de $p"; exit 1; }
done
# Only Debian's packages: every name is one dpkg knows.
for p in $(tr ',|' '\n\n' <<<"$depende" | sed 's/(.*//; s/ //g' | grep -v '^$'); do
  apt-cache show "$p" >/dev/null 2>&1 || dpkg-query -W "$p" >/dev/null 2>&1 || { echo "no es un paquete de Debian: $p"; exit 1; }
done

dpkg-deb -x "$DEB" "$TMP/raiz"
grep -q '^Exec=ZelquorMain$' "$TMP/raiz/usr/share/applications/zelquor.desktop"
grep -q '^Icon=zelquor$' "$TMP/raiz/usr/share/applications/zelquor.desktop"

# The launcher on the PATH of the unpacked root starts the demo company as its demo user.
mkdir -p "$TMP/datos" "$TMP/hogar"
(
  cd "$TMP"
  exec env -i PATH="$TMP/raiz/usr/bin:/usr/bin:/bin" HOME="$TMP/hogar" ZELQUOR_DATOS="$TMP/datos" \
    XDG_RUNTIME_DIR="$TMP/hogar" QT_QPA_PLATFORM=offscreen ZELQUOR_CLAVE=demo \
    ZelquorMain "@Server=local;@DbName=ZELQUOR_DEMO;@Usuario=DEMO;@Caja=1;"
) >"$TMP/desk.log" 2>&1 &
PID=$!
base="$TMP/datos/ZELQUOR_DEMO.sqlite"
for _ in $(seq 1 240); do
  if ! kill -0 "$PID" 2>/dev/null; then echo "el programa terminó"; cat "$TMP/desk.log"; exit 1; fi
  if [ -f "$base" ] && [ "$(sqlite3 "file:$base?mode=ro" "SELECT COUNT(*) FROM CONTROL_ACCESO" 2>/dev/null || echo 0)" -ge 1 ]; then
    echo "el escritorio empezó en $base"
    exit 0
  fi
  sleep 0.5
done
echo "el escritorio no llegó a entrar"; ls -la "$TMP/datos"; cat "$TMP/desk.log"
exit 1
