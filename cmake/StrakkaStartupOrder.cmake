# The game binary's start-up order. The kernel reads a program's code in 64 KB windows around each
# page it faults in, so a start that runs ~1,750 functions spread over the whole text keeps nearly
# all of it resident. Compiled with one section per function, the binary is linked by lld with the
# functions a windowed start runs first (app/startup-order.txt, written by
# scripts/make-startup-order) laid out together at the front of its text.
#
# An entry that no longer names a function (the code changed since the file was written) is
# skipped without a warning: a stale order costs memory, never correctness. Where the compiler or
# the linker cannot do this (no lld), the binary is built as before. The browser build has its
# own linker and is left alone.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

set(STRAKKA_STARTUP_ORDER_FILE ${PROJECT_SOURCE_DIR}/app/startup-order.txt)
set(STRAKKA_STARTUP_ORDER_OPTIONS -fuse-ld=lld "LINKER:--symbol-ordering-file=${STRAKKA_STARTUP_ORDER_FILE}"
    LINKER:--no-warn-symbol-ordering)
set(STRAKKA_STARTUP_ORDER OFF)
if(NOT EMSCRIPTEN)
  check_cxx_compiler_flag(-ffunction-sections STRAKKA_HAVE_FUNCTION_SECTIONS)
  if(STRAKKA_HAVE_FUNCTION_SECTIONS)
    check_linker_flag(CXX "${STRAKKA_STARTUP_ORDER_OPTIONS}" STRAKKA_HAVE_SYMBOL_ORDERING)
    if(STRAKKA_HAVE_SYMBOL_ORDERING)
      set(STRAKKA_STARTUP_ORDER ON)
    endif()
  endif()
  if(NOT STRAKKA_STARTUP_ORDER)
    message(STATUS "The game binary is linked without its start-up order (needs -ffunction-sections and lld)")
  endif()
endif()

# strakka_function_sections(TARGET): compiles TARGET's code one section per function, so that the
# linker can place each function where the order says.
function(strakka_function_sections target)
  if(STRAKKA_STARTUP_ORDER)
    target_compile_options(${target} PRIVATE -ffunction-sections)
  endif()
endfunction()

# strakka_startup_order(TARGET): links TARGET with the start-up functions first, again whenever
# the order file changes.
function(strakka_startup_order target)
  if(STRAKKA_STARTUP_ORDER)
    strakka_function_sections(${target})
    target_link_options(${target} PRIVATE ${STRAKKA_STARTUP_ORDER_OPTIONS})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${STRAKKA_STARTUP_ORDER_FILE})
  endif()
endfunction()
