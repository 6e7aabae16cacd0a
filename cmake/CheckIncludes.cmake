# The include rule: a source folder includes only headers of its own library and of the libraries
# it links (directly or through them), so that src/platform never reaches into the subsystems and
# a subsystem never uses one it does not link. Run as a test:
#   cmake -DRULES=<file> -DROOT=<project source> -P CheckIncludes.cmake
# RULES sets ORVA_LIBS, and for each library ORVA_DIR_<lib> (its folder) and ORVA_LINKS_<lib>.
cmake_minimum_required(VERSION 3.25)
include(${RULES})

# The folder name an include path starts with: relative to src/ for the folders there, to the
# project for the others (hospitaldb).
function(folder_key dir out)
  file(RELATIVE_PATH rel ${ROOT}/src ${dir})
  if(rel MATCHES "^\\.\\.")
    file(RELATIVE_PATH rel ${ROOT} ${dir})
  endif()
  set(${out} ${rel} PARENT_SCOPE)
endfunction()

foreach(lib IN LISTS ORVA_LIBS)
  folder_key(${ORVA_DIR_${lib}} key)
  set(LIB_OF_${key} ${lib})
  set(KEY_OF_${lib} ${key})
endforeach()

# Every library a library links, through the others.
function(closure lib out)
  set(seen "")
  set(todo ${ORVA_LINKS_${lib}})
  while(todo)
    list(POP_FRONT todo next)
    if(next IN_LIST seen OR NOT next IN_LIST ORVA_LIBS)
      continue()
    endif()
    list(APPEND seen ${next})
    list(APPEND todo ${ORVA_LINKS_${next}})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

set(faults "")
foreach(lib IN LISTS ORVA_LIBS)
  closure(${lib} allowed)
  file(GLOB files ${ORVA_DIR_${lib}}/*.h ${ORVA_DIR_${lib}}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      get_filename_component(dir ${header} DIRECTORY)
      if(NOT dir OR NOT DEFINED LIB_OF_${dir})
        continue()
      endif()
      set(owner ${LIB_OF_${dir}})
      if(owner STREQUAL lib OR owner IN_LIST allowed)
        continue()
      endif()
      file(RELATIVE_PATH shown ${ROOT} ${file})
      list(APPEND faults "${shown} includes \"${header}\" of ${owner}, which ${lib} does not link")
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes of libraries not linked:\n  ${text}")
endif()
message(STATUS "Every folder includes only what it links.")
