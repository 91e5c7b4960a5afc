# The two commands a newcomer needs: `make run` and `make test`.
MAKEFLAGS += --no-print-directory
# Both install missing Debian packages, configure and build incrementally.

JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE   := build/release
TESTBUILD := build/asan
FUZZBUILD := build/fuzz
FUZZERS   := number currency fraction datetime form_reader csv_loader bound_edits
# `make fuzz`: seconds per target. The smoke run of `make test`: a fixed seed,
# the seed corpus and a few thousand mutations, at most a few seconds a target.
FUZZ_SECONDS       ?= 60
FUZZ_SMOKE_RUNS    ?= 20000
FUZZ_SMOKE_SECONDS ?= 5
MAIN_APP  := $(if $(wildcard apps/zymqix-stats/main.cpp),zymqix-stats,zymqix-demo)

.PHONY: run test deps bench docs fuzz fuzz-smoke clean configure-release configure-test configure-fuzz

deps:
	@./scripts/install-deps.sh

# Configuring again is cheap and repairs a half-configured folder.
configure-release: deps
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DZYMQIX_TESTS=OFF >/dev/null

configure-test: deps
	@cmake -S . -B $(TESTBUILD) -DCMAKE_BUILD_TYPE=Debug -DZYMQIX_SANITIZE=ON -DZYMQIX_BENCH=OFF >/dev/null

# clang with libFuzzer, ASan and UBSan, in a folder of its own; -O1 keeps the
# sanitizers' reports readable while running many inputs a second.
configure-fuzz: deps
	@cmake -S . -B $(FUZZBUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DZYMQIX_SANITIZE=ON -DZYMQIX_FUZZ=ON \
	  -DZYMQIX_TESTS=OFF -DZYMQIX_BENCH=OFF >/dev/null

run: configure-release
	cmake --build $(RELEASE) -j $(JOBS) --target $(MAIN_APP)
	./$(RELEASE)/apps/$(MAIN_APP) $(ARGS)

test: configure-test
	cmake --build $(TESTBUILD) -j $(JOBS)
	cd $(TESTBUILD) && ctest --output-on-failure -j $(JOBS) --no-tests=error
	@$(MAKE) fuzz-smoke

# New inputs go to a folder under build/ (libFuzzer writes to the first folder
# it is given); fuzz/corpus/<target>/ is only read. A crash is saved as
# $(FUZZBUILD)/artifacts/<target>-crash-...; copy it into fuzz/corpus/<target>/
# once fixed, so that the smoke run replays it from then on.
fuzz-smoke: configure-fuzz
	cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzzers
	@mkdir -p $(FUZZBUILD)/artifacts
	@for t in $(FUZZERS); do \
	  rm -rf $(FUZZBUILD)/smoke/$$t && mkdir -p $(FUZZBUILD)/smoke/$$t && \
	  echo "== fuzz smoke: $$t" && \
	  $(FUZZBUILD)/fuzz/$${t}_fuzz $(FUZZBUILD)/smoke/$$t fuzz/corpus/$$t -seed=1 \
	    -runs=$(FUZZ_SMOKE_RUNS) -max_total_time=$(FUZZ_SMOKE_SECONDS) -timeout=10 \
	    -artifact_prefix=$(FUZZBUILD)/artifacts/$$t- -print_final_stats=0 2>$(FUZZBUILD)/smoke/$$t.log \
	  || { tail -n 40 $(FUZZBUILD)/smoke/$$t.log; exit 1; }; \
	done

fuzz: configure-fuzz
	cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzzers
	@mkdir -p $(FUZZBUILD)/artifacts
	@for t in $(FUZZERS); do \
	  mkdir -p $(FUZZBUILD)/corpus/$$t && echo "== fuzz: $$t for $(FUZZ_SECONDS) s" && \
	  $(FUZZBUILD)/fuzz/$${t}_fuzz $(FUZZBUILD)/corpus/$$t fuzz/corpus/$$t \
	    -max_total_time=$(FUZZ_SECONDS) -timeout=10 -artifact_prefix=$(FUZZBUILD)/artifacts/$$t- \
	  || exit 1; \
	done

# The API reference from the public headers, in $(RELEASE)/docs/html; fails on
# any Doxygen warning.
docs: configure-release
	cmake --build $(RELEASE) --target zymqix_docs

bench: configure-release
	cmake --build $(RELEASE) -j $(JOBS)
	@for b in $(RELEASE)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf build
