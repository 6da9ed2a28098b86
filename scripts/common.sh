# Shared steps of the set-up scripts: install, configure, build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc)"
# the one build tree of run.sh and test.sh
BUILD_DIR="${MV_BUILD_DIR:-$ROOT/build}"
# how long apt waits for a package lock that another install holds (seconds)
APT_LOCK_WAIT="${MV_APT_LOCK_WAIT:-900}"

# apt-get that waits while another program holds the package locks: dpkg's
# lock through apt's own timeout, the package lists' lock (apt-get update)
# by trying again
apt_get() {
  local deadline=$((SECONDS + APT_LOCK_WAIT)) out rc
  while true; do
    set +e
    out="$(apt-get -o DPkg::Lock::Timeout="$APT_LOCK_WAIT" "$@" 2>&1)"
    rc=$?
    set -e
    if [ $rc -eq 0 ]; then
      [ -z "$out" ] || printf '%s\n' "$out"
      return 0
    fi
    if grep -q -E 'Could not get lock|Unable to acquire|Unable to lock' <<<"$out" && [ $SECONDS -lt $deadline ]; then
      echo "== waiting for the package lock held by another install"
      sleep 5
      continue
    fi
    printf '%s\n' "$out" >&2
    return $rc
  done
}

install_packages() {
  local extra=("$@")
  local want=()
  mapfile -t want < <(grep -v '^#' "$ROOT/scripts/packages.txt" | grep -v '^$')
  want+=("${extra[@]}")
  local missing=()
  for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "== installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# configure: the build tree (Release, unity build, Clang: it compiles our
# sources with about half the processor time GCC needs, which is most of CI)
configure() {
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMV_UNITY_BUILD=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
}

# build [TARGET ...]: configures the build tree and builds the targets
# given, or everything
build() {
  configure
  if [ $# -gt 0 ]; then
    cmake --build "$BUILD_DIR" -j "$JOBS" --target "$@"
  else
    cmake --build "$BUILD_DIR" -j "$JOBS"
  fi
}

# bauwarnungen LOG...: the warnings in a build's output (configure and
# build) that fail a run: the compiler's in our sources (Debian's headers
# are not ours), each place once, and the build system's own (AutoMoc,
# AutoUic, AutoRcc, CMake; not CMake's about Debian's files), each with the
# lines up to the next empty one, which name the file and the cause
bauwarnungen() {
  { grep -hE '^[^ :]+:[0-9]+:[0-9]+: warning:' "$@" || true; } | grep -v '^/usr/' | sort -u || true
  awk '/^(AutoMoc|AutoUic|AutoRcc) warning/ || (/^CMake ([A-Za-z]+ )?Warning/ && !/ at \/usr\//) { block = 1 }
       block { print; if ($0 == "") block = 0 }' "$@"
}

# ccache_counts: "<hits> <misses>" of the compiler cache of this build tree
# (counted since the cache was made)
ccache_counts() {
  local dir
  command -v ccache >/dev/null || { echo "0 0"; return 0; }
  dir="$(sed -n 's/^MV_CCACHE_FOLDER:INTERNAL=//p' "$BUILD_DIR/CMakeCache.txt" 2>/dev/null)"
  [ -n "$dir" ] || { echo "0 0"; return 0; }
  CCACHE_DIR="$dir" ccache --print-stats 2>/dev/null | awk -F'\t' '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hit += $2 }
    $1 == "cache_miss" { miss = $2 }
    END { printf "%d %d\n", hit, miss }'
}

# einmal_starten PIDFILE PROGRAM [ARG ...]: starts the program in the
# background unless the process the pid file names still runs that program
# (one service per installation). Checked and started under a lock (the
# program does not inherit it), so two scripts at once start one. DIENST is
# the process id of the program started, empty when one ran already.
einmal_starten() {
  local pidfile="$1" fd alt
  shift
  exec {fd}>>"$pidfile.lock"
  flock "$fd"
  alt="$(cat "$pidfile" 2>/dev/null || true)"
  # (a program rebuilt since it started shows its file as deleted)
  if [[ "$alt" =~ ^[0-9]+$ ]] && [ "$(readlink "/proc/$alt/exe" 2>/dev/null | sed 's/ (deleted)$//')" = "$(readlink -f "$1")" ]; then
    DIENST=""
  else
    "$@" {fd}>&- &
    DIENST=$!
    echo "$DIENST" >"$pidfile"
  fi
  exec {fd}>&-
}

# dienst_beenden PID: SIGTERM, and SIGKILL when it has not ended 10 s later
dienst_beenden() {
  local pid="$1"
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.2
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# firebird_antwortet DATABASE: the Firebird server of the database
# ("host[/port]:path") accepts the login of MV_TEST_SERVER_USER /
# MV_TEST_SERVER_PASSWORD and reads the database. The database (a probe of
# its own, in a folder the server may write in) is made when missing.
firebird_antwortet() {
  local db="$1"
  local -x ISC_USER="${MV_TEST_SERVER_USER:-SYSDBA}" ISC_PASSWORD="${MV_TEST_SERVER_PASSWORD:-}"
  printf 'select 1 from rdb$database;\n' | timeout 30 isql-fb -q "$db" >/dev/null 2>&1 && return 0
  printf "create database '%s';\n" "$db" | timeout 30 isql-fb -q >/dev/null 2>&1 || return 1
  printf 'select 1 from rdb$database;\n' | timeout 30 isql-fb -q "$db" >/dev/null 2>&1
}

# firebird_bereit DATABASE SECONDS START...: the server of the probe database
# answers (firebird_antwortet): started by the command unless it answers
# already (whatever else runs under the name firebird), then waited for,
# SECONDS at most; fails when it does not answer by then
firebird_bereit() {
  local db="$1" frist="$2" ende
  shift 2
  firebird_antwortet "$db" && return 0
  echo "== starting the Firebird server"
  "$@" || true
  ende=$((SECONDS + frist))
  until firebird_antwortet "$db"; do
    [ "$SECONDS" -lt "$ende" ] || return 1
    sleep 0.5
  done
}
