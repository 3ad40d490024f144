# The browser build (emcmake, STRAKKA_WEB_PREFIX from scripts/web-libs): the libraries the
# desktop finds with pkg-config and find_package are the static ones built for the browser,
# passed by their full paths (a bare -lSDL2_mixer would make emcc pick its own port instead).
if(NOT STRAKKA_WEB_PREFIX)
  message(FATAL_ERROR "STRAKKA_WEB_PREFIX: the libraries' folder from scripts/web-libs is not set")
endif()
set(web_lib ${STRAKKA_WEB_PREFIX}/lib)
set(web_include ${STRAKKA_WEB_PREFIX}/include)

function(strakka_web_target name)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${arg_LIBS}"
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}")
endfunction()

strakka_web_target(PkgConfig::SDL2
  LIBS ${web_lib}/libSDL2_mixer.a ${web_lib}/libSDL2_ttf.a ${web_lib}/libfreetype.a
       ${web_lib}/libSDL2.a
  INCLUDES ${web_include}/SDL2 ${web_include})
strakka_web_target(SQLite::SQLite3 LIBS ${web_lib}/libsqlite3.a INCLUDES ${web_include})
strakka_web_target(PNG::PNG LIBS ${web_lib}/libpng16.a ${web_lib}/libz.a INCLUDES ${web_include})
strakka_web_target(nlohmann_json::nlohmann_json INCLUDES ${web_include})
strakka_web_target(CLI11::CLI11 INCLUDES ${web_include})
# No worker threads and no libcurl in the browser: the remote fetch goes through the browser.
strakka_web_target(Threads::Threads)
strakka_web_target(CURL::libcurl)

# The standard library's <coroutine> under its experimental name.
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-include)

# Exceptions (the game catches its own) and wasm tail calls (the routines' coroutines need them).
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)
