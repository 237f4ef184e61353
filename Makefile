# Every target does its own set-up: it installs what is missing, configures and builds.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

SAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CXX ?= clang++-14
FUZZ_TARGETS := $(patsubst tests/fuzz/%.cpp,%,$(wildcard tests/fuzz/*_fuzz.cpp))

.PHONY: all deps configure build test test-sanitizers fuzz demo bench clean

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

# The libFuzzer targets of tests/fuzz, built with clang in their own folder and run one after the other for
# FUZZ_SECONDS seconds each (make fuzz FUZZ_SECONDS=600); findings and new inputs stay in $(FUZZ_DIR)/fuzz/.
fuzz:
	bash scripts/install-deps.sh --fuzz
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DQUELTA_FUZZ=ON -DQUELTA_BUILD_DESKTOP=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZ_TARGETS)
	bash tests/fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

demo:
	bash scripts/demo.sh

bench:
	bash bench/run.sh

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR) $(FUZZ_DIR)
