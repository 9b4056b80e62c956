# Shared by scripts/run and scripts/test: install what is missing, configure and build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

install_packages() {
  local wanted installed missing=()
  mapfile -t wanted < <(grep -v '^\s*#' "$ROOT/scripts/packages.txt" | sed '/^\s*$/d')
  # One query for all of them: the check stays short at every start.
  installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null | awk '/ install ok installed$/ {print $1}')"
  for p in "${wanted[@]}"; do
    grep -qxF "$p" <<<"$installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Both scripts share one build tree with one set of options: a tree either made is the other's as it
# stands, so going from one to the other never flips an option, re-runs CMake or recompiles.
TESSAROX_OPTIONS=(-DTESSAROX_BUILD_TESTS=ON -DTESSAROX_BUILD_BENCH=ON -DTESSAROX_FUZZ=ON)

configure() {
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja "${TESSAROX_OPTIONS[@]}"
}

# Configures only a tree that has not been configured yet: afterwards the build itself re-runs CMake
# when a build file changed, and a configure with nothing changed would only cost its seconds.
configure_once() {
  [ -f "$BUILD_DIR/CMakeCache.txt" ] && [ -f "$BUILD_DIR/build.ninja" ] || configure
}

# Builds the given targets (all of them when none is given).
build() {
  local targets=()
  (($#)) && targets=(--target "$@")
  cmake --build "$BUILD_DIR" -j "$(nproc)" "${targets[@]}"
}
