#!/usr/bin/env bash
# Installs what the browser build needs: Debian's Emscripten and Chromium, the tools that unpack
# and prepare Debian's source packages (and the apt source line for them), optipng for the
# pictures, and the test's npm packages from their lock file. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/../.."
PACKAGES=(emscripten chromium dpkg-dev tcl optipng)
# A node from elsewhere serves as well as Debian's.
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || PACKAGES+=(nodejs npm)
SUDO=
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then SUDO=sudo; fi
fi
need_update=0
# Source packages: a deb-src entry beside the binary one, same archive and suites.
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  main=/etc/apt/sources.list.d/debian.sources
  if [ ! -f "$main" ]; then
    echo "web setup: add a deb-src line for Debian's archive to the apt sources (no $main to copy)"
    exit 1
  fi
  # The first stanza is the main archive; the same entry with source types.
  awk 'BEGIN { RS = ""; ORS = "\n" } NR == 1' "$main" | sed 's/^Types:.*/Types: deb-src/' \
    | $SUDO tee /etc/apt/sources.list.d/fernwhistle-src.sources >/dev/null
  need_update=1
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" = 1 ]; then
  if [ "$(id -u)" -ne 0 ] && [ -z "$SUDO" ]; then
    echo "web setup: run as root:  apt-get update && apt-get install -y ${missing[*]}"
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  [ ${#missing[@]} -gt 0 ] && $SUDO apt-get install -y -qq "${missing[@]}"
fi
if [ ! -d web/test/node_modules ] || [ web/test/package-lock.json -nt web/test/node_modules ]; then
  (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
fi
echo "web setup: ready"
