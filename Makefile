# make run    install what is missing, build the program, start it on the demo data folder
# make check  the same build, then every test through ctest (offscreen platform)
# make bench  optimised build, the hospital-sized data folder (bench-data), then the benchmarks and
#             a table of each goal and its figure
# make format the house layout (.clang-format) on every source file, or on FILES="a.cpp b.h"
# make bench-data  the generated data folder of 1,000,000 patients the benchmarks read (fixed seed)
# make stress several workstations (processes) on one data folder: number series, killed saves
# make fuzz   the libFuzzer targets (clang, sanitizers), FUZZ_SECONDS each on their seed corpora
SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD := build
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := fuzz_tsql fuzz_layout fuzz_amount fuzz_date
# Qt's own allocations outlive main(); the leak report would only show them.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all deps configure build run check sanitize stress fuzz bench bench-build bench-data format clean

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
	$(BUILD)/src/app/orva --data-folder "$(DEMO_FOLDER)" $(if $(SITE),--demo-site $(SITE))

check: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize

# The same suite built with the address and undefined-behaviour sanitizers.
sanitize: deps
	cmake --preset sanitize
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && QT_QPA_PLATFORM=offscreen $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

stress: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/tests/stress/orva_stress --draws 200 --kills 60

fuzz: deps
	cmake --preset fuzz
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@mkdir -p build-fuzz/findings
	@for t in $(FUZZ_TARGETS); do \
	  echo "== $$t ($(FUZZ_SECONDS) s)"; mkdir -p build-fuzz/corpus/$$t; \
	  $(SANITIZER_ENV) build-fuzz/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/findings/$$t- build-fuzz/corpus/$$t fuzz/corpus/$$t 2>&1 | \
	    grep -E "^(#[0-9]+ *DONE|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|artifact_prefix)|runtime error" ; \
	  [ $${PIPESTATUS[0]} -eq 0 ] || exit 1; \
	done

bench-build: deps
	cmake --preset bench
	cmake --build build-bench -j $(JOBS) --target orva_bench

bench-data: bench-build
	build-bench/bench/orva_bench_data

bench: bench-data
	@rm -f build-bench/goals.tsv
	@for b in build-bench/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; ORVA_BENCH_GOALS=$(CURDIR)/build-bench/goals.tsv QT_QPA_PLATFORM=offscreen $$b || exit 1; done
	@echo; echo "== goals"; awk -F '\t' 'BEGIN { printf "%-64s %-30s %s\n", "goal", "figure", "met" } { printf "%-64s %-30s %s\n", $$1, $$2, $$3 }' build-bench/goals.tsv

CLANG_FORMAT ?= clang-format-14
FILES ?= $(shell git ls-files '*.cpp' '*.h' ':!:tests/includerule/*')
format:
	$(CLANG_FORMAT) -i $(FILES)

clean:
	rm -rf $(BUILD) build-bench build-sanitize build-fuzz
