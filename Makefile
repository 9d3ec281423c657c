# Entry points; see README.md.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
WERROR ?= OFF
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build test bench run clean

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	    -DTALLYLOOM_WERROR=$(WERROR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	./bench/compare $(BUILD_DIR)

# Builds the app alone (tests and fuzz replays wait for `make test`); configures only a new tree,
# as the build itself re-runs CMake when a CMakeLists.txt changed.
run:
	@[ -f $(BUILD_DIR)/build.ninja ] || $(MAKE) --no-print-directory configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tallyloom
	./$(BUILD_DIR)/app/ui/tallyloom

clean:
	rm -rf $(BUILD_DIR)
