# make play: install what is missing, build, generate the data set, start the game.
# make test: install what is missing, build, run every test (render tests under Xvfb),
#            then run the unit tests again under AddressSanitizer and UBSan.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
RUN_DIR ?= $(BUILD)/run
# Every test binary but the X server ones: the sanitizer run builds only these.
UNIT_TESTS := $(filter-out test_render,$(patsubst tests/%/,test_%,$(wildcard tests/*/)))

.PHONY: all deps build data play test test-fast test-asan bench clean

all: build

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

data: build
	@if [ -x $(BUILD)/tools/mkdata/mkdata ]; then $(BUILD)/tools/mkdata/mkdata $(RUN_DIR); else mkdir -p $(RUN_DIR); fi

play: data
	cd $(RUN_DIR) && "$(CURDIR)/$(BUILD)/kolvaro2"

test-fast: build
	cd $(BUILD) && xvfb-run -a -s "-screen 0 1600x900x24" ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target $(UNIT_TESTS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) -L unit

test: test-fast test-asan

bench: build
	$(BUILD)/bench/kv_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
