# Cross-building for ARM64 Debian on an x86-64 Debian machine, with Debian's cross compilers and
# the project's libraries installed as :arm64 (scripts/cross-arm64.sh sets the machine up).
# The programs run at build time (the art generator) come from a build for this machine
# (-DTUMBRA_ARTGEN=...); the tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Headers and libraries of the target only; programs (ninja, ccache, pkg-config) of this machine.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the :arm64 packages' .pc files, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The :arm64 libraries sit in the multiarch folders of this machine's own root, where qemu finds
# the ARM64 loader and libraries without a separate sysroot.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
