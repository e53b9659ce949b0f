# The two commands of the README: `make run` builds and starts the trainer,
# `make test` builds it and runs every test, first as built normally, then built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows build under Wine. Both
# install missing Debian packages first.
# `make package` builds the Debian package in the build folder; `make bench` runs the
# benchmarks (a few minutes; writes bench/RESULTS.md); `make fuzz` fuzzes the word-file reader.
# `make windows` cross-builds the Windows installer; `make test-windows` runs the Windows tests
# under Wine.
BUILD ?= build
WINDOWS_BUILD ?= build-windows
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test test-sanitize test-windows windows fuzz package bench bench-windows clean

all: build

deps:
	@scripts/install-deps.sh

# The tools and servers the tests need are installed by deps: a test that misses one fails.
configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPISOMIR_REQUIRE_TEST_TOOLS=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-trainer.sh $(BUILD)/pisomir

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize
	@$(MAKE) --no-print-directory test-windows

test-sanitize: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPISOMIR_SANITIZE=ON -DPISOMIR_TEST_PACKAGE=OFF -DPISOMIR_REQUIRE_TEST_TOOLS=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The Windows installer, $(WINDOWS_BUILD)/pisomir-2.0-setup.exe: the toolchain script builds Qt and
# libjpeg-turbo for Windows once per machine (and installs MinGW-w64, Wine and NSIS) and prints
# their two prefixes; the program is cross-built against them and packed by makensis.
windows: deps
	@prefixes=$$(scripts/windows-toolchain.sh) && set -- $$prefixes && \
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake -DCMAKE_PREFIX_PATH="$$1;$$2" \
		-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target all installer

# The Windows tests under Wine, in a Wine prefix of the build's own.
test-windows: windows
	@rm -rf $(WINDOWS_BUILD)/wineprefix $(WINDOWS_BUILD)/home
	@mkdir -p $(WINDOWS_BUILD)/home
	@HOME=$(CURDIR)/$(WINDOWS_BUILD)/home WINEPREFIX=$(CURDIR)/$(WINDOWS_BUILD)/wineprefix WINEDEBUG=-all \
		WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml=" wine wineboot --init >/dev/null 2>&1
	@HOME=$(CURDIR)/$(WINDOWS_BUILD)/home WINEPREFIX=$(CURDIR)/$(WINDOWS_BUILD)/wineprefix wineserver -w
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS)

# Fuzzes the word-file reader with clang's libFuzzer for FUZZ_SECONDS (see fuzz/README.md);
# what it finds goes to build-fuzz/corpus, the seeds in fuzz/corpus stay as committed.
FUZZ_SECONDS ?= 60
fuzz: deps
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang: apt-get install clang libclang-rt-14-dev" >&2; exit 1; }
	@CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@mkdir -p build-fuzz/corpus
	build-fuzz/wordfile_fuzz -max_total_time=$(FUZZ_SECONDS) -dict=fuzz/wordfile.dict build-fuzz/corpus fuzz/corpus

package: build
	cd $(BUILD) && cpack -G DEB

bench: build
	$(BUILD)/bench/pisomir_bench --out bench/RESULTS.md

# Start-up of the Windows build under Wine against a one-label Qt window: bench/RESULTS-windows.md.
bench-windows: windows
	bench/windows-startup.sh $(WINDOWS_BUILD)

clean:
	rm -rf $(BUILD) build-asan build-fuzz $(WINDOWS_BUILD)
