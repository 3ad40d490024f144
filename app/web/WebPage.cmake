# The browser build's output: strakka.js, strakka.wasm and strakka.data (the assets and the three
# fonts, at the paths the game looks for them) in STRAKKA_WEB_SITE, beside the page, its
# manifest, icons and service worker. Any static file server can serve that folder.
set(site ${STRAKKA_WEB_SITE})
if(NOT site)
  set(site ${PROJECT_BINARY_DIR}/site)
endif()
set(fonts
  /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf
  /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf
  /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
set(preload "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets")
foreach(font IN LISTS fonts)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: scripts/install-deps installs the fonts")
  endif()
  list(APPEND preload "SHELL:--preload-file ${font}@${font}")
endforeach()
set(page ${CMAKE_CURRENT_SOURCE_DIR}/web)
# A changed asset packs the data again: the link writes it.
file(GLOB asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_target_properties(strakka PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX ".js"
  LINK_DEPENDS "${page}/prelude.js;${page}/keep-functions.json;${asset_files}")
target_link_options(strakka PRIVATE
  -O2
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sTOTAL_STACK=4194304
  -sFETCH=1
  -sENVIRONMENT=web
  -lidbfs.js
  # SDL's audio calls dynCall, which this Emscripten leaves out unless asked (read from a file:
  # a "$" on the command line does not survive the shell).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/keep-functions.json
  -sEXPORTED_RUNTIME_METHODS=FS
  "SHELL:--pre-js ${page}/prelude.js"
  ${preload})
# The page and its companions, copied beside the program whenever one of them changes.
set(page_files index.html manifest.webmanifest sw.js icon-192.png icon-512.png)
set(page_copies)
foreach(f IN LISTS page_files)
  add_custom_command(OUTPUT ${site}/${f} DEPENDS ${page}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${page}/${f} ${site}/${f})
  list(APPEND page_copies ${site}/${f})
endforeach()
add_custom_target(strakka_page DEPENDS ${page_copies})
add_dependencies(strakka strakka_page)
