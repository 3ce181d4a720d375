# make play: install what is missing for building and playing, build the game and the data
#            set builder only, generate the data set, start the game.
# make tour: generate the data set, then screenshot every screen into build/tour (tools/tour).
# make test: install what is missing, build, run every test (render tests under Xvfb),
#            then build the unit tests with clang, under AddressSanitizer and UBSan, and
#            run them again. Test builds treat warnings as errors; other builds only show
#            them.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs in make fuzz.
FUZZ_SECONDS ?= 60
RUN_DIR ?= $(BUILD)/run
# Every test binary but the X server ones: the sanitizer run builds only these.
UNIT_TESTS := $(filter-out test_render,$(patsubst tests/%/,test_%,$(wildcard tests/*/)))

.PHONY: all deps deps-play configure configure-play build game data play tour test test-fast \
	test-asan fuzz bench clean

all: build

# The packages for everything (tests, benchmarks, fuzzing, tools), or for building and playing.
deps:
	bash scripts/install-deps.sh test

deps-play:
	bash scripts/install-deps.sh play

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# A new build folder made for playing leaves the tests and benchmarks out, as their packages
# are not installed for it; a folder that has them keeps them.
configure-play: deps-play
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		$(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF) $(CMAKE_FLAGS)

# What playing needs and no more: the tests and benchmarks are half of everything.
game: configure-play
	cmake --build $(BUILD) -j $(JOBS) --target kolvaro2 mkdata

data: game
	@if [ -x $(BUILD)/tools/mkdata/mkdata ]; then $(BUILD)/tools/mkdata/mkdata $(RUN_DIR); else mkdir -p $(RUN_DIR); fi

play: data
	cd $(RUN_DIR) && "$(CURDIR)/$(BUILD)/kolvaro2"

# The tour needs Xvfb, xdotool and ImageMagick from the test packages (installed before the
# data set's own, never beside them: apt-get runs one at a time).
tour: deps
	$(MAKE) data
	BUILD=$(BUILD) RUN_DIR=$(RUN_DIR) tools/tour/tour.sh $(BUILD)/tour

test-fast: CMAKE_FLAGS += -DKV_WERROR=ON
# -noreset: by default the server resets each time its last client goes, and a test that
# connects during a reset fails to open the display or loses its connection later.
XVFB_ARGS := -screen 0 1600x900x24 -noreset

# ctest counts a skipped test as passed: check-skips fails the run on a test that did not run,
# unless its reason is a line of tests/allowed-skips.txt.
test-fast: build
	cd $(BUILD) && xvfb-run -a -s "$(XVFB_ARGS)" ctest --output-on-failure -j $(JOBS) \
		--output-junit ctest-results.xml
	python3 scripts/check-skips.py $(BUILD)/ctest-results.xml

# The unit tests again under AddressSanitizer and UBSan, built with the other compiler: each
# compiler builds everything warning-clean once, and a two-core machine does three builds'
# work in two. The shuffled whole-binary runs are left to test-fast.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_WERROR=ON \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target $(UNIT_TESTS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) -L unit -LE shuffled --output-junit ctest-results.xml
	python3 scripts/check-skips.py $(ASAN_BUILD)/ctest-results.xml

test: test-fast test-asan

# The libFuzzer targets (clang, ASan + UBSan) in their own build, each run for FUZZ_SECONDS on
# a scratch copy of its committed corpus; a finding stops the run and leaves its input there.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_FUZZ=ON -DKV_WERROR=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# make install [PREFIX=/usr/local] [DESTDIR=...]: the game, its generated data set and the
# desktop files under PREFIX (cmake --install; see README.md). make uninstall [DESTDIR=...]
# removes what the last install put down (install_manifest.txt).
PREFIX ?= /usr/local
.PHONY: install uninstall
install: game
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" cmake --build $(BUILD) --target uninstall

# The game benchmarks open a real window: on a machine with no display, under Xvfb.
bench: build
	@if [ -n "$$DISPLAY" ]; then $(BUILD)/bench/kv_bench; \
	else xvfb-run -a -s "$(XVFB_ARGS)" $(BUILD)/bench/kv_bench; fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
