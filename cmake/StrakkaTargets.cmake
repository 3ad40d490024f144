# strakka_library(NAME DIR... ) gathers every .cpp below the given folders into a static library.
# A folder with no sources yet gives an INTERFACE library, so that the layers can be linked before
# they are filled in. The code gets one section per function where the game binary is linked in
# its start-up order (cmake/StrakkaStartupOrder.cmake).
function(strakka_library name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    strakka_function_sections(${name})
    set(${name}_KIND PUBLIC PARENT_SCOPE)
  else()
    add_library(${name} INTERFACE)
    set(${name}_KIND INTERFACE PARENT_SCOPE)
  endif()
endfunction()

# strakka_test(NAME DIR LIBS...) builds one GoogleTest program from the .cpp files of a tests folder.
function(strakka_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} strakka_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  # The tests find the source and build trees in their environment; `env` as the launcher sets
  # both (a two-entry ENVIRONMENT property does not survive test discovery).
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "env;STRAKKA_SOURCE_DIR=${PROJECT_SOURCE_DIR};STRAKKA_BINARY_DIR=${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  # Tests built into the program can also find the trees without the environment.
  target_compile_definitions(${name} PRIVATE STRAKKA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    STRAKKA_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()
