#!/usr/bin/env python3
"""Fails on an include that reaches upwards through the layers of the code base.

Each file belongs to a layer by where it lives; each layer may include only its own files and the
layers below it (cmake/StrakkaLayers.cmake and src/CMakeLists.txt give the same rule to the
compiler):

    json             json/                             json (every layer may include it)
    engine           engine/ except its backends      engine
    engine_sdl       engine/sdl                        engine, engine_sdl
    engine_headless  engine/headless                   engine, engine_headless
    engine_web       engine/web                        engine, engine_sdl, engine_web
    sdk              sdk/                              sdk, engine
    core             src/core                          core
    services         src/progress, monetization,       services, core, sdk, engine
                     framework
    ui               src/ui                            ui and what services may
    views            src/puzzle, screens, shop, editor views and what ui may
    game             src/scenes                        game and what views may
    levelgen         tools/levelgen/                   levelgen, core

app/, tests/ and bench/ may include anything. A folder of src/ that is on no floor is a fault of
its own: a new folder is given its floor here and in src/CMakeLists.txt. An include is resolved
the way the compiler would find it, whatever its form: quotes or angle brackets, through "../",
an absolute path or a link; one that names a project folder is judged by its spelling even when
the file is missing. A computed include (#include MACRO) in a layered file is refused, since it
cannot be checked.

Usage: check_layers.py ROOT
       check_layers.py --self-test
Prints one line per fault, FILE:LINE: what is wrong; exits 1 when there is any.
"""
import os
import re
import sys
import tempfile

# The floors of src/, bottom to top, and the folders on each.
FLOORS = [
    ("core", ["core"]),
    ("services", ["progress", "monetization", "framework"]),
    ("ui", ["ui"]),
    ("views", ["puzzle", "screens", "shop", "editor"]),
    ("game", ["scenes"]),
]
FLOOR_OF_FOLDER = {folder: floor for floor, folders in FLOORS for folder in folders}


def _floor_allowed():
    allowed = {"core": {"core"}}
    below = {"core", "sdk", "engine"}
    for floor, _ in FLOORS[1:]:
        below = below | {floor}
        allowed[floor] = set(below)
    return allowed


ALLOWED = {
    "json": {"json"},
    "engine": {"engine"},
    "engine_sdl": {"engine", "engine_sdl"},
    "engine_headless": {"engine", "engine_headless"},
    "engine_web": {"engine", "engine_sdl", "engine_web"},
    "sdk": {"sdk", "engine"},
    "levelgen": {"levelgen", "core"},
    **_floor_allowed(),
}
BOTTOM = {"json"}  # the layers every layer may include
TOP_FOLDERS = {"json", "engine", "sdk", "src", "app", "tests", "bench", "tools"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:([<"])([^>"]*)[>"]|(\S.*))')


class Checker:
    def __init__(self, root):
        self.root = os.path.realpath(root)
        src = os.path.join(self.root, "src")
        present = {d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))} \
            if os.path.isdir(src) else set()
        self.game_folders = present | set(FLOOR_OF_FOLDER)

    def layer_of(self, rel):
        """The layer of a repository-relative path; "top" for app/tests/bench/tools, "none" for
        a folder of src/ on no floor."""
        parts = rel.split("/")
        if parts[0] == "json":
            return "json"
        if parts[0] == "src" and len(parts) > 2:
            return FLOOR_OF_FOLDER.get(parts[1], "none")
        if parts[0] == "engine":
            if len(parts) > 2 and parts[1] in ("sdl", "headless", "web"):
                return "engine_" + parts[1]
            return "engine"
        if parts[0] == "sdk":
            return "sdk"
        if parts[0] == "src":
            return "none"  # a file directly in src/
        if parts[0] == "tools" and len(parts) > 2 and parts[1] == "levelgen":
            return "levelgen"
        return "top"

    def relative(self, path):
        real = os.path.realpath(path)
        if real == self.root or not real.startswith(self.root + os.sep):
            return None
        return os.path.relpath(real, self.root).replace(os.sep, "/")

    def target_of(self, including, spelled, quoted):
        """The repository-relative file an include reaches, or None for a system header."""
        candidates = []
        if os.path.isabs(spelled):
            candidates.append(spelled)
        else:
            if quoted:
                candidates.append(os.path.join(os.path.dirname(including), spelled))
            candidates.append(os.path.join(self.root, spelled))
            candidates.append(os.path.join(self.root, "src", spelled))
        for c in candidates:
            if os.path.exists(c):
                rel = self.relative(c)
                if rel is not None:
                    return rel
                if os.path.isabs(spelled) or ".." in spelled.split("/"):
                    return None  # outside the repository
        # Missing: judge a project path by its spelling.
        norm = os.path.normpath(spelled).replace(os.sep, "/")
        if os.path.isabs(spelled) or norm.startswith(".."):
            rel = self.relative(os.path.join(os.path.dirname(including), spelled))
            return rel
        first = norm.split("/")[0]
        if first in TOP_FOLDERS:
            return norm
        if first in self.game_folders:
            return "src/" + norm
        return None

    def check_file(self, path):
        rel = self.relative(path)
        layer = self.layer_of(rel)
        if layer == "top":
            return []
        if layer == "none":
            return [f"{rel}:1: {os.path.dirname(rel)}/ is on no floor of the game: give it one in "
                    f"tools/check_layers.py and src/CMakeLists.txt"]
        faults = []
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                if m.group(3) is not None:
                    faults.append(f"{rel}:{number}: computed include in the {layer} layer "
                                  f"cannot be checked: {m.group(3).strip()}")
                    continue
                target = self.target_of(path, m.group(2), m.group(1) == '"')
                if target is None:
                    continue
                reached = self.layer_of(target)
                if reached not in ALLOWED[layer] | BOTTOM:
                    faults.append(f"{rel}:{number}: the {layer} layer may not include "
                                  f"{m.group(1)}{m.group(2)}{'>' if m.group(1) == '<' else chr(34)} "
                                  f"({target}, {reached})")
        return faults

    def check_tree(self):
        faults = []
        for top in ("json", "engine", "sdk", "src", os.path.join("tools", "levelgen")):
            base = os.path.join(self.root, top)
            for folder, _, files in os.walk(base):
                for name in sorted(files):
                    if name.endswith(SOURCE_SUFFIXES):
                        faults += self.check_file(os.path.join(folder, name))
        return faults


