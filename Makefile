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

# The gallery: every scene, mission start and dialog as a PNG under build/screenshots, pixel-checked;
# GL=es draws it on OpenGL ES 3.0 as a phone does, under build/screenshots-es.
GL ?= desktop
screenshots: build
	GL=$(GL) scripts/screenshots $(BUILD) build/screenshots$(if $(filter es,$(GL)),-es)

clean:
	rm -rf build
