# Puts a folder of the sources beside the program without disturbing a desk or a test that reads
# it meanwhile: DESTINO is a link to a folder of its own ("<DESTINO>.<stamp>"), which is never
# written again once the link names it. A build makes a new whole copy beside it and puts it in
# place with one rename of the link, only when the copy would differ from ORIGEN (files compared
# by content); then the folders of earlier copies are removed. A file removed from ORIGEN is in
# no new copy.
#   cmake -DORIGEN=<folder> -DDESTINO=<folder beside the program> -P CopiaJunto.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${ORIGEN}" OR NOT DESTINO)
  message(FATAL_ERROR "uso: cmake -DORIGEN=<carpeta> -DDESTINO=<carpeta> -P CopiaJunto.cmake")
endif()
get_filename_component(padre "${DESTINO}" DIRECTORY)
get_filename_component(nombre "${DESTINO}" NAME)

# Every entry of a folder, relative to it (folders with a trailing "/"), and each file's digest.
function(inventario carpeta salida)
  file(GLOB_RECURSE entradas RELATIVE "${carpeta}" LIST_DIRECTORIES true "${carpeta}/*")
  list(SORT entradas)
  set(r)
  foreach(e ${entradas})
    if(IS_DIRECTORY "${carpeta}/${e}")
      list(APPEND r "${e}/")
    else()
      file(SHA256 "${carpeta}/${e}" huella)
      list(APPEND r "${e}=${huella}")
    endif()
  endforeach()
  set(${salida} "${r}" PARENT_SCOPE)
endfunction()

inventario("${ORIGEN}" fuente)
if(IS_SYMLINK "${DESTINO}" AND IS_DIRECTORY "${DESTINO}")
  inventario("${DESTINO}" junto)
  if(junto STREQUAL fuente)
    return()
  endif()
endif()

string(TIMESTAMP sello "%Y%m%d%H%M%S")
string(RANDOM LENGTH 8 ALPHABET "0123456789abcdefghijklmnopqrstuvwxyz" azar)
set(copia "${nombre}.${sello}-${azar}")
file(COPY "${ORIGEN}/" DESTINATION "${padre}/${copia}")
inventario("${padre}/${copia}" copiado)
if(NOT copiado STREQUAL fuente)
  file(REMOVE_RECURSE "${padre}/${copia}")
  message(FATAL_ERROR "${ORIGEN} cambió mientras se copiaba a ${padre}/${copia}: vuelva a compilar")
endif()

# The link is made under a name of its own and renamed over the old one: whoever opens a file
# under DESTINO finds the old copy or the new one, whole, never a folder being written. A folder
# left there by an older build (not a link) cannot be renamed over: it goes first.
file(CREATE_LINK "${copia}" "${padre}/${copia}.enlace" SYMBOLIC)
if(EXISTS "${DESTINO}" AND NOT IS_SYMLINK "${DESTINO}")
  file(REMOVE_RECURSE "${DESTINO}")
endif()
file(RENAME "${padre}/${copia}.enlace" "${DESTINO}")

# The earlier copies: nothing names them any more.
file(GLOB anteriores LIST_DIRECTORIES true "${padre}/${nombre}.*")
foreach(a ${anteriores})
  get_filename_component(n "${a}" NAME)
  if(NOT n STREQUAL copia AND n MATCHES "^${nombre}\\.[0-9]+-[0-9a-z]+(\\.enlace)?$")
    file(REMOVE_RECURSE "${a}")
  endif()
endforeach()