def self_test():
    """Builds a small tree with one fault of each form and checks each is found, and no more."""
    files = {
        "engine/core/Good.h": '#include "engine/ui/Canvas.h"\n#include <vector>\n'
                              '#include <nlohmann/json.hpp>\n#include "json/Reader.h"\n',
        "json/Reader.h": '#include "json/Other.h"\n#include "engine/core/Good.h"\n',  # 2
        "json/Other.h": "",
        "engine/ui/Canvas.h": "",
        "engine/core/Bad.cpp": '#include "sdk/Ads.h"\n'                 # 1 quotes
                               '#include <app/Runner.h>\n'              # 2 angle brackets
                               '#include "../../src/puzzle/Board.h"\n'  # 3 ../
                               '#include "engine/sdl/Window.h"\n'       # 4 a backend
                               '  #  include "puzzle/Board.h"\n'        # 5 spacing, game folder
                               '#include STRAKKA_HEADER\n',             # 6 computed
        "engine/sdl/Window.h": '#include "engine/core/Good.h"\n',
        "engine/headless/Null.cpp": '#include "engine/sdl/Window.h"\n',  # 1 the other backend
        "sdk/Ads.h": '#include "engine/core/Good.h"\n#include "core/Level.h"\n',  # 2 the game
        "src/core/Level.h": '#include "core/Vector.h"\n#include "puzzle/Board.h"\n'  # 2 a view
                            '#include "engine/core/Good.h"\n',                        # 3
        "src/core/Vector.h": '#include "json/Reader.h"\n',
        "src/puzzle/Board.h": '#include "core/Level.h"\n#include "sdk/Ads.h"\n'
                              '#include "engine/core/Good.h"\n#include "engine/headless/Null.h"\n'
                              '#include "tests/support/Harness.h"\n'  # 4, 5
                              '#include "scenes/Main.h"\n',  # 6 the assembly above the views
        "src/progress/Store.h": '#include "core/Level.h"\n#include "monetization/Ads.h"\n'
                                '#include "screens/Panel.h"\n'  # 3 a view, from the state
                                '#include "../shop/Tile.h"\n',  # 4 a view, through ../
        "src/monetization/Ads.h": "",
        "src/shop/Tile.h": "",
        "src/scenes/Main.cpp": '#include "puzzle/Board.h"\n#include "progress/Store.h"\n'
                               '#include "ui/Button.h"\n#include "scenes/Main.h"\n',
        "src/misc/Thing.h": "",  # 1 a folder on no floor
        "tools/levelgen/Tool.cpp": '#include "core/Level.h"\n#include "Local.h"\n'
                                   '#include "sdk/Ads.h"\n',  # 3
        "tools/levelgen/Local.h": "",
        "app/main.cpp": '#include "engine/sdl/Window.h"\n#include "tests/x.h"\n',
    }
    expected = {
        "engine/core/Bad.cpp:1", "engine/core/Bad.cpp:2", "engine/core/Bad.cpp:3",
        "engine/core/Bad.cpp:4", "engine/core/Bad.cpp:5", "engine/core/Bad.cpp:6",
        "engine/headless/Null.cpp:1", "sdk/Ads.h:2", "src/core/Level.h:2",
        "src/core/Level.h:3", "src/puzzle/Board.h:4", "src/puzzle/Board.h:5",
        "src/puzzle/Board.h:6", "src/progress/Store.h:3", "src/progress/Store.h:4",
        "src/misc/Thing.h:1", "tools/levelgen/Tool.cpp:3", "json/Reader.h:2",
    }
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        # A link that leads into the game from the engine's folder.
        os.symlink(os.path.join(root, "src", "puzzle"), os.path.join(root, "engine", "link"))
        with open(os.path.join(root, "engine", "core", "Linked.h"), "w") as f:
            f.write('#include "../link/Board.h"\n')
        expected.add("engine/core/Linked.h:1")
        faults = Checker(root).check_tree()
    found = {":".join(f.split(":")[:2]) for f in faults}
    ok = found == expected
    for f in faults:
        print(("  " if ":".join(f.split(":")[:2]) in expected else "  UNEXPECTED ") + f)
    for missed in sorted(expected - found):
        print("  MISSED " + missed)
    print("check_layers self-test: " + ("every fault found, nothing more" if ok else "FAILED"))
    return 0 if ok else 1


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    faults = Checker(argv[1]).check_tree()
    for f in faults:
        print(f)
    if faults:
        print(f"check_layers: {len(faults)} include(s) reach upwards", file=sys.stderr)
        return 1
    print("check_layers: every include stays within its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
