# Strakka: the two commands a fresh machine needs are `make play` and `make test`.
BUILD   ?= build
JOBS    ?= $(shell nproc)
ARGS    ?=
CMAKE_FLAGS ?=

.PHONY: all deps configure build play test bench soak sanitize levels check-levels clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/app/strakka $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@set -e; for b in $(BUILD)/bench/strakka_bench_*; do echo "== $$(basename $$b)"; $$b --benchmark_min_time=0.2; done

# The kill-durability suite at length: 500 random kills of the running game instead of 50.
soak: build
	STRAKKA_KILLS=500 ctest --test-dir $(BUILD) --output-on-failure -R KillDurability

# The sanitizer build. Tests that open a real SDL window load Mesa's software GL, whose libLLVM
# frees with free() what it allocated with operator new and keeps allocations past exit: those
# tests run with the allocation-pair and leak checks off; every other test runs with all checks.
WINDOW_TESTS = SdlPlatformTest|BinaryTest[.](Replayed|RealPointer)|PlayLevelOneTest[.]Dragging|SettingsWindowTest|EditorHouseTest|LevelFlowTest
sanitize:
	$(MAKE) build BUILD=build-asan CMAKE_FLAGS="-DSTRAKKA_SANITIZE=ON -DSTRAKKA_BENCH=OFF"
	ctest --test-dir build-asan --output-on-failure -j $(JOBS) -E '$(WINDOW_TESTS)'
	ASAN_OPTIONS=alloc_dealloc_mismatch=0:detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j $(JOBS) -R '$(WINDOW_TESTS)'

levels: build
	$(BUILD)/tools/levelgen --write assets

check-levels: build
	$(BUILD)/tools/levelgen --check assets/Normal.json assets/Special.json assets/LevelGroups.json

clean:
	rm -rf $(BUILD) build-asan
