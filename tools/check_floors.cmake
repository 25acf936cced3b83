# check_floors.cmake: fails when a file includes one from a floor above its own, or when the
# folders of one floor include each other round in a loop.
# Usage: cmake -DROOT=<source tree> -P tools/check_floors.cmake (run by ctest as Floors.*).
cmake_minimum_required(VERSION 3.20)
#
# The floors, top to bottom, the folders of one floor separated by blanks. A file may include
# its own floor and the floors below it; a folder of src/ on no floor is itself a fault, so a
# new folder has to be given its place.
# The top floor (tests, benchmarks, fuzzers) may include anything and is not read.
set(FLOORS
  "tests bench fuzz"
  "tools"
  "testing"
  "src/app"
  "src/qt src/shell src/board src/custom"
  "src/game"
  "src/toolkit"
  "src/pictures")
# Where a quoted include that is not beside its file is looked for, as the build does.
set(INCLUDE_ROOTS src testing)

if(NOT ROOT)
  message(FATAL_ERROR "check_floors: give the source tree as -DROOT=<dir>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

# The floor (0 at the top) and folder of a path relative to ROOT; -1 when on no floor.
function(floor_of path out_floor out_folder)
  set(index 0)
  foreach(floor IN LISTS FLOORS)
    separate_arguments(folders UNIX_COMMAND "${floor}")
    foreach(folder IN LISTS folders)
      if(path MATCHES "^${folder}/")
        set(${out_floor} ${index} PARENT_SCOPE)
        set(${out_folder} ${folder} PARENT_SCOPE)
        return()
      endif()
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out_floor} -1 PARENT_SCOPE)
  set(${out_folder} "" PARENT_SCOPE)
endfunction()

# The file a quoted include names, relative to ROOT: beside the including file first, then
# under each include root; empty when it is nowhere.
function(resolve_include file include out)
  get_filename_component(dir "${ROOT}/${file}" DIRECTORY)
  set(bases "${dir}")
  foreach(root IN LISTS INCLUDE_ROOTS)
    list(APPEND bases "${ROOT}/${root}")
  endforeach()
  foreach(base IN LISTS bases)
    get_filename_component(candidate "${base}/${include}" ABSOLUTE)
    if(EXISTS "${candidate}")
      file(RELATIVE_PATH relative "${ROOT}" "${candidate}")
      set(${out} "${relative}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB_RECURSE files RELATIVE "${ROOT}" LIST_DIRECTORIES false
  "${ROOT}/src/*" "${ROOT}/tools/*.h" "${ROOT}/tools/*.cpp" "${ROOT}/testing/*")
foreach(file IN LISTS files)
  if(NOT file MATCHES "\\.(h|cpp)$")
    continue()
  endif()
  floor_of("${file}" own own_folder)
  if(own EQUAL -1)
    list(APPEND faults "${file}: on no floor (give its folder a place in tools/check_floors.cmake)")
    continue()
  endif()
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" include "${line}")
    resolve_include("${file}" "${include}" target)
    if(target STREQUAL "")
      list(APPEND faults "${file}: includes \"${include}\", which is nowhere")
      continue()
    endif()
    floor_of("${target}" theirs their_folder)
    if(theirs EQUAL -1)
      list(APPEND faults "${file}: includes \"${include}\" (${target}), which is on no floor")
    elseif(theirs LESS own)
      list(APPEND faults
        "${file}: includes \"${include}\" from ${their_folder}, a floor above ${own_folder}")
    elseif(theirs EQUAL own AND NOT their_folder STREQUAL own_folder)
      string(MAKE_C_IDENTIFIER "${own_folder}" from)
      list(APPEND "sideways_${from}" "${their_folder}")
      list(REMOVE_DUPLICATES "sideways_${from}")
      string(MAKE_C_IDENTIFIER "${own_folder}>${their_folder}" edge)
      if(NOT DEFINED "example_${edge}")
        set("example_${edge}" "${file}: includes \"${include}\"")
      endif()
    endif()
  endforeach()
endforeach()

# Folders of one floor may include each other in one direction only: no folder reaches itself.
foreach(floor IN LISTS FLOORS)
  separate_arguments(folders UNIX_COMMAND "${floor}")
  foreach(start IN LISTS folders)
    string(MAKE_C_IDENTIFIER "${start}" id)
    set(reached ${sideways_${id}})
    set(seen "")
    while(reached)
      list(POP_FRONT reached folder)
      if(folder IN_LIST seen)
        continue()
      endif()
      list(APPEND seen "${folder}")
      string(MAKE_C_IDENTIFIER "${folder}" next)
      list(APPEND reached ${sideways_${next}})
    endwhile()
    if(start IN_LIST seen)
      set(loop "")
      foreach(other IN LISTS sideways_${id})
        string(MAKE_C_IDENTIFIER "${start}>${other}" edge)
        list(APPEND loop "${example_${edge}}")
      endforeach()
      list(JOIN loop ", " loop)
      list(APPEND faults "${start}: its floor leads back to it (${loop})")
    endif()
  endforeach()
endforeach()

foreach(fault IN LISTS faults)
  message(NOTICE "${fault}")
endforeach()
if(faults)
  message(FATAL_ERROR "check_floors: the floors above are broken")
endif()
