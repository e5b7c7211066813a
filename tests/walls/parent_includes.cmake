# A quoted include is looked up beside the including file before the include path, so
# `#include "../match/Map.h"` in src/character/ would step over the layers' include roots. No
# source under ROOTS may name a parent folder in an include; each offender is listed.
# cmake -DROOTS="<dir>;<dir>" -P parent_includes.cmake
set(offenders "")
foreach(root IN LISTS ROOTS)
  file(GLOB_RECURSE sources "${root}/*.h" "${root}/*.hpp" "${root}/*.cpp" "${root}/*.cc" "${root}/*.inl")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.[/\\\\]")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      list(APPEND offenders "${source}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "an include names a parent folder, past the layer's include root:\n  ${text}")
endif()
message(STATUS "no include names a parent folder")
