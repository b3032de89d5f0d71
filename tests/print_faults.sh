#!/bin/sh
# Faults met while a program writes its output: each must end the run with one message (or the
# signal's own status) and leave an old OUT byte for byte as it was, alone in its folder.
#   print_faults.sh FAULT PROGRAM INPUT_DIR WORK_DIR EXT
# EXT is stl or 3mf (PROGRAM is polymesh, OUT its print file) or txt (PROGRAM is polysolve, OUT
# the first solution file of --write). FAULT is
#   full-disk    a small tmpfs that the test mounts in a mount namespace of its own (skipped
#                with status 77 where mounting is not allowed);
#   size-limit   ulimit -f;
#   HUP, INT, QUIT, TERM  the signal, sent once the new file has its first bytes;
#   kind         OUT a FIFO, a device node made here (where mknod is allowed), a link to either,
#                or a folder: refused, and left as it was;
#   memory       ulimit -v from a few megabytes up until the run has enough: every run short of
#                memory must say so (skipped with 77 where no limit lets the program start, as
#                in a sanitizer build).
fault=$1 program=$2 inputs=$3 scratch=$4 ext=$5
work=$scratch/$fault.$ext
rm -rf "$work" "$work.inputs" && mkdir -p "$work" "$work.inputs" || exit 2
trap 'rm -rf "$work.inputs"' EXIT
fail() {
  echo "$fault, .$ext: $*"
  exit 1
}
if [ "$ext" = txt ]; then out=out-1.txt; else out=out.$ext; fi

# The inputs: small (an output larger than the disk and the size limit), long (an output that
# takes long to write: thousands of rounded single cells, hundreds of megabytes of STL and tens
# of 3MF, or a solution file of 64 MB), and large (an input of 64 MB). A puzzle's notes before
# its drawing make it large, and every solution file repeats them.
notes_before() { # NOTES INPUT FILE
  { yes "Notes on the puzzle, which every solution file written from it repeats." |
    head -c "$1"; echo; cat "$2"; } >"$3"
}
case $ext in
txt)
  notes_before 262144 "$inputs/polysolve/pentominoes.txt" "$work.inputs/small.txt" &&
    notes_before 64000000 "$inputs/polysolve/pentominoes.txt" "$work.inputs/long.txt" &&
    ln -s long.txt "$work.inputs/large.txt"
  ;;
*)
  cp "$inputs/piecegen/checkerboard_99.txt" "$work.inputs/small.txt" &&
    sed 's/PolyminoType=1/PolyminoType=5/' "$inputs/piecegen/checkerboard_99.txt" >"$work.inputs/long.txt" &&
    if [ "$fault" = memory ]; then
      notes_before 64000000 "$inputs/piecegen/checkerboard_99.txt" "$work.inputs/large.txt"
    fi
  ;;
esac || exit 2
# Writes OUT in FOLDER from the given input.
write() { # small|long|large FOLDER
  if [ "$ext" = txt ]; then
    "$program" "$work.inputs/$1.txt" --print 1 --write "$2/out-%d.txt"
  elif [ "$1" = long ]; then
    "$program" pieces "$work.inputs/long.txt" --assembled --segments 24 -o "$2/$out"
  else
    "$program" pieces "$work.inputs/$1.txt" --assembled -o "$2/$out"
  fi
}

# The old OUT, and afterwards: it must be unchanged, and alone in its folder.
old_bytes() { printf 'the old output\000\377\r\n'; }
old() { old_bytes >"$1/$out"; }
check_left() {
  old_bytes | cmp -s - "$1/$out" || fail "the old OUT was changed"
  left=$(ls -A "$1")
  [ "$left" = "$out" ] || fail "left beside OUT: $left"
}
# The last line the run wrote (polysolve's count comes before its message).
message_of() { printf '%s\n' "$1" | tail -n 1; }
expect_message() { # STATUS OUTPUT EXPECTED
  [ "$1" -eq 1 ] || fail "status $1 (expected 1): $2"
  [ "$(message_of "$2")" = "$3" ] || fail "message '$(message_of "$2")' (expected '$3')"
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
  message=$(write small "$work" 2>&1)
  expect_message $? "$message" "error: $work/$out cannot be written: No space left on device"
  check_left "$work"
  umount "$work"
  ;;
size-limit)
  old "$work"
  message=$(
    ulimit -f 64
    write small "$work" 2>&1
  )
  expect_message $? "$message" "error: $work/$out cannot be written: File too large"
  check_left "$work"
  ;;
