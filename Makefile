# Kalmote: the two everyday commands are `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
RELEASE_BUILD ?= build-release
JOBS ?= $(shell nproc)
DEMO_DIR ?= demo

.PHONY: all build programs release test unit e2e run demo sanitize-test fuzz fuzz-ci bench format format-check clean

all: build

# Each goal first installs the Debian packages it needs that are missing (tools/packages.txt),
# then configures the build once.
CONFIGURE = test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja

build:
	@tools/install-packages.sh test
	@$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

# Only the programs, not the tests: what `make run` needs (kal, VSK and kal-read-ics, which
# reads iCalendar files for kal).
programs:
	@tools/install-packages.sh run
	@$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target kal VSK kal-read-ics

# The programs as an optimised build: the compiler warns differently at -O3, and warnings
# are errors in every build type (CI builds this once).
release:
	@tools/install-packages.sh run
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target kal VSK kal-read-ics

# Each test's result on one line that fits the terminal (see tools/ctest-brief.sh).
CTEST = tools/ctest-brief.sh --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test: build
	$(CTEST)

unit: build
	$(CTEST) -L unit

e2e: build
	$(CTEST) -L e2e

# The demo year, kept outside the build tree so that `make clean` leaves the user's pages:
# formatted once for each new year, then kal starts on it.
demo: programs
	@tools/make-demo.sh $(BUILD) $(DEMO_DIR)

# kal takes the whole terminal: run it from one, not through a pipe.
run: demo
	@[ -t 0 ] && [ -t 1 ] || { echo "make run starts kal full-screen: run it in a terminal, not through a pipe or a script" >&2; exit 1; }
	cd $(DEMO_DIR) && $(abspath $(BUILD))/kal

# The programs, stripped, and their manual pages: make install PREFIX=$HOME/.local (DESTDIR for
# packaging). Only the programs are built for it, not the tests and benchmarks. kal finds
# kal-read-ics in ../libexec/kalmote/ from its own directory.
PREFIX ?= /usr/local
STRIP ?= strip
.PHONY: install
install: programs
	install -d $(DESTDIR)$(PREFIX)/bin $(DESTDIR)$(PREFIX)/libexec/kalmote $(DESTDIR)$(PREFIX)/share/man/man1
	install -m 755 -s --strip-program=$(STRIP) $(BUILD)/kal $(BUILD)/VSK $(DESTDIR)$(PREFIX)/bin/
	install -m 755 -s --strip-program=$(STRIP) $(BUILD)/kal-read-ics $(DESTDIR)$(PREFIX)/libexec/kalmote/
	install -m 644 doc/kal.1 doc/VSK.1 $(DESTDIR)$(PREFIX)/share/man/man1/

sanitize-test:
	@tools/install-packages.sh test
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DKAL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -L unit

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true
	@python3 bench/idle_cpu.py $(BUILD)
	@python3 bench/first_frame.py $(BUILD)
	@python3 bench/index_rebuild_bytes.py $(BUILD)
	@python3 bench/installed_size.py $(BUILD)
	@python3 bench/ics_read_time.py $(BUILD)

# A short fuzzing run (what CI does), and a longer one: FUZZ_SECONDS=3600 make fuzz.
fuzz-ci:
	@tools/install-packages.sh ci
	FUZZ_BUILD=$(FUZZ_BUILD) tools/fuzz-ci.sh

fuzz:
	@tools/install-packages.sh ci
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=$${FUZZ_SECONDS:-600} tools/fuzz-ci.sh

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails, naming the files, where the tree differs from .clang-format (CI runs it).
format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(RELEASE_BUILD)
