# The layers of the code base, enforced by what each target can include. Every target gets an
# include root of its own in the build tree, made of links to exactly the source folders (or
# files) it may see, so the include spellings stay as they are ("engine/core/Engine.h",
# "core/Level.h", "sdk/AnalyticsService.h") while an include that reaches upwards does not
# compile:
#   json                json/ only (the JSON reader); every other target sees it too
#   the engine          engine/ (without its backends)
#   a backend           the engine and its own folder (engine/sdl, engine/headless)
#   sdk                 itself and the engine
#   strakka_puzzle      src/core only (the level model, no engine)
#   the game's floors   each its own folders of src/ and those of the floors below, the sdk and
#                       the engine (not its backends): services (progress, monetization,
#                       framework), ui, views (puzzle, screens, shop, editor), game (scenes)
#   levelgen            strakka_puzzle
#   app, tests, benches everything
# An include through a relative path ("../app/X.h") is found by the compiler next to the
# including file whatever the roots say; tools/check_layers.py (the check_layers test) catches
# those and every other form.
set(STRAKKA_LAYER_ROOT ${PROJECT_BINARY_DIR}/layers)

# strakka_layer_root(NAME LINK=TARGET...): makes ${STRAKKA_LAYER_ROOT}/NAME with one link per
# pair, LINK relative to the root and TARGET relative to the source tree.
function(strakka_layer_root name)
  set(root ${STRAKKA_LAYER_ROOT}/${name})
  file(REMOVE_RECURSE ${root})
  foreach(pair IN LISTS ARGN)
    string(REPLACE "=" ";" parts ${pair})
    list(GET parts 0 link)
    list(GET parts 1 target)
    get_filename_component(parent ${root}/${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${target} ${root}/${link} SYMBOLIC)
  endforeach()
endfunction()
