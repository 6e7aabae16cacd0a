# One library per source folder: every .cpp/.h/.ui/.qrc in the folder belongs to it.
function(orva_library name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY ORVA_LIBRARIES ${name})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(NOT srcs)
    # A folder whose first files are still to come: nothing to build yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${A_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
endfunction()

# One test executable per test folder: every tst_*.cpp in the folder is a QtTest class
# registered with ORVA_TEST_CLASS; tests/support supplies main(). Each class is a CTest entry of
# its own (the executable run with "-class Name"), so that `ctest -j` spreads a folder's classes.
function(orva_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE orva_test_support ${A_LIBS})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 600)
  endif()
  if(ORVA_SANITIZE)
    # The instrumented build runs several times slower; the start-up classes log in at every site.
    math(EXPR A_TIMEOUT "${A_TIMEOUT} * 3")
  endif()
  # QtTest's own watchdog (300 s per test function, every data row included) would end a long
  # table first; the CTest limit is the one that counts.
  math(EXPR function_timeout_ms "${A_TIMEOUT} * 1000")
  set(classes "")
  foreach(src IN LISTS srcs)
    # A class added to a file already there is seen at the next build.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
    file(STRINGS ${src} lines REGEX "^ORVA_TEST_CLASS\\([A-Za-z0-9_]+\\)")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^ORVA_TEST_CLASS\\(([A-Za-z0-9_]+)\\).*" "\\1" class "${line}")
      list(APPEND classes ${class})
    endforeach()
  endforeach()
  if(NOT classes)
    message(FATAL_ERROR "${name}: no ORVA_TEST_CLASS in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  foreach(class IN LISTS classes)
    add_test(NAME ${name}.${class} COMMAND ${name} -class ${class})
    set_tests_properties(${name}.${class} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORVA_TEST_HELPERS=$<TARGET_FILE_DIR:${name}>;QTEST_FUNCTION_TIMEOUT=${function_timeout_ms}"
      TIMEOUT ${A_TIMEOUT})
  endforeach()
endfunction()

# The include rule (cmake/CheckIncludes.cmake) as a test, from what each library links. Called
# once every library is defined.
function(orva_include_rule_test)
  get_property(libs GLOBAL PROPERTY ORVA_LIBRARIES)
  list(APPEND libs orva_hospitaldb orva)
  set(rules "set(ORVA_LIBS \"${libs}\")\n")
  foreach(lib IN LISTS libs)
    get_target_property(dir ${lib} SOURCE_DIR)
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${lib} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${lib} LINK_LIBRARIES)
    endif()
    if(NOT links)
      set(links "")
    endif()
    string(APPEND rules "set(ORVA_DIR_${lib} \"${dir}\")\nset(ORVA_LINKS_${lib} \"${links}\")\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/include-rules.cmake "${rules}")
  add_test(NAME include_rule
           COMMAND ${CMAKE_COMMAND} -DRULES=${CMAKE_BINARY_DIR}/include-rules.cmake -DROOT=${PROJECT_SOURCE_DIR}
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  # The rule itself: a fixture whose platform folder includes a subsystem's header must fail it.
  add_test(NAME include_rule.catches_a_stray_include
           COMMAND ${CMAKE_COMMAND} -DRULES=${PROJECT_SOURCE_DIR}/tests/includerule/rules.cmake
                   -DROOT=${PROJECT_SOURCE_DIR}/tests/includerule -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake)
  set_tests_properties(include_rule.catches_a_stray_include PROPERTIES
    PASS_REGULAR_EXPRESSION "src/platform/ui/stray.cpp includes \"ledger/modledger.h\" of orva_ledger")
endfunction()
