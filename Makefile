# Every target does its own set-up: it installs what is missing, configures and builds.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

SAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CXX ?= clang++-14
FUZZ_TARGETS := $(patsubst tests/fuzz/%.cpp,%,$(wildcard tests/fuzz/*_fuzz.cpp))
WIN_DIR ?= build-win
# The wine prefix of the Windows tests, created on first use by scripts/wine.sh.
WIN_PREFIX ?= $(CURDIR)/$(WIN_DIR)/wine

.PHONY: all deps configure build test test-sanitizers fuzz windows test-windows package package-windows demo bench clean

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
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -LE banco
	# The tests with an embedded database engine in their process run without the exit leak check: its tracer
	# sometimes cannot walk the engine's threads ("Tracer caught signal 11" after every test passed). Memory
	# errors and undefined behaviour are still reported.
	cd $(SAN_DIR) && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -L banco

# The libFuzzer targets of tests/fuzz, built with clang in their own folder and run one after the other for
# FUZZ_SECONDS seconds each (make fuzz FUZZ_SECONDS=600); findings and new inputs stay in $(FUZZ_DIR)/fuzz/.
fuzz:
	bash scripts/install-deps.sh --fuzz
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DQUELTA_FUZZ=ON -DQUELTA_BUILD_DESKTOP=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZ_TARGETS)
	bash tests/fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The core, the command line and the service with their tests, cross-built for 64-bit Windows with MinGW
# (the window needs Qt for Windows, which Debian does not have: see README).
# fbclient.dll and sqlite3.dll are built from Debian's sources by scripts/windows/ into a cache outside the build
# folder (kept by `make clean`; a second run finds them at once) and copied beside the programs by CMake.
windows:
	bash scripts/install-deps.sh --windows
	fbclient=$$(JOBS=$(JOBS) bash scripts/windows/fbclient.sh) && \
	sqlite=$$(JOBS=$(JOBS) bash scripts/windows/sqlite3.sh) && \
	cmake -S . -B $(WIN_DIR) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	  -DQUELTA_BUILD_DESKTOP=OFF -DCMAKE_BUILD_TYPE=Release \
	  -DQUELTA_FBCLIENT_DLL="$$fbclient" -DQUELTA_SQLITE_DLL="$$sqlite"
	cmake --build $(WIN_DIR) -j $(JOBS)

# Runs the Windows tests under wine, their databases on the private Firebird server, then the whole-export
# check against the Linux command line (whose programs it builds in $(BUILD_DIR)): tests/windows/executar.sh.
test-windows: windows
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS) --target GeradorArquivosQuelta_Cli GeradorBancoDemo
	WINEPREFIX=$(WIN_PREFIX) bash tests/windows/executar.sh $(WIN_DIR) $(BUILD_DIR)

# The Debian package of the three Linux programs, checked in a scratch root (tests/pacote).
package: build
	bash tests/pacote/verificar_deb.sh $(BUILD_DIR)
	cd $(BUILD_DIR) && cpack -G DEB

# The zip for Windows: the command line, the service, quelta.bat, a sample ConfigQuelta.ini and the LEIA-ME.
package-windows: windows
	cd $(WIN_DIR) && cpack -G ZIP
	bash tests/pacote/verificar_zip.sh $(WIN_DIR)/GeradorArquivosQuelta-*-windows-x64.zip

demo:
	bash scripts/demo.sh

bench:
	bash bench/run.sh

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR) $(FUZZ_DIR) $(WIN_DIR)
