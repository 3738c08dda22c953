#!/bin/sh
# The shared installation, for real: built and installed under a temporary
# root, then played by two unprivileged users made for the purpose, one
# game each. Both entries must reach the one score file, neither user may
# write the other's save, a player's SCORE line is ignored, and the running
# game holds no group right once it has started. Needs root (useradd,
# chown); the users and the root are removed again whatever happens.
#
#   sh tests/shared_install.sh [build-jobs]
set -eu

if [ "$(id -u)" != 0 ]; then
  echo "shared_install: must run as root (it makes two users)" >&2
  exit 1
fi
getent group games >/dev/null || { echo "shared_install: no group games" >&2; exit 1; }
jobs="${1:-$(nproc)}"
source_dir=$(cd "$(dirname "$0")/.." && pwd)

root=$(mktemp -d /tmp/quarn-shared.XXXXXX)
chmod 0755 "$root"
user_a="quarn_a_$$"
user_b="quarn_b_$$"
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  userdel -r "$user_a" >/dev/null 2>&1 || true
  userdel -r "$user_b" >/dev/null 2>&1 || true
  rm -rf "$root"
}
trap cleanup EXIT INT TERM

fail() {
  echo "shared_install: $*" >&2
  exit 1
}

state="$root/var/games/quarn"
# Unoptimised: the install and its rights are under test, not speed, and it
# builds in a fraction of the time.
cmake -S "$source_dir" -B "$root/build" -DQUARN_SHARED_INSTALL=ON -DCMAKE_INSTALL_PREFIX="$root/usr" \
  -DQUARN_STATE_DIR="$state" -DQUARN_TESTS=OFF -DQUARN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$root/build" -j "$jobs" --target quarn >/dev/null
cmake --install "$root/build" >"$root/install.log"
binary="$root/usr/bin/quarn"

[ "$(stat -c '%U:%G %a' "$state/scores")" = "root:games 664" ] || fail "score file is $(stat -c '%U:%G %a' "$state/scores")"
[ "$(stat -c '%U:%G %a' "$state")" = "root:games 755" ] || fail "state directory is $(stat -c '%U:%G %a' "$state")"
[ "$(stat -c '%G %a' "$binary")" = "games 2755" ] || fail "program is $(stat -c '%G %a' "$binary")"
[ -s "$state/scores" ] && fail "a new install has an empty score file"

for user in "$user_a" "$user_b"; do
  useradd -m -d "$root/home/$user" -s /bin/sh "$user"
  chmod 0755 "$root/home/$user"
  # A configuration that tries to send the scores elsewhere.
  printf 'KEYBOARD ROGUE\nSCORE %s\n' "$root/home/$user/elsewhere" >"$root/home/$user/QUARN.CNF"
  chown "$user" "$root/home/$user/QUARN.CNF"
done

# One game as the user: a new character of the given race, then save and
# quit, which enters the character on the list too. The keys come through a pipe, so the game
# waits for the last one; meanwhile its group ids are read.
play() {
  user="$1"
  race="$2"
  home="$root/home/$user"
  fifo="$root/keys.$user"
  mkfifo "$fifo"
  uid=$(id -u "$user")
  gid=$(id -g "$user")
  (cd "$home" && exec setpriv --reuid="$uid" --regid="$gid" --init-groups -- \
    env HOME="$home" QUARN_CONSOLE=headless "$binary" -n <"$fifo" >"$root/out.$user" 2>"$root/err.$user") &
  game_pid=$!
  exec 3>"$fifo"
  printf ' %sm\033a\r ' "$race" >&3
  # Waiting for a key means start-up is long over.
  tries=0
  until grep -q 'pipe_read' "/proc/$game_pid/wchan" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || fail "$user: the game never waited for a key"
    sleep 0.05
  done
  ids=$(awk '/^Gid:/ {print $2, $3, $4, $5}' "/proc/$game_pid/status")
  [ "$ids" = "$gid $gid $gid $gid" ] || fail "$user: the running game still holds group ids: $ids (own $gid)"
  groups=$(awk '/^Groups:/ {$1 = ""; print}' "/proc/$game_pid/status")
  case " $groups " in *" $(getent group games | cut -d: -f3) "*) fail "$user: the game is in group games" ;; esac
  printf '\030' >&3
  exec 3>&-
  wait "$game_pid" || fail "$user: the game ended with status $?: $(cat "$root/err.$user")"
  game_pid=""
  grep -q 'QUARN warning: SCORE ignored' "$root/err.$user" || fail "$user: no warning for the SCORE line"
  [ -e "$home/elsewhere" ] && fail "$user: a score file was made where the configuration said"
  [ "$(stat -c '%U %a' "$home/QUARN.SAV")" = "$user 600" ] || fail "$user: save is $(stat -c '%U %a' "$home/QUARN.SAV")"
  rm -f "$fifo"
}

# Two races, so the second character is never taken for the first one
# saved again (the list tells characters apart by their kind and start).
play "$user_a" a
play "$user_b" b

# Two entries of 73 bytes after the three version bytes, and the file is
# still root's, for the group.
[ "$(stat -c '%s' "$state/scores")" = 149 ] || fail "score file holds $(stat -c '%s' "$state/scores") bytes, not two entries"
[ "$(stat -c '%U:%G %a' "$state/scores")" = "root:games 664" ] || fail "score file became $(stat -c '%U:%G %a' "$state/scores")"
# Neither player can write the other's save (nor the score file by name).
for pair in "$user_a $user_b" "$user_b $user_a"; do
  set -- $pair
  if setpriv --reuid="$(id -u "$1")" --regid="$(id -g "$1")" --init-groups -- \
    sh -c "echo x >>'$root/home/$2/QUARN.SAV'" 2>/dev/null; then
    fail "$1 could write the save of $2"
  fi
  if setpriv --reuid="$(id -u "$1")" --regid="$(id -g "$1")" --init-groups -- \
    sh -c "echo x >>'$state/scores'" 2>/dev/null; then
    fail "$1 could write the score file without the game"
  fi
done
echo "shared_install: two players, two entries, no save of the other's writable, no group right held"
