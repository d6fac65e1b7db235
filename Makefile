# Vellumo: build, run, test and benchmark.
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps configure build run test test-sanitize test-tsan install uninstall format-check bench bench-anchor fuzz clean

all: build

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) $(TEST_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program and what it finds beside itself (the "program" target: the
# blit library, the label stocks, the clip art, the help and the tips), no
# test, tool or benchmark.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target program
	$(BUILD)/bin/vellumo

# Every test, built with each warning an error. The tests a binary skips
# (a tool or a right this machine lacks) are listed after the run, with why.
test: TEST_FLAGS = -DVLM_WARNINGS_AS_ERRORS=ON
test: build
	@rm -f $(BUILD)/skipped-tests.txt
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen VLM_SKIPPED_LOG=$(CURDIR)/$(BUILD)/skipped-tests.txt \
	    ctest --output-on-failure -j $(JOBS) --timeout 600
	@if [ -s $(BUILD)/skipped-tests.txt ]; then echo "Skipped:"; sort $(BUILD)/skipped-tests.txt; fi

# Every test once more, each binary and the program under AddressSanitizer
# and UndefinedBehaviorSanitizer, in a build folder of its own: any read or
# write out of bounds, use after free, leak or undefined operation fails
# the test it happens in.
SANITIZE_BUILD ?= build-sanitize
SANITIZE = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja $(CMAKE_FLAGS) \
	    "-DCMAKE_C_FLAGS=$(SANITIZE)" "-DCMAKE_CXX_FLAGS=$(SANITIZE)" \
	    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
	    "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined" -DVLM_TEST_TIMEOUT=1800 >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@rm -f $(SANITIZE_BUILD)/skipped-tests.txt
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen VLM_SKIPPED_LOG=$(CURDIR)/$(SANITIZE_BUILD)/skipped-tests.txt \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --output-on-failure -j $(JOBS) --timeout 1800
	@if [ -s $(SANITIZE_BUILD)/skipped-tests.txt ]; then echo "Skipped:"; sort $(SANITIZE_BUILD)/skipped-tests.txt; fi

# The threaded code once more under ThreadSanitizer, in a build folder of
# its own: the printing, platform and barcode tests, and the render tool as
# its own tests and the typed codes' jobs run it (print jobs merged and
# drawn on several threads, read back by pdftoppm and zbarimg). A race ends
# the process it happens in, which fails its test; what is left out, and
# why, is in tests/sanitize/tsan.supp.
TSAN_BUILD ?= build-tsan
TSAN = -fsanitize=thread -fno-omit-frame-pointer
# The tests start pdftoppm and zbarimg, which read a PDF file and a picture
# back, from threaded processes: their children go on, as they do without
# the sanitizer.
TSAN_OPTIONS_RUN = TSAN_OPTIONS="suppressions=$(CURDIR)/tests/sanitize/tsan.supp halt_on_error=1 die_after_fork=0"
test-tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -G Ninja $(CMAKE_FLAGS) \
	    "-DCMAKE_C_FLAGS=$(TSAN)" "-DCMAKE_CXX_FLAGS=$(TSAN)" \
	    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread" \
	    "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread" -DVLM_TEST_TIMEOUT=1800 >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target test_printing test_platform test_barcode test_tools vlmrender
	cd $(TSAN_BUILD) && QT_QPA_PLATFORM=offscreen $(TSAN_OPTIONS_RUN) \
	    ctest --output-on-failure -j $(JOBS) --timeout 1800 -R '^test_(printing|platform|barcode)$$'
	cd $(TSAN_BUILD)/bin && QT_QPA_PLATFORM=offscreen $(TSAN_OPTIONS_RUN) \
	    ./test_tools --gtest_filter='VlmRender*:TypedCodesJob*'

# The programs (stripped), the label stocks, the help, the menu entry, the
# document type, the icons, the AppStream description and the manual pages
# under PREFIX, staged under DESTDIR when given (tests/install/check-install
# checks them). uninstall removes what the last install wrote (under the
# same DESTDIR), as its manifest in BUILD lists it (cmake/Uninstall.cmake).
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	@DESTDIR="$(DESTDIR)" cmake -DBUILD="$(abspath $(BUILD))" -P cmake/Uninstall.cmake

# Every C++ file of the tree as .clang-format lays it out (CI runs it after the tests).
format-check: deps
	@./scripts/check-format

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do \
	    if [ -f "$$b" ] && [ -x "$$b" ]; then QT_QPA_PLATFORM=offscreen "$$b" || exit 1; fi; \
	done

# The merged-label job beside a peer label program (glabels-3-batch, installed
# with apt when it is missing, as sqlite3 is): 1,000 and 10,000 records (SIZES), each run in
# a process of its own on 1, 8 and every core, with the job's numbered twin
# and its floor, and the colour card's bytes a page (bench/anchor/anchor.sh);
# the files kept in ANCHOR_DIR (a new temporary folder when empty).
ANCHOR_DIR ?=
bench-anchor: configure
	@command -v glabels-3-batch >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -q glabels
	@command -v sqlite3 >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -q sqlite3
	@cmake --build $(BUILD) -j $(JOBS) --target anchorjob vlmplace vlmrender
	@bench/anchor/anchor.sh $(BUILD)/bench/anchorjob $(ANCHOR_DIR)

# Every fuzz target (tests/fuzz/targets.h) under libFuzzer, in a clang build
# of its own: each runs for FUZZ_SECONDS on a corpus kept in
# $(FUZZ_BUILD)/corpus/<target>, seeded from tests/fuzz/corpus/<target> and
# tests/fuzz/regressions/<target>. Findings are written to
# $(FUZZ_BUILD)/findings/<target>; an input that once failed belongs in
# tests/fuzz/regressions/<target> (made with the first), which the tests read.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_FLAGS ?= -timeout=10 -rss_limit_mb=4096 -max_len=1048576
FUZZ_TARGETS ?= vlmfile picture rtf catalogue condition preferences clipart
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLM_FUZZ=ON \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	    "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
	    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	    mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/findings/$$t; \
	    echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	    QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=tests/fuzz/lsan.supp \
	        $(FUZZ_BUILD)/bin/fuzz_$$t $(FUZZ_FLAGS) -max_total_time=$(FUZZ_SECONDS) \
	        -dict=tests/fuzz/vlm.dict -artifact_prefix=$(FUZZ_BUILD)/findings/$$t/ \
	        $(FUZZ_BUILD)/corpus/$$t tests/fuzz/corpus/$$t $$(ls -d tests/fuzz/regressions/$$t 2>/dev/null) \
	        || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(TSAN_BUILD)
