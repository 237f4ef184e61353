# Every target does its own set-up: it installs what is missing, configures and builds.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

SAN_DIR ?= build-asan

.PHONY: all deps configure build test test-sanitizers demo bench clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The core, command line and service with their tests, built with AddressSanitizer and
# UndefinedBehaviorSanitizer; leaks inside the database client's libraries are suppressed (see the file).
test-sanitizers:
	bash scripts/install-deps.sh --no-desktop
	cmake -S . -B $(SAN_DIR) -DQUELTA_SANITIZE=ON -DQUELTA_BUILD_DESKTOP=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(SAN_DIR) -j $(JOBS)
	cd $(SAN_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

demo:
	bash scripts/demo.sh

bench:
	bash bench/run.sh

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR)
