# make run    install what is missing, build the program, start it on the demo data folder
# make check  the same build, then every test through ctest (offscreen platform)
# make bench  optimised build, then the benchmarks
JOBS ?= $(shell nproc)
BUILD := build

.PHONY: all deps configure build run check bench clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt CMakePresets.json
	cmake --preset default

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program alone (no tests or benchmarks), on the demo folder whatever the login dialog
# remembers; a cancelled login ends the run without an error.
DEMO_FOLDER ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/orva/demo

run: configure
	cmake --build $(BUILD) -j $(JOBS) --target orva
	$(BUILD)/src/app/orva --data-folder "$(DEMO_FOLDER)"

check: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake --preset bench
	cmake --build build-bench -j $(JOBS) --target orva_bench
	@for b in build-bench/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; done

clean:
	rm -rf $(BUILD) build-bench
