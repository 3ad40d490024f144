# Writes BuildInfo.cpp (the version and the git commit) into OUT, rewriting it only when its text
# changes, so an unchanged commit rebuilds nothing. Run at every build by app/CMakeLists.txt.
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=10 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    set(commit "")
  elseif(commit)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE dirty OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(dirty)
      string(APPEND commit "-dirty")
    endif()
  endif()
endif()
set(text "// Written by cmake/BuildInfo.cmake.\n#include \"app/BuildInfo.h\"\n\nnamespace strakka_app {\n\nconst char* BuildInfo::Version() { return \"${VERSION}\"; }\nconst char* BuildInfo::Commit() { return \"${commit}\"; }\n\n}  // namespace strakka_app\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
