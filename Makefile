# The two commands of the README. Each installs what is missing and builds first.
PRESET ?= default
BUILD := build/$(PRESET)

.PHONY: play test build deps bench clean

play: build
	$(BUILD)/app/bootcamp

test: build
	ctest --preset $(PRESET)

build: deps
	@[ -f $(BUILD)/build.ninja ] || cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

deps:
	@scripts/install-deps

bench: build
	scripts/run-benchmarks $(BUILD)

clean:
	rm -rf build
