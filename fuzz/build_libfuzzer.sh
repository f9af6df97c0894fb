#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (ASan and UBSan) in
# build/fuzz and, when given a number of seconds, fuzzes the data file reader
# that long with its corpus:
#   fuzz/build_libfuzzer.sh [seconds [libFuzzer options...]]
# Needs clang-14 and libclang-rt-14-dev (and python3). Not part of ./test.sh:
# the ordinary build replays the corpus as a test instead.
set -euo pipefail
cd "$(dirname "$0")/.."
cxx=${CXX_FUZZ:-clang++-14}
command -v "$cxx" >/dev/null || { echo "fuzz: $cxx is missing (apt-get install clang-14 libclang-rt-14-dev)" >&2; exit 1; }

out=build/fuzz
src=$out/src
mkdir -p "$src"
# clang has no CP932 literals: copy the sources with their literals escaped.
files=$(find foundation model -name '*.cpp' -o -name '*.h'; echo fuzz/data_file_fuzz.cpp)
python3 fuzz/cp932_literals.py . "$src" $files

flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -fno-omit-frame-pointer -I "$src" -Wno-invalid-source-encoding)
objs=()
for f in $(find "$src/foundation" "$src/model" -name '*.cpp') "$src/fuzz/data_file_fuzz.cpp"; do
  o=$out/obj/${f#$src/}.o
  mkdir -p "$(dirname "$o")"
  if [ ! -e "$o" ] || [ "$f" -nt "$o" ] || [ -n "$(find "$src" -name '*.h' -newer "$o" -print -quit)" ]; then
    "$cxx" "${flags[@]}" -c "$f" -o "$o" &
    # At most three compilers at a time: the machine is shared.
    while [ "$(jobs -rp | wc -l)" -ge 3 ]; do wait -n; done
  fi
  objs+=("$o")
done
wait
"$cxx" "${flags[@]}" "${objs[@]}" -lpthread -o "$out/fuzz_data_file"
echo "fuzz: built $out/fuzz_data_file"

if [ $# -ge 1 ]; then
  seconds=$1
  shift
  mkdir -p "$out/corpus" "$out/crashes"
  "$out/fuzz_data_file" -max_total_time="$seconds" -max_len=4096 -artifact_prefix="$out/crashes/" \
    -dict=fuzz/data_file.dict "$@" "$out/corpus" fuzz/corpus/data_file
fi
