#!/bin/sh
# Faults that polymesh meets while it writes a print file, for either format: each must end the
# run without a half-written file beside OUT and with an old OUT as it was.
#   print_faults.sh FAULT POLYMESH INPUT_DIR WORK_DIR EXT
# FAULT is full-disk (a small tmpfs that the test mounts in a mount namespace of its own;
# skipped with status 77 where mounting is not allowed), size-limit (ulimit -f), or INT or
# TERM (the signal sent once the new file has its first bytes).
fault=$1 polymesh=$2 inputs=$3 work=$4/$1.$5 ext=$5
rm -rf "$work" && mkdir -p "$work" || exit 2
fail() {
  echo "$fault, .$ext: $*"
  exit 1
}
# The old OUT, and afterwards: it must be unchanged, and alone in its folder.
old() { echo "old print file" >"$1/out.$ext"; }
check_left() {
  [ "$(cat "$1/out.$ext")" = "old print file" ] || fail "the old OUT was changed"
  left=$(ls -A "$1")
  [ "$left" = "out.$ext" ] || fail "left beside OUT: $left"
}

case $fault in
full-disk)
  # Run again inside a mount namespace of its own, with a tmpfs of 64 KiB on the work folder.
  if [ -z "$PRINT_FAULTS_MOUNTED" ]; then
    for unshare in "unshare -m" "unshare -rm"; do
      if $unshare true 2>/dev/null; then
        PRINT_FAULTS_MOUNTED=1 exec $unshare sh "$0" "$@"
      fi
    done
    echo "SKIP: no mount namespace can be made here, so no tmpfs can be mounted"
    exit 77
  fi
  mount -t tmpfs -o size=64k tmpfs "$work" || {
    echo "SKIP: a tmpfs cannot be mounted here"
    exit 77
  }
  old "$work"
  message=$("$polymesh" pieces "$inputs/piecegen/checkerboard_99.txt" --assembled -o "$work/out.$ext" 2>&1)
  status=$?
  expected="error: $work/out.$ext cannot be written: No space left on device"
  [ "$status" -eq 1 ] || fail "status $status (expected 1): $message"
  [ "$message" = "$expected" ] || fail "message '$message' (expected '$expected')"
  check_left "$work"
  umount "$work"
  ;;
size-limit)
  old "$work"
  message=$(
    ulimit -f 64
    "$polymesh" pieces "$inputs/piecegen/checkerboard_99.txt" --assembled -o "$work/out.$ext" 2>&1
  )
  status=$?
  expected="error: $work/out.$ext cannot be written: File too large"
  [ "$status" -eq 1 ] || fail "status $status (expected 1): $message"
  [ "$message" = "$expected" ] || fail "message '$message' (expected '$expected')"
  check_left "$work"
  ;;
INT | TERM)
  # Thousands of rounded single cells: hundreds of megabytes of STL, tens of 3MF.
  sed 's/PolyminoType=1/PolyminoType=5/' "$inputs/piecegen/checkerboard_99.txt" >"$work/cells.txt"
  mkdir "$work/out"
  old "$work/out"
  # A background job of a shell script starts with SIGINT ignored; this one takes it as a run
  # in the foreground would.
  env --default-signal=INT "$polymesh" pieces "$work/cells.txt" --assembled --segments 24 -o "$work/out/out.$ext" &
  pid=$!
  tries=0
  until [ -n "$(find "$work/out" -name "out.$ext.tmp-*" -size +0 2>/dev/null)" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 1200 ] || fail "no new file was written within a minute"
    kill -0 "$pid" 2>/dev/null || fail "polymesh ended before it wrote anything"
    sleep 0.05
  done
  kill -"$fault" "$pid"
  wait "$pid"
  status=$?
  expected=130
  [ "$fault" = INT ] || expected=143
  [ "$status" -eq "$expected" ] || fail "status $status (expected $expected)"
  check_left "$work/out"
  ;;
*)
  fail "unknown fault"
  ;;
esac
rm -rf "$work"
