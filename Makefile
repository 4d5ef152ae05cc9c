# Front door: `make run` and `make test` set everything up first.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# The generator is chosen in the recipe, after deps has installed ninja (and
# CMake finds ccache then): chosen when make starts, a fresh clone's first
# command would configure without them and the second would rebuild all.
# A build folder keeps the generator it was made with.

.PHONY: deps configure build run test bench perf soak format clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) \
		$$([ -f $(BUILD)/CMakeCache.txt ] || ! command -v ninja >/dev/null || echo -G Ninja) \
		-DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program it runs, not the tests and benchmarks.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target brimlet
	@scripts/run-brimlet $(BUILD)/src/brimlet

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

perf: build
	@scripts/perf $(BUILD)

# Two hours of churn, RSS each minute: `scripts/soak BUILD --minutes N` for less.
soak: build
	@scripts/soak $(BUILD)

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD)
