# Shared by run.sh and test.sh: installs the Debian packages the project needs and configures a build.
# Sourced, not run.

REMONT_PACKAGES="cmake ninja-build g++ ccache pkg-config qt6-base-dev libqt6opengl6-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libgumbo-dev libx11-dev xvfb x11-utils
  fonts-dejavu-core"

remont_install_packages() {
  local missing=()
  for p in $REMONT_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "remont: installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "remont: these Debian packages are missing and I am neither root nor able to sudo: ${missing[*]}" >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq || { echo "remont: apt-get update failed (no network to the package registry?)" >&2; return 1; }
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
    { echo "remont: apt-get install failed for: ${missing[*]}" >&2; return 1; }
}

# remont_configure BUILD_DIR [cmake options...]
remont_configure() {
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$REMONT_TOP" -B "$dir" -G Ninja "$@" || return 1
  fi
}
