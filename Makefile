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

run: build
	@./build/tombi

# The browser version: built into build-web/ and served from there on 127.0.0.1.
WEB_PORT ?= 8000

web-deps:
	@bash tools/ensure_web.sh test

web-build:
	@bash tools/ensure_web.sh build
	@bash tools/build_web.sh build-web

web: web-build
	@node tools/serve_web.mjs build-web/site $(WEB_PORT)

# The README's pictures of the page, as the browser test takes them.
web-screenshots: web-build web-deps
	@TOMBI_WEB_SCREENSHOTS=docs/screenshots node tests/web/browser_test.mjs build-web/site

# Warnings are errors here and in CI, never in a user's `make run`.
test: test-deps web-deps
	@cmake -S . -B build-test $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DTOMBI_SANITIZE=ON -DTOMBI_WERROR=ON >/dev/null
	@ln -sfn build-test/compile_commands.json compile_commands.json
	@cmake --build build-test -j $(JOBS)
	@cd build-test && ctest --output-on-failure -j $(JOBS)

bench: test-deps
	@cmake -S . -B build-bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DTOMBI_TESTS=OFF -DTOMBI_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@bash bench/run.sh build-bench
	@bash tools/ensure_web.sh test
	@bash tools/build_web.sh build-bench/web >/dev/null
	@node bench/web_bench.mjs build-bench/web/site

# `make test` fuzzes for a minute; this runs for FUZZ_SECONDS (FUZZ_JOBS processes).
fuzz: test-deps
	@bash fuzz/run.sh $(FUZZ_SECONDS)

# bin/tombi, share/man/man6/tombi.6 and share/doc/tombi/README.md under PREFIX, all of it
# under DESTDIR when that is given (for packaging).
install: build
	@DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

clean:
	rm -rf build build-test build-bench build-fuzz build-web
