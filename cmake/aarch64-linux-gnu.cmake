# Cross build for aarch64 Linux (the processor of arm64-v8a phones) with Debian's cross compiler and
# the arm64 -dev packages installed beside the host's by multiarch (scripts/install-deps --arm64). Its
# programs run under qemu-aarch64: ctest starts each test through CMAKE_CROSSCOMPILING_EMULATOR, and the
# tests that run the game itself start it through the same emulator (BOOTCAMP_GAME in the tests).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Multiarch keeps the arm64 libraries under /usr/lib/aarch64-linux-gnu of the host's own root.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# aarch64 has fused multiply-adds, which GCC uses wherever it may; x86-64 without -march has none. Our
# own code is kept from fusing, so its arithmetic rounds as on the desktop (Debian's arm64 libraries
# are built as Debian builds them).
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off")
set(CMAKE_CXX_FLAGS_INIT "-ffp-contract=off")
