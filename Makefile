# vantor: set-up commands. Each target installs what is missing first.
# As many jobs as there are cores, but no more than memory holds: a compile of the heaviest units takes about
# 1.2 GB and a link up to 2.2 GB with line tables, so a job is given 1.5 GB of what is available (links are held
# to their own pool by CMakeLists.txt).
JOBS ?= $(shell m=$$(awk '/MemAvailable/ {print int($$2 / 1572864)}' /proc/meminfo); n=$$(nproc); \
          [ "$${m:-1}" -lt 1 ] && m=1; [ "$${m:-$$n}" -lt "$$n" ] && echo "$$m" || echo "$$n")
BUILD ?= build
SAN_BUILD ?= build-sanitize
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# Another AMF3 library for the side-by-side benchmark (bench_amf_side): a built copy outside the tree
# (benchmarks/amf/sidebyside/CMakeLists.txt says what the folder must hold), else its sources, when the folder
# beside the repository holds them, built by `make bench` into the bench tree with that library's own Makefile and
# flags. Neither: that benchmark is not built.
REFERENCE_AMF_DIR ?=
REFERENCE_AMF_SRC ?= ../shared/reference/amf-cpp
# Warnings stop the build only where we run it: `make test` (and CI through it) turns them into errors. Left
# empty, a build keeps what its folder was configured with, so `make run` after `make test` rebuilds nothing
# (the flag is on every compile line).
WERROR ?=

.PHONY: deps build run zone test test-sanitize bench fuzz clean

deps:
	@scripts/install-deps

build: deps
	@# Line tables (-g1) are what a crash's backtrace needs: full debug information made the logic module 1 GB and
	@# its compiles and links twice as heavy.
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(WERROR),-DVT_WERROR=$(WERROR)) \
	  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The client; the local zone server beside it when the default server entry is on loopback and free.
# DEV=1: the development build (its GM console), and that zone server runs every account's GM lines.
run: build
	@scripts/run-with-zone $(BUILD) $(if $(filter-out 0,$(DEV)),dev)

# The local zone server in the foreground (its store in $$XDG_DATA_HOME/vantor-zone/).
zone: build
	$(BUILD)/tools/zone/vantor-zone

test: WERROR = ON
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Line tables are all the sanitizers' reports need: full debug information made this tree 30 GB and the logic
# module 1 GB, which the launcher's road test downloads, signs and stores, and a CI disk ran out under it.
test-sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVT_SANITIZE=ON \
	  -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
	  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@# -LE long-road: the first-hour road plays tens of fights and would take most of the sanitized run.
	@# intercept_tls_get_addr=0: clang 14's leak checker can take a dynamic TLS block for an old glibc layout
	@# and crash its tracer at exit, depending only on where the block lands (google/sanitizers#1322).
	ASAN_OPTIONS=intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS) -LE long-road

bench: deps
	@if [ -z "$(REFERENCE_AMF_DIR)" ] && [ -f "$(REFERENCE_AMF_SRC)/src/deserializer.hpp" ]; then \
	  mkdir -p $(BENCH_BUILD) && rm -rf $(BENCH_BUILD)/reference-amf && cp -R "$(REFERENCE_AMF_SRC)" $(BENCH_BUILD)/reference-amf && \
	  chmod -R u+w $(BENCH_BUILD)/reference-amf && \
	  CXXFLAGS=-O2 $(MAKE) -s -C $(BENCH_BUILD)/reference-amf libamf.a >/dev/null; fi
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVT_BENCH=ON -DVT_TESTS=OFF \
	  $(if $(REFERENCE_AMF_DIR),-DVT_REFERENCE_AMF_DIR=$(REFERENCE_AMF_DIR),$(if $(wildcard $(REFERENCE_AMF_SRC)/src/deserializer.hpp),-DVT_REFERENCE_AMF_DIR=$(abspath $(BENCH_BUILD)/reference-amf))) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@# Every program runs; a program that fails (a crash at exit too) fails the target once all have run.
	@failed=""; for b in $$(find $(BENCH_BUILD)/benchmarks -type f -executable -name 'bench_*' ! -name '*.so' | sort); do \
	  echo "== $$b"; $$b || failed="$$failed $$(basename $$b)($$?)"; done; \
	  if [ -n "$$failed" ]; then echo "bench: failed:$$failed"; exit 1; fi

# Every fuzz target for FUZZ_SECONDS each; corpora are kept under $(FUZZ_BUILD)/corpus/.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVT_FUZZ=ON -DVT_TESTS=OFF \
	  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
