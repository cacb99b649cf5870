# Shared by run.sh and test.sh: installs the Debian packages the project needs and configures a build.
# Sourced, not run.

# What building and running the program needs.
# Media clips play through Qt Multimedia over GStreamer: its good, bad, ugly and libav plugins
# decode the WAV, MP3, MIDI (fluidsynth, with a small General MIDI sound font) and old AVI codecs
# books carry.
REMONT_RUN_PACKAGES="cmake ninja-build g++ ccache pkg-config zlib1g-dev qt6-base-dev libqt6opengl6-dev libgl-dev
  libx11-dev fonts-dejavu-core fonts-liberation2 qt6-translations-l10n qt6-multimedia-dev
  gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-libav
  timgm6mb-soundfont"
# What the tests and benchmarks need besides: GoogleTest, Google Benchmark, libgumbo (the tag
# parser's benchmark compares against it), Xvfb for the tests that need a real X server.
REMONT_TEST_PACKAGES="libgtest-dev libgmock-dev googletest libbenchmark-dev libgumbo-dev xvfb x11-utils clang-format
  desktop-file-utils"

# remont_install_packages PACKAGE...: installs those of the packages that are missing.
remont_install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "remont: installing missing packages: ${missing[*]}"
  # The variable is part of the command, so it reaches apt-get through sudo too (sudo does not
  # pass the caller's environment on).
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then apt=(sudo "${apt[@]}"); else
      echo "remont: these Debian packages are missing and I am neither root nor able to sudo: ${missing[*]}" >&2
      return 1
    fi
  fi
  "${apt[@]}" update -qq || { echo "remont: apt-get update failed (no network to the package registry?)" >&2; return 1; }
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" ||
    { echo "remont: apt-get install failed for: ${missing[*]}" >&2; return 1; }
}

# remont_configure BUILD_DIR [cmake options...]
# Runs CMake every time: packages installed since the last run (GoogleTest, Google Benchmark)
# are then found, and the options given take effect in an existing build folder.
remont_configure() {
  local dir="$1"; shift
  cmake -S "$REMONT_TOP" -B "$dir" -G Ninja "$@"
}
