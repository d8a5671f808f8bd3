# Debian packages the build, the program and the tests need; sourced by the other scripts.
VELMORA_PACKAGES=(
  cmake ninja-build g++ pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev fonts-liberation2
  qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite tzdata
  # The translations: lupdate and lrelease at build time, Qt's own texts (its dialogs) at run time.
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libsdl2-dev libsdl2-mixer-dev libpulse-dev libasound2-dev libaubio-dev
  libfluidsynth-dev fluid-soundfont-gm libfftw3-dev
  pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber
  desktop-file-utils appstream dpkg-dev file lintian
  xvfb dbus-daemon at-spi2-core libatspi2.0-dev
  # speech-dispatcher's synthesiser on most desktops (it recommends it): the Orca test always
  # speaks through it.
  orca speech-dispatcher-espeak-ng libxtst-dev
  # French speech rendered for the detector's speech bench and tests.
  espeak-ng
  # The voice classifier (tools/classer_voix.py) and the guitars of two SoundFonts it is checked
  # against besides FluidR3's.
  python3-sklearn timgm6mb-soundfont musescore-general-soundfont-small
)

# Only for the fuzzers (clang with libFuzzer).
VELMORA_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Installs what is missing, or says how to when not root. Exits non-zero when it cannot.
velmora_install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local line="apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. As root, run: apt-get update && $line" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  $line
}
