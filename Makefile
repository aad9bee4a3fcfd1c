# Front door for people and CI: every target installs what the build needs,
# configures CMake and builds.  Two trees:
#   build/            optimised programs in build/bin/
#   build/sanitize/   the same programs and all tests, with ASan and UBSan
JOBS ?= 2

.PHONY: run test build deps clean

deps:
	@bash scripts/install-deps

build: deps
	@cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLON_TESTS=OFF >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	@bash scripts/make-demo build/bin
	@cd build/bin && ./quillon

test: deps
	@cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLON_SANITIZE=ON >/dev/null
	@cmake --build build/sanitize -j $(JOBS)
	@cd build/sanitize && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build
