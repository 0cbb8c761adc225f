# The commands of the README. Each installs what is missing and builds first.
# `make play ARGS="play --headless --seconds 5"` passes ARGS to the game.
PRESET ?= default
BUILD := build/$(PRESET)
ARGS ?=

.PHONY: play test test-libmain test-arm64 build deps bench bench-window screenshots screenshots-phone art clean

play: build
	$(BUILD)/app/bootcamp $(ARGS)

test: build
	ctest --preset $(PRESET)

build: deps
	@[ -f $(BUILD)/build.ninja ] || cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

# The shape of the Android build: every library position independent, the game also as libmain.so,
# which a small launcher starts through SDL_main as SDL's activity does (tests/app/android).
test-libmain: deps
	@[ -f build/libmain/build.ninja ] || cmake --preset libmain
	cmake --build --preset libmain --target main libmain_launcher
	ctest --preset libmain -R android

# The whole suite built for aarch64 (arm64-v8a phones) and run under qemu-aarch64; the tests that run
# the game start the arm64 game through the emulator too.
test-arm64:
	@scripts/install-deps --arm64
	@[ -f build/arm64/build.ninja ] || cmake --preset arm64
	cmake --build --preset arm64
	ctest --preset arm64

deps:
	@scripts/install-deps

bench: build
	scripts/run-benchmarks $(BUILD)

# Each gallery mission frame's time in a window against glxgears on the same virtual display, for the
# desktop and the phone quality profiles (a few minutes: each figure is a median of five runs).
bench-window: build
	@scripts/install-deps window-bench
	bench/window-frames $(BUILD)

# The gallery: every scene, mission start and dialog as a PNG under build/screenshots, pixel-checked;
# GL=es draws it on OpenGL ES 3.0 as a phone does, under build/screenshots-es.
GL ?= desktop
screenshots: build
	GL=$(GL) scripts/screenshots $(BUILD) build/screenshots$(if $(filter es,$(GL)),-es)

# The gallery as a phone and a tablet show it, on OpenGL ES: a 2400x1080 phone (20:9) with a 90 px
# notch, where every control a finger can reach, in play, in the menus and in the dialogs, must be
# 9 mm across (142 px at 400 dpi), and a 2048x1536 tablet (4:3, 94 px for 9 mm at 264 dpi); every
# picture checks the UI's rectangles against the safe area.
screenshots-phone: build
	GL=es SCREEN=2400x1080 SAFE_AREA=90,0,0,0 FINGERTIP=142 MENU_FINGERTIP=142 scripts/screenshots $(BUILD) build/screenshots-phone
	GL=es SCREEN=2048x1536 FINGERTIP=94 MENU_FINGERTIP=94 scripts/screenshots $(BUILD) build/screenshots-tablet

# The models: every script under art/ rebuilds its .glb under assets/models (Blender, for this target only).
art:
	@scripts/install-deps art
	scripts/make-art

clean:
	rm -rf build
