#!/usr/bin/env python3
"""Puts the page beside a linked web build of Tavix and names the build for the service worker.

  tools/web/stage.py --page src/platform/web/page --icons <native build>/icons --out build-web/web

OUT must already hold the module (tavix.js, tavix.wasm, tavix.data). The page's files are copied
in, icons/tavix-192.png and icons/tavix-512.png from ICONS, and sw.js gets the build's content
hash and its file list, so a new build installs a new worker and cache. Without the icons the page
still works: they are left out of the manifest and the cache, with one line saying so.
"""

import argparse
import hashlib
import json
import os
import shutil
import sys

MODULE_FILES = ["tavix.js", "tavix.wasm", "tavix.data"]
PAGE_FILES = ["index.html", "manifest.webmanifest"]
ICON_SIZES = [192, 512]


def main(argv=None):
    parser = argparse.ArgumentParser(description="Stage the Tavix web page beside the module.")
    parser.add_argument("--page", required=True, help="the page's source folder")
    parser.add_argument("--icons", required=True, help="folder with tavix-192.png and tavix-512.png")
    parser.add_argument("--out", required=True, help="the served folder, holding the module")
    args = parser.parse_args(argv)

    missing = [name for name in MODULE_FILES if not os.path.isfile(os.path.join(args.out, name))]
    if missing:
        print(f"stage.py: {args.out} lacks {', '.join(missing)}; link the web module first", file=sys.stderr)
        return 2
    for name in PAGE_FILES + ["sw.js"]:
        if not os.path.isfile(os.path.join(args.page, name)):
            print(f"stage.py: the page folder {args.page} lacks {name}", file=sys.stderr)
            return 2

    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(args.page, name), os.path.join(args.out, name))

    icons = []
    os.makedirs(os.path.join(args.out, "icons"), exist_ok=True)
    for size in ICON_SIZES:
        name = f"tavix-{size}.png"
        source = os.path.join(args.icons, name)
        if os.path.isfile(source):
            shutil.copyfile(source, os.path.join(args.out, "icons", name))
            icons.append(f"icons/{name}")
        else:
            print(f"stage.py: no {source}; the page goes without that icon", file=sys.stderr)
    if len(icons) < len(ICON_SIZES):
        # A manifest naming an icon that is not there is an error in the browser's console.
        manifest_path = os.path.join(args.out, "manifest.webmanifest")
        with open(manifest_path, encoding="utf-8") as f:
            manifest = json.load(f)
        manifest["icons"] = [icon for icon in manifest.get("icons", []) if icon.get("src") in icons]
        with open(manifest_path, "w", encoding="utf-8") as f:
            json.dump(manifest, f, indent=2)
            f.write("\n")
        with open(os.path.join(args.out, "index.html"), encoding="utf-8") as f:
            page = f.read()
        page = "\n".join(line for line in page.split("\n")
                         if not any(f"icons/tavix-{s}.png" in line and f"icons/tavix-{s}.png" not in icons
                                    for s in ICON_SIZES))
        with open(os.path.join(args.out, "index.html"), "w", encoding="utf-8") as f:
            f.write(page)

    files = ["./", "index.html"] + MODULE_FILES + ["manifest.webmanifest"] + icons
    digest = hashlib.sha256()
    for name in files[1:]:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(args.out, name), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    build = digest.hexdigest()[:16]

    with open(os.path.join(args.page, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    for placeholder in ("'@TAVIX_BUILD@'", "['@TAVIX_FILES@']"):
        if placeholder not in worker:
            print(f"stage.py: sw.js has no {placeholder} to fill in", file=sys.stderr)
            return 2
    worker = worker.replace("'@TAVIX_BUILD@'", json.dumps(build)).replace("['@TAVIX_FILES@']", json.dumps(files))
    with open(os.path.join(args.out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    print(f"stage.py: page staged in {args.out} (build {build})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
