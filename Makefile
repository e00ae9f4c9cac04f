# kanarie: `make run` plays, `make test` checks, `make bench` measures.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test bench build setup clean

setup:
	@sh scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@test -x $(BUILD)/bin/kanarie

run: build
	@$(BUILD)/bin/kanarie

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@sh bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD)
