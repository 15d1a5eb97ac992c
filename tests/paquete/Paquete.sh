#!/usr/bin/env bash
# The Debian package of the desk: made with cpack from the build, its contents and dependencies
# listed, unpacked into a root of its own and the desk started there by its menu entry's command,
# offscreen, on a new home folder: it opens the demo and writes nothing beside the program.
# Everything it writes goes to a temporary folder of its own.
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
  chmod -R u+w "$TMP" 2>/dev/null || true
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
ENTRADA="$TMP/raiz/usr/share/applications/zelquor.desktop"
grep -q '^Icon=zelquor$' "$ENTRADA"
# The menu entry's command, without the desktop's field codes.
COMANDO=$(sed -n 's/^Exec=//p' "$ENTRADA" | sed 's/ %[a-zA-Z]//g')
[ -n "$COMANDO" ] || { echo "la entrada del escritorio no tiene Exec"; exit 1; }

# Started from the menu entry as a user who cannot write the program's folder (as the package
# installs it), on a home of its own with nothing set up: it opens the demo company as its demo
# user, and everything it writes goes to the user's data folder.
HOGAR="$TMP/hogar"
mkdir -p "$HOGAR/run"
chmod 700 "$HOGAR/run"
PROGRAMA="$TMP/raiz/usr/lib/zelquor"
COMO=()
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$TMP"
  chown nobody "$HOGAR" "$HOGAR/run"
  COMO=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  chmod -R a-w "$PROGRAMA"
fi
find "$TMP/raiz" -printf '%p %s %T@\n' | sort >"$TMP/antes.txt"
(
  cd "$HOGAR"
  # The command is split into its words, as the desktop does.
  # shellcheck disable=SC2086
  exec "${COMO[@]}" env -i PATH="$TMP/raiz/usr/bin:/usr/bin:/bin" HOME="$HOGAR" XDG_DATA_HOME="$HOGAR/.local/share" \
    XDG_CONFIG_HOME="$HOGAR/.config" XDG_CACHE_HOME="$HOGAR/.cache" XDG_RUNTIME_DIR="$HOGAR/run" TMPDIR="$HOGAR" \
    QT_QPA_PLATFORM=offscreen $COMANDO
) >"$TMP/desk.log" 2>&1 &
PID=$!
DATOS="$HOGAR/.local/share/Zelquor/ZelquorMain"
base="$DATOS/ZELQUOR_DEMO.sqlite"
entro=""
for _ in $(seq 1 240); do
  if ! kill -0 "$PID" 2>/dev/null; then echo "el programa terminó"; cat "$TMP/desk.log"; exit 1; fi
  # In, as DEMO, and the entry window loaded (it writes its saved control values last).
  if [ -f "$DATOS/FrmMvVentas.PRM" ] && [ -f "$base" ] &&
     sqlite3 "file:$base?mode=ro" "SELECT USUARIO FROM CONTROL_ACCESO" 2>/dev/null | grep -qx DEMO; then
    entro=1
    break
  fi
  sleep 0.5
done
kill "$PID" 2>/dev/null || true
wait "$PID" 2>/dev/null || true
PID=
[ "$(id -u)" -eq 0 ] || chmod -R u+w "$PROGRAMA"
if [ -z "$entro" ]; then echo "el escritorio no llegó a entrar"; ls -la "$DATOS" 2>/dev/null; cat "$TMP/desk.log"; exit 1; fi
echo "el escritorio empezó en $base"
find "$TMP/raiz" -printf '%p %s %T@\n' | sort >"$TMP/despues.txt"
if ! diff "$TMP/antes.txt" "$TMP/despues.txt"; then echo "escribió junto al programa"; exit 1; fi
for f in consultas.kvt ZELQUOR_DEMO.sqlite XN_PCJXGACYBIYP.sqlite; do
  [ -f "$DATOS/$f" ] || { echo "falta en la carpeta de datos: $f"; ls -la "$DATOS"; exit 1; }
done
