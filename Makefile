# The commands of the README: `make run` builds and starts the trainer, `make test`
# builds it and runs every test, `make bench` builds it and runs the benchmarks
# (a few minutes; writes bench/RESULTS.md). All install missing Debian packages first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-trainer.sh $(BUILD)/pisomir

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/pisomir_bench --out bench/RESULTS.md

clean:
	rm -rf $(BUILD)
