#!/usr/bin/env bash
# A private PostgreSQL cluster for one test run, started before the tests that need it and
# stopped after them. The machine's own PostgreSQL service is neither used nor touched.
#
#   pgcluster.sh start DIR   create a fresh cluster, start it and write its address to DIR/uri
#   pgcluster.sh stop DIR    stop the cluster DIR records and remove its folders
#
# DIR belongs to one build folder, so two build folders testing at the same time each have
# their own cluster. The cluster itself lives in a private folder made by mktemp under /tmp:
# a Unix socket path must stay under ~107 bytes, and the server refuses to run as root, so a
# root run hands the folder to the postgres user and runs the server as that user.
set -euo pipefail
umask 077

if [ $# -ne 2 ] || { [ "$1" != start ] && [ "$1" != stop ]; }; then
  echo "usage: $0 start|stop DIR" >&2
  exit 2
fi
action=$1
state=$(realpath -m -- "$2")
# The server's programs resolve paths relative to their working folder; the caller's may not
# be readable by the postgres user.
cd /

say() { echo "pgcluster: $*" >&2; }
die() { say "$*"; exit 1; }

# Debian keeps the server's programs out of PATH, under /usr/lib/postgresql/VERSION/bin.
find_bindir() {
  local d candidates=()
  [ -n "${KELVARA_PG_BINDIR:-}" ] && candidates+=("$KELVARA_PG_BINDIR")
  candidates+=(/usr/lib/postgresql/15/bin)
  while IFS= read -r d; do candidates+=("$d"); done < <(printf '%s\n' /usr/lib/postgresql/*/bin | sort -V -r)
  command -v pg_config >/dev/null 2>&1 && candidates+=("$(pg_config --bindir)")
  command -v initdb >/dev/null 2>&1 && candidates+=("$(dirname "$(command -v initdb)")")
  for d in "${candidates[@]}"; do
    if [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ] && [ -x "$d/pg_isready" ]; then
      echo "$d"
      return 0
    fi
  done
  return 1
}

# Runs a server program as OWNER: directly when that is who we are, else through runuser.
as_owner() {
  local owner=$1
  shift
  if [ "$(id -un)" = "$owner" ]; then
    "$@"
  else
    runuser -u "$owner" -- "$@"
  fi
}

# Stops the cluster DIR records (if its server still runs) and removes its folder and the
# address file. Returns non-zero when something could not be cleaned up.
stop_recorded() {
  [ -f "$state/cluster" ] || { rm -f "$state/uri"; return 0; }
  local root owner bindir pid
  root=$(cat "$state/cluster")
  # Never remove anything but a folder this script made.
  case "$root" in
    /tmp/kelvara-pg.*) ;;
    *) say "$state/cluster names '$root', which is no test cluster folder; left alone"; return 1 ;;
  esac
  [[ "$root" =~ ^/tmp/kelvara-pg\.[A-Za-z0-9]+$ ]] || { say "odd cluster folder name '$root'; left alone"; return 1; }
  if [ -f "$root/data/postmaster.pid" ]; then
    owner=$(stat -c %U "$root/data")
    if bindir=$(find_bindir) &&
      { as_owner "$owner" "$bindir/pg_ctl" -D "$root/data" -m fast -w -t 30 stop >/dev/null 2>&1 ||
        as_owner "$owner" "$bindir/pg_ctl" -D "$root/data" -m immediate -w -t 30 stop >/dev/null 2>&1; }; then
      :
    else
      # A server that does not answer pg_ctl: end it only when the recorded process really is
      # this cluster's postmaster (a process id may have been reused since).
      pid=$(head -n 1 "$root/data/postmaster.pid" 2>/dev/null || true)
      if [[ "$pid" =~ ^[0-9]+$ ]] && [ -r "/proc/$pid/cmdline" ] &&
        tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qF -- "$root/data"; then
        kill -KILL "$pid" 2>/dev/null || true
      fi
    fi
  fi
  rm -rf -- "$root" || { say "could not remove $root"; return 1; }
  rm -f "$state/cluster" "$state/uri"
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

start() {
  # A cluster left by an aborted run is stopped first; should that fail, the new cluster does
  # not depend on it (a folder of its own and a free port), so the run goes on.
  stop_recorded || say "warning: the cluster of an earlier run could not be cleaned up completely"

  local bindir owner root password port opts started=0 deadline uri
  bindir=$(find_bindir) || die "no PostgreSQL server programs (initdb, pg_ctl) found; scripts/setup.sh installs them"
  if [ "$(id -u)" -eq 0 ]; then
    owner=postgres
    id -u "$owner" >/dev/null 2>&1 || die "running as root, but there is no '$owner' user to run the server as"
  else
    owner=$(id -un)
  fi

  mkdir -p -- "$state"
  root=$(mktemp -d /tmp/kelvara-pg.XXXXXXXX)
  # Recorded at once, so that stop can clean up whatever happens next.
  echo "$root" >"$state/cluster"
  chmod 0700 "$root"

  # Local (socket) connections are trusted: the socket sits in a folder only the owner can
  # enter. TCP on 127.0.0.1 is open to every user of the machine, so it asks for a password
  # (a superuser can run programs as the server's user).
  password=$(od -An -N24 -tx1 /dev/urandom | tr -d ' \n')
  printf '%s\n' "$password" >"$root/pwfile"
  if [ "$owner" != "$(id -un)" ]; then
    chown "$owner:" "$root" "$root/pwfile"
  fi

  if ! as_owner "$owner" "$bindir/initdb" -D "$root/data" -U postgres -E UTF8 --locale=C.UTF-8 \
    --auth-local=trust --auth-host=scram-sha-256 --pwfile="$root/pwfile" --no-sync \
    >"$root/initdb.log" 2>&1; then
    cat "$root/initdb.log" >&2
    stop_recorded || true
    die "initdb failed"
  fi
  rm -f "$root/pwfile"

  # Durability is worth nothing in a cluster that is thrown away after the run.
  for _ in 1 2 3; do
    port=$(free_port)
    opts="-c port=$port -c listen_addresses=127.0.0.1 -c unix_socket_directories=$root"
    opts+=" -c unix_socket_permissions=0700 -c fsync=off -c synchronous_commit=off"
    opts+=" -c full_page_writes=off -c wal_level=minimal -c max_wal_senders=0 -c shared_buffers=32MB"
    if as_owner "$owner" "$bindir/pg_ctl" -D "$root/data" -l "$root/server.log" -o "$opts" \
      -w -t 60 start >"$root/pg_ctl.log" 2>&1; then
      started=1
      break
    fi
    # Another program may have taken the port between the choice and the start: try another.
    grep -qE 'could not (bind|create listen socket)|Address already in use' "$root/server.log" 2>/dev/null || break
  done

  if [ "$started" -eq 1 ]; then
    deadline=$((SECONDS + 30))
    until "$bindir/pg_isready" -q -h "$root" -p "$port" -U postgres -d postgres -t 5; do
      if [ "$SECONDS" -ge "$deadline" ]; then
        started=0
        break
      fi
      sleep 0.2
    done
  fi

  if [ "$started" -ne 1 ]; then
    say "the PostgreSQL server did not start; pg_ctl said:"
    cat "$root/pg_ctl.log" >&2 || true
    say "server log:"
    cat "$root/server.log" >&2 || true
    stop_recorded || true
    exit 1
  fi

  uri="postgresql:///postgres?host=$root&port=$port&user=postgres&password=$password"
  printf '%s\n' "$uri" >"$state/uri.new"
  mv -f "$state/uri.new" "$state/uri"
  echo "pgcluster: PostgreSQL $("$bindir/pg_ctl" --version | awk '{print $3}') running as $owner in $root, socket there, TCP 127.0.0.1:$port"
}

case "$action" in
  start) start ;;
  stop)
    stop_recorded || die "the cluster could not be cleaned up completely"
    echo "pgcluster: stopped"
    ;;
esac
