#!/bin/sh
# Kills (SIGKILL) a thousand saves and a thousand score updates on each
# path a file takes (replaced beside itself, changed in place, through a
# symbolic link) and prints what was lost and what was left behind.
#
#   sh tests/kill_figures.sh [rounds]     (after sh tools/test)
set -eu
cd "$(dirname "$0")/.."
QUARN_KILL_ROUNDS="${1:-1000}" build-test/quarn_tests --gtest_filter='KillSoak.*' | grep -E '^(saves|scores) |FAILED|PASSED'
