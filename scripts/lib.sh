# Shared by the scripts: build folder, PostgreSQL binaries and the life cycle
# of a private cluster listening only on a Unix socket.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PGBIN="${PGBIN:-/usr/lib/postgresql/15/bin}"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
# Parallel jobs of the build and of CTest; several builds sharing a machine set fewer.
JOBS="${NURSE_JOBS:-$(nproc)}"

# Runs a PostgreSQL server program as the cluster's account: as root the
# server runs as "postgres", otherwise as the calling user.
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

pg_superuser() {
  if [ "$(id -u)" -eq 0 ]; then echo postgres; else id -un; fi
}

# build [cmake --build options]: configure (once) and build with ccache outside the clone.
build() {
  export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/nursestation-ccache}"
  export CCACHE_BASEDIR="$ROOT"
  export CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros}"
  mkdir -p "$CCACHE_DIR"
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$BUILD_DIR" "$@" -- -j"$JOBS"
}

# cluster_init DATADIR SOCKETDIR SUPERUSER_AUTH
# Creates a cluster that serves only its Unix socket, which only the server's
# account (and root) may open. The administrator signs on with SUPERUSER_AUTH;
# every other role, the employees, with their password.
cluster_init() {
  local data="$1" sock="$2" superauth="$3"
  local su; su="$(pg_superuser)"
  mkdir -p "$data" "$sock"
  if [ "$(id -u)" -eq 0 ]; then chown postgres "$data" "$sock"; fi
  chmod 700 "$data"
  as_pg "$PGBIN/initdb" -D "$data" -U "$su" -E UTF8 --locale=C.UTF-8 \
        --auth-local="$superauth" --auth-host=reject >/dev/null \
    || { echo "initdb failed for $data" >&2; return 1; }
  cat > "$data/pg_hba.conf" <<HBA
# Only the Unix socket is served. The administrator by $superauth, everyone else by password.
local all $su $superauth
local all all scram-sha-256
HBA
  cat >> "$data/postgresql.conf" <<CONF

# Private server of the nurse station: Unix socket only.
listen_addresses = ''
unix_socket_directories = '$sock'
unix_socket_permissions = 0700
password_encryption = 'scram-sha-256'
CONF
  if [ "$(id -u)" -eq 0 ]; then chown postgres "$data/pg_hba.conf" "$data/postgresql.conf"; fi
}

# cluster_start DATADIR LOGFILE [extra server options]
cluster_start() {
  local data="$1" log="$2"; shift 2
  if [ -f "$data/postmaster.pid" ]; then
    local pid; pid="$(head -n1 "$data/postmaster.pid")"
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      return 0
    fi
    # The server that wrote it is gone.
    rm -f "$data/postmaster.pid"
  fi
  if [ "$(id -u)" -eq 0 ]; then touch "$log"; chown postgres "$log"; fi
  as_pg "$PGBIN/pg_ctl" -D "$data" -l "$log" -w -t 60 ${1:+-o "$*"} start >/dev/null \
    || { echo "PostgreSQL did not start; see $log" >&2; tail -n 20 "$log" >&2; return 1; }
}

cluster_stop() {
  local data="$1"
  [ -f "$data/postmaster.pid" ] || return 0
  as_pg "$PGBIN/pg_ctl" -D "$data" -m fast -w -t 30 stop >/dev/null 2>&1 \
    || as_pg "$PGBIN/pg_ctl" -D "$data" -m immediate -w -t 30 stop >/dev/null 2>&1 || true
}

# psql as the cluster's superuser through the socket.
pg_admin() {
  local sock="$1"; shift
  psql -X -q -v ON_ERROR_STOP=1 -h "$sock" -U "$(pg_superuser)" "$@"
}
