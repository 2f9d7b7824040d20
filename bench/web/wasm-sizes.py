#!/usr/bin/env python3
# Where the browser build's code goes: the size of every function of a wasm that keeps its
# functions' names (QUORREL_WEB_PROFILING=1 QUORREL_WEB_BUILD=build-web-prof bash web/build),
# summed by the library it comes from (each function is looked up among the symbols of the
# libraries web/deps built and of the game's own libraries). Prints a Markdown table.
#
#   python3 bench/web/wasm-sizes.py build-web-prof [--top N]
import glob
import os
import re
import subprocess
import sys


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def functions(path):
    """(name, body size) of every function defined in the wasm."""
    data = open(path, "rb").read()
    assert data[:4] == b"\0asm", path + " is not a wasm"
    at, imported, bodies, names = 8, 0, [], {}
    while at < len(data):
        kind = data[at]
        size, at = leb(data, at + 1)
        end = at + size
        if kind == 2:  # imports: functions among them come first in the index space
            count, p = leb(data, at)
            for _ in range(count):
                for _ in range(2):
                    n, p = leb(data, p)
                    p += n
                what = data[p]
                p += 1
                if what == 0:
                    imported += 1
                    _, p = leb(data, p)
                elif what == 1:
                    p += 1
                    flags, p = leb(data, p)
                    _, p = leb(data, p)
                    if flags & 1:
                        _, p = leb(data, p)
                elif what == 2:
                    flags, p = leb(data, p)
                    _, p = leb(data, p)
                    if flags & 1:
                        _, p = leb(data, p)
                elif what == 3:
                    p += 2
                else:
                    _, p = leb(data, p + 1)
        elif kind == 10:
            count, p = leb(data, at)
            for _ in range(count):
                n, q = leb(data, p)
                bodies.append(q - p + n)
                p = q + n
        elif kind == 0:
            n, p = leb(data, at)
            if data[p:p + n] == b"name":
                p += n
                while p < end:
                    sub = data[p]
                    length, p = leb(data, p + 1)
                    if sub == 1:
                        count, q = leb(data, p)
                        for _ in range(count):
                            index, q = leb(data, q)
                            n, q = leb(data, q)
                            names[index] = data[q:q + n].decode("utf-8", "replace")
                            q += n
                    p += length
        at = end
    return [(names.get(imported + i, "function %d" % (imported + i)), size) for i, size in enumerate(bodies)]


def owners(build):
    """Symbol name -> library, from the archives the build linked."""
    prefix = None
    cache = os.path.join(build, "CMakeCache.txt")
    for line in open(cache):
        if line.startswith("QUORREL_WEB_PREFIX:"):
            prefix = line.split("=", 1)[1].strip()
    archives = glob.glob(os.path.join(prefix, "lib", "*.a")) + glob.glob(os.path.join(build, "libquorrel_*.a"))
    table = {}
    for archive in archives:
        library = re.sub(r"^lib|\.a$", "", os.path.basename(archive))
        for demangle in ([], ["-C"]):
            out = subprocess.run(["llvm-nm", "--defined-only", "--no-sort", *demangle, archive],
                                 capture_output=True, text=True).stdout
            for line in out.splitlines():
                parts = line.split(" ", 2)
                if len(parts) == 3 and parts[1].lower() == "t":
                    table.setdefault(parts[2], library)
    return table


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-web-prof"
    top = int(sys.argv[sys.argv.index("--top") + 1]) if "--top" in sys.argv else 0
    wasm = os.path.join(build, "quorrel.wasm")
    table = owners(build)
    sums, biggest = {}, []
    for name, size in functions(wasm):
        library = table.get(name)
        if library is None:
            library = "std and libc" if re.match(r"^(std::|__|operator|void std::|\w+ std::)", name) or "std::" in name[:40] \
                else "other (libc, runtime, unnamed)"
        sums[library] = sums.get(library, 0) + size
        biggest.append((size, name, library))
    total = sum(sums.values())
    print("| library | code | share |\n|---|---|---|")
    for library, size in sorted(sums.items(), key=lambda kv: -kv[1]):
        print("| %s | %.1f KB | %.1f %% |" % (library, size / 1024, 100 * size / total))
    print("| all | %.1f KB | |" % (total / 1024))
    if top:
        print("\n| function | library | code |\n|---|---|---|")
        for size, name, library in sorted(biggest, reverse=True)[:top]:
            print("| %s | %s | %.1f KB |" % (name[:80], library, size / 1024))


if __name__ == "__main__":
    main()
