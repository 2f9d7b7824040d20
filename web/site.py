#!/usr/bin/env python3
"""Assembles the static site from the browser build: page, script, game files, manifest, icons,
service worker (with the list of files to cache and a cache name that changes with them)."""
import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys

GAME = ["quorrel.js", "quorrel.wasm", "quorrel.data"]
PAGE = ["index.html", "quorrel-page.js", "manifest.webmanifest"]


def icon(svg, size, out, maskable=False):
    if not maskable:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", out, svg], check=True)
        return
    # A maskable icon keeps its picture inside the middle 80 %, on the game's navy.
    inner = int(size * 0.8)
    tmp = out + ".inner.png"
    subprocess.run(["rsvg-convert", "-w", str(inner), "-h", str(inner), "-o", tmp, svg], check=True)
    pad = (size - inner) // 2
    svg_wrap = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{size}" height="{size}"><rect width="{size}" height="{size}" fill="#101626"/>'
                f'<image x="{pad}" y="{pad}" width="{inner}" height="{inner}" xlink:href="{os.path.basename(tmp)}"/></svg>')
    wrap = out + ".svg"
    with open(wrap, "w") as f:
        f.write(svg_wrap)
    subprocess.run(["rsvg-convert", "-o", out, wrap], check=True, cwd=os.path.dirname(out))
    os.remove(tmp)
    os.remove(wrap)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--site", required=True)
    ap.add_argument("--root", required=True)
    a = ap.parse_args()
    a.site, a.build, a.root = (os.path.abspath(p) for p in (a.site, a.build, a.root))
    web = os.path.join(a.root, "web")
    if os.path.isdir(a.site):
        shutil.rmtree(a.site)
    os.makedirs(a.site)
    for name in GAME:
        src = os.path.join(a.build, name)
        if not os.path.isfile(src):
            sys.exit(f"web/site.py: {src} is missing (did the build fail?)")
        shutil.copy2(src, os.path.join(a.site, name))
    sizes = {name: os.path.getsize(os.path.join(a.site, name)) for name in GAME}
    for name in PAGE:
        with open(os.path.join(web, name)) as f:
            text = f.read()
        if name == "quorrel-page.js":
            text = text.replace("/*SIZES*/{}/*SIZES*/", json.dumps(sizes, sort_keys=True))
        with open(os.path.join(a.site, name), "w") as f:
            f.write(text)
    svg = os.path.join(a.root, "packaging", "quorrel.svg")
    icon(svg, 192, os.path.join(a.site, "icon-192.png"))
    icon(svg, 512, os.path.join(a.site, "icon-512.png"))
    icon(svg, 512, os.path.join(a.site, "icon-maskable-512.png"), maskable=True)
    # The connectivity probe's answer: any static host serves it; offline it is not there.
    with open(os.path.join(a.site, "online.txt"), "w") as f:
        f.write("ok\n")
    cached = ["./"] + sorted(n for n in os.listdir(a.site) if n != "online.txt")
    digest = hashlib.sha256()
    for name in sorted(os.listdir(a.site)):
        with open(os.path.join(a.site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(web, "sw.js")) as f:
        text = f.read()
    text = text.replace("/*VERSION*/", digest.hexdigest()[:16])
    text = text.replace("/*FILES*/[]/*FILES*/", json.dumps(cached))
    with open(os.path.join(a.site, "sw.js"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
