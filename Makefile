# Thin wrapper around CMake: make run · make web · make test · make bench · make fuzz · make install
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
JOBS := $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 600

PREFIX ?= /usr/local

.PHONY: run web web-build web-deps web-screenshots test bench fuzz build deps test-deps clean install

deps:
	@bash tools/ensure_packages.sh run

test-deps:
	@bash tools/ensure_packages.sh test

build: deps
	@cmake -S . -B build $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DTOMBI_TESTS=OFF >/dev/null
	@cmake --build build -j $(JOBS)

# The game `make run` starts (another build of it with TOMBI_BIN=...).
TOMBI_BIN ?= ./build/tombi

# A game ended by Ctrl-C, SIGHUP, SIGQUIT or SIGTERM (status 128 + the signal) hands that
# signal on to make, which ends by it as the game did: no error line, and the shell gets the
# game's status (make ends a SIGQUIT with a status of its own). The recipe's shell stays until
# make has taken the signal: make waits for it there, and reaps nothing behind its own back.
run: build
	@$(TOMBI_BIN) || { status=$$?; case $$status in 129|130|131|143) trap '' HUP INT QUIT TERM; \
	  kill -s $$(kill -l $$status) $$PPID; bit=$$((1 << (status - 129))); \
	  while pending=$$(sed -n 's/^ShdPnd:[[:space:]]*//p' /proc/$$PPID/status 2>/dev/null) && \
	    [ -n "$$pending" ] && [ $$((0x$$pending & bit)) != 0 ]; do :; done; exit 0;; esac; \
	  exit $$status; }

# The browser version: built into build-web/ and served from there on 127.0.0.1; for a phone
# on the local network, WEB_HOST=0.0.0.0 (or one of the machine's addresses) serves it there
# and prints the addresses to open.
WEB_PORT ?= 8000
WEB_HOST ?= 127.0.0.1

web-deps:
	@bash tools/ensure_web.sh test

web-build:
	@bash tools/ensure_web.sh build
	@bash tools/build_web.sh build-web

web: web-build
	@node tools/serve_web.mjs build-web/site $(WEB_PORT) $(WEB_HOST)

# The README's pictures of the page, as the browser test takes them.
web-screenshots: web-build web-deps
	@TOMBI_WEB_SCREENSHOTS=docs/screenshots node tests/web/browser_test.mjs build-web/site

# Warnings are errors here and in CI, never in a user's `make run`.
test: test-deps web-deps
	@cmake -S . -B build-test $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DTOMBI_SANITIZE=ON -DTOMBI_WERROR=ON >/dev/null
	@ln -sfn build-test/compile_commands.json compile_commands.json
	@cmake --build build-test -j $(JOBS)
	@cd build-test && ctest --output-on-failure -j $(JOBS)

bench:
	@bash tools/ensure_packages.sh bench
	@cmake -S . -B build-bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DTOMBI_TESTS=OFF -DTOMBI_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@bash bench/run.sh build-bench
	@bash tools/ensure_web.sh test
	@bash tools/build_web.sh build-bench/web >/dev/null
	@node bench/web_bench.mjs build-bench/web/site

# `make test` fuzzes the game for a minute and the key decoder for half of one; this runs
# each for FUZZ_SECONDS (FUZZ_JOBS processes).
fuzz: test-deps
	@bash fuzz/run.sh $(FUZZ_SECONDS) game
	@bash fuzz/run.sh $(FUZZ_SECONDS) decoder
	@bash fuzz/run.sh $(FUZZ_SECONDS) history

# bin/tombi, share/man/man6/tombi.6 and share/doc/tombi/README.md under PREFIX, all of it
# under DESTDIR when that is given (for packaging).
install: build
	@DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

clean:
	rm -rf build build-test build-bench build-fuzz build-web
