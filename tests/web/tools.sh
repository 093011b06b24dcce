#!/usr/bin/env bash
# Installs the web edition's checks, Lighthouse and axe-core, at the exact
# versions tests/web/tools/package-lock.json pins, into build-web/tools/
# (npm ci, no install scripts run); again only when the lock file changed.
# Debian's npm is installed first when no npm is on the path (a fresh
# Debian 12 has Node.js 18 without it).
#   bash tests/web/tools.sh     prints the folder that holds node_modules/
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! command -v npm >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends nodejs npm >&2
fi
dest=build-web/tools
mkdir -p "$dest"
if ! cmp -s tests/web/tools/package-lock.json "$dest/package-lock.json" || [ ! -d "$dest/node_modules" ]; then
  cp tests/web/tools/package.json tests/web/tools/package-lock.json "$dest/"
  (cd "$dest" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >&2)
fi
echo "$PWD/$dest"
