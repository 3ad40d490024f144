# Strakka: the two commands a fresh machine needs are `make play` and `make test`.
BUILD   ?= build
JOBS    ?= $(shell nproc)
ARGS    ?=
CMAKE_FLAGS ?=

.PHONY: all deps configure build play test bench soak sanitize fuzz fuzz-build levels check-levels format deb package-test clean web serve-web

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
WINDOW_TESTS = SdlPlatformTest|RepeatFrameWindowTest|BinaryTest[.](Replayed|RealPointer)|PlayLevelOneTest[.]Dragging|EditorHouseTest|LetterboxTest|WindowStartTest|SettingsWindowTest|LevelFlowTest|BadAssetsTest[.]AWindow|DesktopTest[.]Sigterm
sanitize:
	$(MAKE) build BUILD=build-asan CMAKE_FLAGS="-DSTRAKKA_SANITIZE=ON -DSTRAKKA_BENCH=OFF"
	ctest --test-dir build-asan --output-on-failure -j $(JOBS) -E '$(WINDOW_TESTS)'
	ASAN_OPTIONS=alloc_dealloc_mismatch=0:detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j $(JOBS) -R '$(WINDOW_TESTS)'

# The fuzzers: libFuzzer programs built with clang (with AddressSanitizer and UBSan) in
# build-fuzz/, each run for FUZZ_SECONDS from the seed corpus in tests/fuzz/corpus/NAME. What
# they find new goes to build-fuzz/corpus/NAME (copy an input worth keeping into the seed
# corpus); a crash stops the run and leaves the input as build-fuzz/crash-NAME-*.
FUZZ_SECONDS ?= 60
# How long each runs; CI gives a fixed number of runs from a fixed seed, so that its result
# does not depend on the machine's speed or on chance.
FUZZ_LIMIT ?= -max_total_time=$(FUZZ_SECONDS)
FUZZERS = replay command_line levels shop_ranks
fuzz-build: deps
	@[ -f build-fuzz/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRAKKA_FUZZ=ON -DSTRAKKA_TESTS=OFF -DSTRAKKA_BENCH=OFF -DSTRAKKA_WERROR=ON
	cmake --build build-fuzz -j $(JOBS) --target $(addprefix strakka_fuzz_,$(FUZZERS))

fuzz: fuzz-build
	@set -e; for f in $(FUZZERS); do echo "== fuzz $$f ($(FUZZ_LIMIT))"; mkdir -p build-fuzz/corpus/$$f; \
	  if build-fuzz/tests/fuzz/strakka_fuzz_$$f $(FUZZ_LIMIT) -max_len=4096 -timeout=10 \
	      -print_final_stats=1 -artifact_prefix=build-fuzz/crash-$$f- build-fuzz/corpus/$$f tests/fuzz/corpus/$$f \
	      > build-fuzz/fuzz-$$f.log 2>&1; then \
	    grep -E '^stat::(number_of_executed_units|new_units_added)' build-fuzz/fuzz-$$f.log; \
	  else tail -40 build-fuzz/fuzz-$$f.log; echo "fuzz $$f found a fault: build-fuzz/crash-$$f-*"; exit 1; fi; done

levels: build
	$(BUILD)/tools/levelgen --write assets

check-levels: build
	$(BUILD)/tools/levelgen --check assets/Normal.json assets/Special.json assets/LevelGroups.json

# The Debian package: a release build for installing (no tests, no source-tree assets) in
# build-deb/, packed by CPack; package-test unpacks it into a scratch root and plays it.
DEB_BUILD = build-deb
deb: deps
	@[ -f $(DEB_BUILD)/build.ninja ] || cmake -S . -B $(DEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DSTRAKKA_TESTS=OFF -DSTRAKKA_BENCH=OFF -DSTRAKKA_SOURCE_ASSETS=OFF -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && rm -f strakka_*.deb && cpack -G DEB
	@ls $(DEB_BUILD)/strakka_*.deb

package-test: deb
	scripts/package-test $(DEB_BUILD)/strakka_*.deb

# The project's one style (.clang-format) over every C++ source; the check_format test checks it.
format: deps
	scripts/check-format --fix

# The game for the browser, in build-web/ (the libraries are built once into
# ~/.cache/strakka-web), and a static server for it on loopback.
WEB_PORT ?= 8450
web:
	JOBS=$(JOBS) scripts/build-web

serve-web:
	@[ -f build-web/strakka.wasm ] || $(MAKE) web
	@echo "Strakka in the browser: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build-web

clean:
	rm -rf $(BUILD) build-asan build-fuzz $(DEB_BUILD) build-web
