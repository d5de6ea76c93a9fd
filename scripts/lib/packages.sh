# The one way the project's scripts install Debian packages; source it after cd-ing to the source root.
#   install_missing WHO PACKAGE...   installs those of the packages that are missing, quiet when none is; WHO names
#                                    the script in its messages. Exits the script, naming the packages, when it cannot.
#   as_root WHO COMMAND...           runs a command as root: directly when root, through sudo when there is one.

as_root() {
  local who=$1
  shift
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "$who: '$*' needs root, and this is not root and has no sudo" >&2
    exit 1
  fi
}

install_missing() {
  local who=$1 p
  shift
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
    echo "$who: these Debian packages are missing: ${missing[*]}" >&2
    echo "$who: this is not root and has no sudo: install them as root (apt-get install ${missing[*]}), then run this again" >&2
    exit 1
  fi
  echo "$who: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # careful: a machine's package lists may be old or missing, so they are read afresh before every install
  if ! as_root "$who" apt-get update -qq || ! as_root "$who" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; then
    echo "$who: could not install ${missing[*]} (apt-get's error above); install them, then run this again" >&2
    exit 1
  fi
}
