#!/usr/bin/env bash
# The Debian package of the desk: made with cpack from the build, its contents and dependencies
# listed, checked by lintian (when it is installed: any error or warning fails), unpacked into a
# root of its own and the desk started there by its menu entry's command, offscreen, on a new
# home folder: it opens the demo, its environment no longer holds the password it was given, and
# it writes nothing beside the program. Run as root it is started again as root with the program
# in a folder under /usr (in a mount namespace of its own), which it must not write either.
# Everything it writes goes to a temporary folder of its own.
#   Paquete.sh BUILD
set -euo pipefail
BUILD=$1
TMP=$(mktemp -d)
fin() {
  local rc=$?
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
         ./usr/share/applications/zelquor.desktop ./usr/share/icons/hicolor/64x64/apps/zelquor.png \
         ./usr/share/doc/zelquor/copyright ./usr/share/doc/zelquor/changelog.Debian.gz \
         ./usr/share/man/man1/ZelquorMain.1.gz; do
  grep -q " $f" <<<"$contenido" || { echo "falta en el paquete: $f"; exit 1; }
done

depende=$(dpkg-deb -f "$DEB" Depends)
echo "depende de: $depende"
for p in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite; do
  grep -Eq "(^|, )$p( |,|$)" <<<"$depende" || { echo "no depende de $p"; exit 1; }
done
# Only Debian's packages: every name is one dpkg knows.
for p in $(tr ',|' '\n\n' <<<"$depende" | sed 's/(.*//; s/ //g' | grep -v '^$'); do
  # An installed one is known without reading the archive's whole index.
  dpkg-query -W "$p" >/dev/null 2>&1 || apt-cache show "$p" >/dev/null 2>&1 || { echo "no es un paquete de Debian: $p"; exit 1; }
done

# Debian's own checker: no error and no warning.
if command -v lintian >/dev/null; then
  echo "lintian $(lintian --version | sed 's/^Lintian v//')"
  lintian --fail-on error,warning --tag-display-limit 0 "$DEB" || { echo "lintian no acepta el paquete"; exit 1; }
  echo "lintian: sin errores ni advertencias"
else
  echo "lintian no está instalado: el paquete no se revisa"
fi

dpkg-deb -x "$DEB" "$TMP/raiz"
ENTRADA="$TMP/raiz/usr/share/applications/zelquor.desktop"
grep -q '^Icon=zelquor$' "$ENTRADA"
# The menu entry's command, without the desktop's field codes.
COMANDO=$(sed -n 's/^Exec=//p' "$ENTRADA" | sed 's/ %[a-zA-Z]//g')
[ -n "$COMANDO" ] || { echo "la entrada del escritorio no tiene Exec"; exit 1; }
export COMANDO

# prueba_escritorio USR HOGAR [COMO…]: the menu entry's command, from USR/bin, as COMO (a command
# that changes the user, or none) on the new home HOGAR with nothing set up, the password given in
# ZELQUOR_CLAVE as a user may: it must open the demo company as its demo user, its environment
# block must no longer show the password, and everything it writes goes to the user's data folder.
prueba_escritorio() {
  local usr=$1 hogar=$2
  shift 2
  local como=("$@") registro="$hogar.log" pid="" entro=""
  local datos="$hogar/.local/share/Zelquor/ZelquorMain"
  local base="$datos/ZELQUOR_DEMO.sqlite"
  find "$usr" -printf '%p %s %T@\n' | sort >"$hogar.antes"
  (
    cd "$hogar"
    # The command is split into its words, as the desktop does.
    # shellcheck disable=SC2086
    exec "${como[@]}" env -i PATH="$usr/bin:/usr/bin:/bin" HOME="$hogar" XDG_DATA_HOME="$hogar/.local/share" \
      XDG_CONFIG_HOME="$hogar/.config" XDG_CACHE_HOME="$hogar/.cache" XDG_RUNTIME_DIR="$hogar/run" TMPDIR="$hogar" \
      QT_QPA_PLATFORM=offscreen ZELQUOR_CLAVE=demo $COMANDO
  ) >"$registro" 2>&1 &
  pid=$!
  for _ in $(seq 1 240); do
    if ! kill -0 "$pid" 2>/dev/null; then echo "el programa terminó"; cat "$registro"; return 1; fi
    # In, as DEMO, and the entry window loaded (it writes its saved control values last).
    if [ -f "$datos/FrmMvVentas.PRM" ] && [ -f "$base" ] &&
       sqlite3 "file:$base?mode=ro" "SELECT USUARIO FROM CONTROL_ACCESO" 2>/dev/null | grep -qx DEMO; then
      entro=1
      break
    fi
    sleep 0.5
  done
  # The process the command became: its environment as the kernel shows it to its user and root.
  local entorno
  entorno=$(tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null || true)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ -z "$entro" ]; then echo "el escritorio no llegó a entrar"; ls -la "$datos" 2>/dev/null; cat "$registro"; return 1; fi
  echo "el escritorio empezó en $base"
  grep -q '^QT_QPA_PLATFORM=offscreen$' <<<"$entorno" || { echo "no se leyó el entorno del escritorio"; return 1; }
  if grep -q '^ZELQUOR_CLAVE=' <<<"$entorno"; then echo "la clave sigue en /proc/$pid/environ"; return 1; fi
  find "$usr" -printf '%p %s %T@\n' | sort >"$hogar.despues"
  if ! diff "$hogar.antes" "$hogar.despues"; then echo "escribió junto al programa"; return 1; fi
  local f
  for f in consultas.kvt ZELQUOR_DEMO.sqlite XN_PCJXGACYBIYP.sqlite; do
    [ -f "$datos/$f" ] || { echo "falta en la carpeta de datos: $f"; ls -la "$datos"; return 1; }
  done
}
# nuevo_hogar HOGAR [DUEÑO]
nuevo_hogar() {
  mkdir -p "$1/run"
  chmod 700 "$1/run"
  [ -z "${2:-}" ] || chown "$2" "$1" "$1/run"
}

# As a user who cannot write the program's folder, as the package installs it.
PROGRAMA="$TMP/raiz/usr/lib/zelquor"
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$TMP"
  nuevo_hogar "$TMP/hogar" nobody
  prueba_escritorio "$TMP/raiz/usr" "$TMP/hogar" setpriv --reuid=nobody --regid=nogroup --clear-groups
else
  nuevo_hogar "$TMP/hogar"
  chmod -R a-w "$PROGRAMA"
  prueba_escritorio "$TMP/raiz/usr" "$TMP/hogar"
  chmod -R u+w "$PROGRAMA"
fi

# As root, who may write anything: the program installed under /usr, here /usr/local inside a
# mount namespace of this test (nothing of the machine's own /usr/local is touched or seen). Where
# no namespace can be made, the program's folder is given to another owner instead.
if [ "$(id -u)" -eq 0 ]; then
  nuevo_hogar "$TMP/hogar-root"
  if unshare --mount --propagation private true 2>/dev/null; then
    export -f prueba_escritorio
    unshare --mount --propagation private bash -c '
      set -euo pipefail
      mount -t tmpfs zelquor-paquete /usr/local
      cp -a "$1/usr/." /usr/local/
      prueba_escritorio /usr/local "$2"' _ "$TMP/raiz" "$TMP/hogar-root"
    echo "como root, con el programa en /usr/local/lib/zelquor: no escribió junto al programa"
  else
    chown -R nobody:nogroup "$PROGRAMA"
    prueba_escritorio "$TMP/raiz/usr" "$TMP/hogar-root"
    echo "como root, con el programa de otro dueño: no escribió junto al programa"
  fi
fi
