#!/usr/bin/env bash
# Set up, build and run on Debian 12.
#   ./build.sh run [vornak options]   install what is missing, build, run the game (data.win) up to
#                                     its main menu (without a display: offscreen until the main
#                                     menu shows, that frame in build/game.png)
#   ./build.sh test                   install what is missing, check the tree, build and run every
#                                     test but the engine's (the ci preset), then build the engine's
#                                     tests, the fuzz targets and the program under clang's address
#                                     and leak sanitizers, the engine's code under its
#                                     undefined-behaviour sanitizer too, and run them (the sanitize
#                                     preset); each step's time is printed as it ends
#   ./build.sh asan                   install what is missing, build and run the whole suite
#                                     under gcc's address and undefined-behaviour sanitizers
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"

packages=(
  cmake ninja-build g++ pkg-config ccache git
  zlib1g-dev libpng-dev libjpeg-dev libgif-dev libfreetype-dev libpcre3-dev libjson-c-dev libzip-dev
  libvorbis-dev libogg-dev libvorbisidec-dev libbox2d-dev libcurl4-openssl-dev libsdl2-dev
  libegl-dev libgl-dev libgl1-mesa-dri googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-ebgaramond-extra fonts-vlgothic fonts-arphic-gbsn00lp zip clang-format
  clang libclang-rt-dev lld python3
  # The whole-program runs on a real window: an X server of their own and its client library, and
  # the server's standard fonts, which SDL's message boxes are drawn in.
  xvfb xauth libx11-dev xfonts-base
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  local preset=$1
  export CCACHE_BASEDIR="$root"
  export CCACHE_NOHASHDIR=1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}

# The whole suite under the sanitizers, leak detection on: a build and run of its own, longer than
# the test command's. A whole-program run under them holds about 0.9 GB, so no more tests run at
# once than the memory free at the start holds at 1.5 GB each: on many cores and little memory
# (15 and 23 GB), twice the cores would have some killed for memory.
test_asan() {
  build asan
  local available_kb jobs
  available_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)
  jobs=$((available_kb * 2 / (3 * 1024 * 1024)))
  ((jobs >= 1)) || jobs=1
  ((jobs <= test_jobs)) || jobs=$test_jobs
  ctest --preset asan -j "$jobs"
}

# Runs a step of the test command and prints how long it took, so a log shows where the time goes.
step() {
  local name=$1 started=$SECONDS
  shift
  echo "==> $name"
  "$@"
  echo "==> $name: $((SECONDS - started)) s"
}

# A test spends more than half its time asleep (46 sampled: 0.58 s each, 0.26 s of it on a core):
# twice as many tests as cores keep the cores busy.
test_jobs=$(($(nproc) * 2))

case "${1:-}" in
  run)
    shift
    install_missing
    build default
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      # No display: an offscreen window through the boot and the whole splash (about 1550 frames
      # at 60 a second) until the main menu has faded in, then a screenshot of that frame.
      export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless
      case " $* " in
        *" --frames "*|*" -headless "*) ;;
        *) set -- "$@" --frames 1600 --screenshot "$root/build/game.png" ;;
      esac
    fi
    # The game (data.win beside vornak); -game build/default/app/vornak/demo.win runs the demo.
    exec "$root/build/default/app/vornak/vornak" "$@"
    ;;
  test)
    started=$SECONDS
    step "install" install_missing
    # The tree stays formatted: an unformatted C++ file fails the tests before the build.
    step "format check" "$root/tools/check-format.sh"
    # So does game code that hides its script: a bare content index, a cast variable, a global
    # through its target, a frame named after another function, a state number written as a real.
    step "game code check" "$root/tools/check-game-code.sh"
    # Each library declares every library whose headers its files include.
    step "dependency check" "$root/tools/check-deps.sh"
    # No folder holds more than 60 files at its top level: a bigger one splits by sub-area.
    step "folder check" "$root/tools/check-folders.sh"
    # Built-ins read their arguments in order, so a script sees the first wrong one's error.
    step "argument order check" python3 "$root/tools/check-builtin-arg-order.py" "$root/engine" "$root/game"
    # The guide to game code names only paths and lines the tree holds.
    step "guide check" python3 "$root/tools/check-doc-quotes.py" "$root"
    step "ci build" build ci
    step "ci tests" ctest --preset ci -j "$test_jobs"
    # The engine's own tests, the fuzz targets over their corpora and the program (the demo, the
    # game from its menu into a level) under the sanitizers: any report fails its test.
    step "sanitize build" build sanitize
    step "sanitize tests" ctest --preset sanitize -j "$test_jobs"
    echo "==> test: $((SECONDS - started)) s in all"
    ;;
  asan)
    install_missing
    test_asan
    ;;
  *)
    echo "usage: $0 run [vornak options] | test | asan" >&2
    exit 2
    ;;
esac
