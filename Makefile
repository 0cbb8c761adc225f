# The commands of the README. Each installs what is missing and builds first.
# `make play ARGS="play --headless --seconds 5"` passes ARGS to the game.
PRESET ?= default
BUILD := build/$(PRESET)
ARGS ?=

.PHONY: play test build deps bench screenshots clean

play: build
	$(BUILD)/app/bootcamp $(ARGS)

test: build
	ctest --preset $(PRESET)

build: deps
	@[ -f $(BUILD)/build.ninja ] || cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

deps:
	@scripts/install-deps

bench: build
	scripts/run-benchmarks $(BUILD)

# The gallery: every scene, mission start and dialog as a PNG under build/screenshots, pixel-checked.
screenshots: build
	scripts/screenshots $(BUILD) build/screenshots

clean:
	rm -rf build
