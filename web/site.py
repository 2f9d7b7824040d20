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
# The page's script: its parts joined into one file, the page itself last.
PAGE_SCRIPT = ["saved-files.js", "reader.js", "quorrel-page.js"]
# The game's JavaScript is run in this many parts, a task each (about 50 KB each).
GLUE_PARTS = 4
# Served precompressed (Brotli and gzip beside each file); pictures are compressed already.
COMPRESSED = (".js", ".wasm", ".data", ".html", ".webmanifest")


def hashed(name, data):
    """quorrel.wasm -> quorrel.0123456789.wasm: a name that changes with the contents, so a host
    may let browsers keep it for ever."""
    stem, ext = os.path.splitext(name)
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:10]}{ext}"


def compress(path):
    import brotli
    import gzip
    with open(path, "rb") as f:
        data = f.read()
    with open(path + ".br", "wb") as f:
        f.write(brotli.compress(data, quality=11))
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, 9, mtime=0))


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
    ap.add_argument("--build-id", default="", help="goes into the version (a test's second version of the same build)")
    a = ap.parse_args()
    a.site, a.build, a.root = (os.path.abspath(p) for p in (a.site, a.build, a.root))
    web = os.path.join(a.root, "web")
    if os.path.isdir(a.site):
        shutil.rmtree(a.site)
    os.makedirs(a.site)
    files = {}
    sizes = {}
    digest = hashlib.sha256(a.build_id.encode())
    for name in GAME:
        src = os.path.join(a.build, name)
        if not os.path.isfile(src):
            sys.exit(f"web/site.py: {src} is missing (did the build fail?)")
        with open(src, "rb") as f:
            data = f.read()
        out = hashed(name, data)
        with open(os.path.join(a.site, out), "wb") as f:
            f.write(data)
        files[os.path.splitext(name)[1][1:]] = out
        sizes[out] = len(data)
        digest.update(out.encode())
    for name in PAGE_SCRIPT + ["index.html", "manifest.webmanifest", "sw.js"]:
        with open(os.path.join(web, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    version = digest.hexdigest()[:16]
    # The game's JavaScript is run in parts, one a task (web/glue-parts.js finds where it may be
    # cut): evaluated whole it was one of the start's longest tasks.
    env = dict(os.environ)
    env.setdefault("NODE_PATH", "/usr/share/nodejs")
    cuts = subprocess.run(["node", os.path.join(web, "glue-parts.js"), os.path.join(a.site, files["js"]), str(GLUE_PARTS)],
                          check=True, capture_output=True, text=True, env=env).stdout
    site = {"version": version, "files": files, "sizes": sizes, "jsParts": json.loads(cuts)}
    script = ""
    for name in PAGE_SCRIPT:
        with open(os.path.join(web, name)) as f:
            script += f.read() + "\n"
    marker = script[script.index("/*SITE*/"):script.rindex("/*SITE*/") + len("/*SITE*/")]
    script = script.replace(marker, "/*SITE*/" + json.dumps(site, sort_keys=True) + "/*SITE*/")
    page_name = hashed("quorrel-page.js", script.encode())
    with open(os.path.join(a.site, page_name), "w") as f:
        f.write(script)
    with open(os.path.join(web, "index.html")) as f:
        html = f.read()
    assert 'src="quorrel-page.js"' in html and "<!--DOWNLOADS-->" in html
    # The game's files are asked for by the page itself, before its script arrives, but only
    # once the loading screen is on the screen (the browser's paint timing says when its first
    # paint was shown; a fresh browser can take 200 ms and more for that, two animation frames
    # come sooner): the first paint never shares the connection with them, and nothing the
    # first paint shows waits for a megabyte. A hidden tab, which paints nothing, asks at once;
    # a browser without paint timing, two frames on; and every browser within a second. The
    # page's script takes these answers.
    names = json.dumps({k: files[k] for k in ("wasm", "data", "js")}, sort_keys=True)
    downloads = ("<script>\n"
                 "window.quorrelDownloads = new Promise(function (resolve) {\n"
                 "  var asked = false;\n"
                 "  function ask() {\n"
                 "    if (asked) return;\n"
                 "    asked = true;\n"
                 f"    var names = {names}, out = {{}};\n"
                 "    for (var k in names) out[names[k]] = fetch(names[k]);\n"
                 "    resolve(out);\n"
                 "  }\n"
                 "  try {\n"
                 "    new PerformanceObserver(function (list, seen) { seen.disconnect(); setTimeout(ask, 0); })\n"
                 "      .observe({ type: 'paint', buffered: true });\n"
                 "  } catch (e) {\n"
                 "    requestAnimationFrame(function () { requestAnimationFrame(ask); });\n"
                 "  }\n"
                 "  if (document.visibilityState === 'hidden') ask();\n"
                 "  setTimeout(ask, 1000);\n"
                 "});\n"
                 "</script>\n")
    with open(os.path.join(a.site, "index.html"), "w") as f:
        f.write(html.replace('src="quorrel-page.js"', f'src="{page_name}"').replace("<!--DOWNLOADS-->\n", downloads))
    shutil.copy2(os.path.join(web, "manifest.webmanifest"), os.path.join(a.site, "manifest.webmanifest"))
    svg = os.path.join(a.root, "packaging", "quorrel.svg")
    icon(svg, 192, os.path.join(a.site, "icon-192.png"))
    icon(svg, 512, os.path.join(a.site, "icon-512.png"))
    icon(svg, 512, os.path.join(a.site, "icon-maskable-512.png"), maskable=True)
    # The connectivity probe's answer: any static host serves it; offline it is not there.
    with open(os.path.join(a.site, "online.txt"), "w") as f:
        f.write("ok\n")
    cached = ["./"] + sorted(n for n in os.listdir(a.site) if n != "online.txt")
    with open(os.path.join(web, "sw.js")) as f:
        text = f.read()
    text = text.replace("/*VERSION*/", version)
    text = text.replace("/*FILES*/[]/*FILES*/", json.dumps(cached))
    with open(os.path.join(a.site, "sw.js"), "w") as f:
        f.write(text)
    for name in os.listdir(a.site):
        if name.endswith(COMPRESSED):
            compress(os.path.join(a.site, name))


if __name__ == "__main__":
    main()