HUP | INT | QUIT | TERM)
  ulimit -c 0 # no core file from SIGQUIT
  mkdir "$work/out"
  # The run is stopped once its new file has bytes, and the signal sent while it stands still,
  # so that it lands before the rename; a run that ends first is tried again. The file is
  # looked for without a pause: a solution file can be written and renamed within 50 ms.
  attempt=0
  while [ "$attempt" -lt 20 ]; do
    attempt=$((attempt + 1))
    old "$work/out"
    # A background job of a shell script starts with SIGINT and SIGQUIT ignored; this one
    # takes them as a run in the foreground would.
    case $ext in
    txt) env --default-signal=HUP,INT,QUIT,TERM "$program" "$work.inputs/long.txt" --print 1 --write "$work/out/out-%d.txt" >/dev/null & ;;
    *) env --default-signal=HUP,INT,QUIT,TERM "$program" pieces "$work.inputs/long.txt" --assembled --segments 24 -o "$work/out/$out" & ;;
    esac
    pid=$!
    deadline=$(($(date +%s) + 60))
    until [ -n "$(find "$work/out" -name "$out.tmp-*" -size +0 2>/dev/null)" ]; do
      [ "$(date +%s)" -le "$deadline" ] || fail "no new file was written within a minute"
      kill -0 "$pid" 2>/dev/null || break
    done
    kill -STOP "$pid" 2>/dev/null
    if [ -n "$(find "$work/out" -name "$out.tmp-*" 2>/dev/null)" ]; then
      kill -"$fault" "$pid"
      kill -CONT "$pid"
      wait "$pid"
      status=$?
      case $fault in HUP) expected=129 ;; INT) expected=130 ;; QUIT) expected=131 ;; TERM) expected=143 ;; esac
      [ "$status" -eq "$expected" ] || fail "status $status (expected $expected)"
      check_left "$work/out"
      rm -rf "$work"
      exit 0
    fi
    kill -CONT "$pid" 2>/dev/null
    wait "$pid"
    rm -f "$work/out/"*
  done
  fail "the run ended 20 times before it could be stopped while writing"
  ;;
kind)
  # Each kind of file that is not a regular one, and a link to it: the run is refused before
  # it writes anything, and the file is still there, of its kind.
  mkfifo "$work/fifo" || exit 2
  mkdir "$work/folder" || exit 2
  kinds="fifo:-p folder:-d"
  if mknod "$work/device" c 1 3 2>/dev/null; then kinds="$kinds device:-c"; fi
  for kind in $kinds; do
    name=${kind%%:*} test=${kind#*:}
    mkdir "$work/out"
    for through in "" link; do
      if [ -z "$through" ]; then mv "$work/$name" "$work/out/$out"; else ln -s "../$name" "$work/out/$out"; fi
      message=$(write small "$work/out" 2>&1)
      expect_message $? "$message" "error: $work/out/$out is not a regular file"
      [ "$(ls -A "$work/out")" = "$out" ] || fail "left beside OUT: $(ls -A "$work/out")"
      if [ -z "$through" ]; then
        [ "$test" "$work/out/$out" ] && [ ! -L "$work/out/$out" ] || fail "the $name was changed"
        mv "$work/out/$out" "$work/$name"
      else
        [ -L "$work/out/$out" ] && [ "$test" "$work/$name" ] || fail "the link to the $name was changed"
        rm "$work/out/$out"
      fi
    done
    rmdir "$work/out" || fail "left: $(ls -A "$work/out")"
  done
  ;;
memory)
  # A sanitizer build reserves terabytes of address space up front, which no limit allows.
  (
    ulimit -v 1048576 && "$program" --version >/dev/null 2>&1
  ) || {
    echo "SKIP: this build does not start under an address-space limit"
    exit 77
  }
  short=0
  for limit in 8192 12288 16384 24576 32768 49152 65536 98304 131072 196608 262144 524288 1048576; do
    old "$work"
    message=$(
      ulimit -v "$limit" || exit 200
      write large "$work" 2>&1
    )
    status=$?
    [ "$status" -ne 200 ] || {
      echo "SKIP: ulimit -v cannot be set here"
      exit 77
    }
    [ "$status" -eq 127 ] && continue # the loader found no room for the libraries
    # The small input too, which needs little memory, but threads whose stacks may not fit:
    # fewer threads (or none) do the work then.
    small=$(
      ulimit -v "$limit"
      write small "$work.inputs" 2>&1
    )
    small_status=$?
    case $small_status:$(message_of "$small") in
    0:* | "1:error: $work.inputs/small.txt: out of memory" | "1:error: $work.inputs/$out cannot be written: out of memory") ;;
    *) fail "the small input under $limit KiB: status $small_status: $small" ;;
    esac
    rm -f "$work.inputs/$out" "$work.inputs"/out-*
    [ "$status" -eq 0 ] && break
    case $(message_of "$message") in
    "error: $work.inputs/large.txt: out of memory" | "error: $work/$out cannot be written: out of memory")
      [ "$status" -eq 1 ] || fail "under $limit KiB: status $status (expected 1): $message"
      check_left "$work"
      short=$((short + 1))
      ;;
    *) fail "under $limit KiB: status $status: $message" ;;
    esac
  done
  [ "$status" -eq 0 ] || fail "no limit up to 1 GiB was enough"
  [ "$short" -gt 0 ] || fail "no limit was short of memory"
  echo "passed: $short limits short of memory, each said so"
  ;;
*)
  fail "unknown fault"
  ;;
esac
rm -rf "$work"
