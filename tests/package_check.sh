#!/bin/sh
# Checks what `cmake --install` and `cpack -G DEB` put out: the programs and their manual
# pages, and nothing else. Each page must render with `man -l` without a warning and name its
# program; the package must depend on what the programs need at run time.
#   package_check.sh BUILD_DIR WORK_DIR VERSION PROGRAM...
# Ends with status 77 (skipped) where man or dpkg-deb is missing, unless CI is set.
build=$1 work=$2 version=$3
shift 3
for tool in man dpkg-deb cpack; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed"
    [ -n "$CI" ] && exit 1
    exit 77
  fi
done
rm -rf "$work" && mkdir -p "$work" || exit 2
failed=0
fail() { echo "FAILED: $*"; failed=1; }

expected_files() {  # PREFIX: the files that should be there, sorted
  for program; do echo "$prefix/bin/$program"; echo "$prefix/share/man/man1/$program.1"; done |
    sort
}

# The install tree.
cmake --install "$build" --prefix "$work/install" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; exit 1; }
prefix=. expected_files "$@" >"$work/install.expected"
(cd "$work/install" && find . ! -type d | sort) >"$work/install.actual"
diff -u "$work/install.expected" "$work/install.actual" ||
  fail "the install tree holds other files than the programs and their pages"
for program; do
  [ -x "$work/install/bin/$program" ] || fail "$program is not installed as a program"
  page=$work/install/share/man/man1/$program.1
  [ -f "$page" ] || continue
  MANWIDTH=80 man --warnings -l "$page" >"$work/$program.txt" 2>"$work/$program.warnings"
  if [ -s "$work/$program.warnings" ]; then
    cat "$work/$program.warnings"
    fail "man -l warns about the page of $program"
  fi
  grep -q "^NAME" "$work/$program.txt" && grep -Eq "^ *$program +- " "$work/$program.txt" ||
    fail "the page of $program does not name it"
  grep -q "$version" "$work/$program.txt" || fail "the page of $program lacks version $version"
done

# The Debian package: the same files under /usr, in folders of their own and nothing else.
(cd "$work" && cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake") \
  >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/*.deb)
[ "$(echo "$deb" | wc -l)" -eq 1 ] || { echo "cpack made no single package: $deb"; exit 1; }
prefix=./usr expected_files "$@" >"$work/deb.expected"
for folder in ./usr/ ./usr/bin/ ./usr/share/ ./usr/share/man/ ./usr/share/man/man1/; do
  echo "$folder" >>"$work/deb.expected"
done
sort -o "$work/deb.expected" "$work/deb.expected"
dpkg-deb -c "$deb" | awk '{print $6}' | sort >"$work/deb.actual"
diff -u "$work/deb.expected" "$work/deb.actual" ||
  fail "the package holds other files than the programs and their pages"
dpkg-deb -c "$deb" | grep '^-' | grep -v '^-rwxr-xr-x.*/usr/bin/' | grep -v '^-rw-r--r--.*/man1/' &&
  fail "a file of the package has the wrong mode"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package is not version $version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
needs="libc6 libstdc++6"
for program; do
  [ "$program" = polymesh ] && needs="$needs zlib1g libfreetype6 libfontconfig1 libpolyclipping22"
done
for package in $needs; do
  echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -Fqx "$package" ||
    fail "the package does not depend on $package"
done
# lib3mf is the tests' reader alone: no program links it.
echo "$depends" | grep -q lib3mf && fail "the package depends on lib3mf"

# The packed programs run.
mkdir -p "$work/unpacked" && dpkg-deb -x "$deb" "$work/unpacked" || exit 1
for program; do
  "$work/unpacked/usr/bin/$program" >/dev/null 2>&1
  [ $? -lt 126 ] || fail "the packed $program does not run"
done
exit $failed
