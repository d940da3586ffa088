# Thin wrapper around CMake: make run · make web · make test · make bench · make fuzz
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
JOBS := $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 600

.PHONY: run web web-build web-deps web-screenshots test bench fuzz build deps clean

deps:
	@bash tools/ensure_packages.sh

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
	@node tools/serve_web.mjs build-web $(WEB_PORT)

# The README's pictures of the page, as the browser test takes them.
web-screenshots: web-build web-deps
	@TOMBI_WEB_SCREENSHOTS=docs/screenshots node tests/web/browser_test.mjs build-web

test: deps web-deps
	@cmake -S . -B build-test $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DTOMBI_SANITIZE=ON >/dev/null
	@cmake --build build-test -j $(JOBS)
	@cd build-test && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B build-bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DTOMBI_TESTS=OFF -DTOMBI_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@bash bench/run.sh build-bench
	@bash tools/ensure_web.sh test
	@bash tools/build_web.sh build-bench/web >/dev/null
	@node bench/web_bench.mjs build-bench/web

# `make test` fuzzes for a minute; this runs for FUZZ_SECONDS (FUZZ_JOBS processes).
fuzz: deps
	@bash fuzz/run.sh $(FUZZ_SECONDS)

clean:
	rm -rf build build-test build-bench build-fuzz build-web
