# Sourced by scripts/test and scripts/run: installs, non-interactively, the Debian packages this
# project needs that the machine does not have yet. Nothing is installed when all are present.

CANDY_PACKAGES=(
  build-essential cmake ninja-build pkg-config g++ clang libclang-rt-14-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  rapidjson-dev libpng-dev zlib1g-dev libjpeg-dev libfreetype-dev libpugixml-dev
  libsdl2-dev libvorbis-dev libogg-dev fonts-dejavu-core xvfb xauth
)

candy_install_deps() {
  local missing=()
  local p
  for p in "${CANDY_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "missing packages and not root: ${missing[*]}" >&2
      return 1
    fi
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

candy_jobs() {
  nproc 2>/dev/null || echo 4
}
