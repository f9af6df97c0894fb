#!/usr/bin/env bash
# Runs a test program (or the part of it that GTEST_TOTAL_SHARDS and
# GTEST_SHARD_INDEX name) whole, its tests in a random order, and first says
# how to run the same order again. KORVALO_TEST_SEED fixes the order.
set -u
seed=${KORVALO_TEST_SEED:-$(($(date +%s%N) % 99999 + 1))}
echo "order: GTEST_TOTAL_SHARDS=${GTEST_TOTAL_SHARDS:-1} GTEST_SHARD_INDEX=${GTEST_SHARD_INDEX:-0}" \
  "$1 --gtest_shuffle --gtest_random_seed=$seed"
exec "$@" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
