#!/usr/bin/env python3
"""Checks what app stores read beside the validators: the AppStream metainfo's links, license,
release and screenshots against the repository, and the Flatpak manifest's permissions and
pinned sources.

Usage: check_store_files.py PACKAGING_DIR PROJECT_VERSION LICENSE_FILE [MANIFEST]
"""
import os
import re
import struct
import sys
import xml.etree.ElementTree as ET

import yaml

APP_ID = "org.tallyloom.Tallyloom"
FINISH_ARGS = [
    "--share=ipc",
    "--socket=wayland",
    "--socket=fallback-x11",
    "--device=dri",
    "--talk-name=org.kde.StatusNotifierWatcher",
    "--talk-name=org.freedesktop.Notifications",
    "--talk-name=org.freedesktop.ScreenSaver",
    "--talk-name=org.gnome.Mutter.IdleMonitor",
    "--system-talk-name=org.freedesktop.login1",
    "--own-name=org.tallyloom.Tallyloom",
]
# The first line of each license text the project could carry, by SPDX id.
LICENSE_FIRST_LINES = {"MIT License": "MIT"}

problems = []


def problem(text):
    problems.append(text)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_metainfo(packaging, version, license_file):
    root = ET.parse(os.path.join(packaging, APP_ID + ".metainfo.xml")).getroot()
    with open(license_file, encoding="utf-8") as f:
        first = f.readline().strip()
    spdx = LICENSE_FIRST_LINES.get(first)
    if spdx is None:
        problem("LICENSE starts with %r, which names no license this check knows" % first)
    if root.findtext("project_license") != spdx:
        problem("project_license %r is not LICENSE's %r" % (root.findtext("project_license"), spdx))
    for kind in ("homepage", "bugtracker"):
        url = root.find("url[@type='%s']" % kind)
        if url is None or not (url.text or "").startswith("https://"):
            problem("no https %s url" % kind)
    rating = root.find("content_rating")
    if rating is None or rating.get("type") != "oars-1.1":
        problem("no oars-1.1 content rating")
    release = root.find("releases/release")
    if release is None or release.get("version") != version:
        problem("the newest release is not %s" % version)
    if root.findtext("launchable[@type='desktop-id']") != APP_ID + ".desktop":
        problem("launchable does not name the desktop entry")
    if root.findtext("provides/binary") != "tallyloom":
        problem("provides/binary is not tallyloom")
    screenshots = root.findall("screenshots/screenshot")
    if not screenshots:
        problem("no screenshots")
    if [s.get("type") for s in screenshots].count("default") != 1:
        problem("not exactly one default screenshot")
    for shot in screenshots:
        if not (shot.findtext("caption") or "").strip():
            problem("a screenshot without caption")
        for image in shot.findall("image"):
            name = (image.text or "").rsplit("/", 1)[-1]
            path = os.path.join(packaging, "screenshots", name)
            if not os.path.isfile(path):
                problem("screenshot %s is not in app/ui/packaging/screenshots" % name)
                continue
            size = png_size(path)
            if size != (int(image.get("width", 0)), int(image.get("height", 0))):
                problem("screenshot %s is %s, the metainfo says %sx%s"
                        % (name, size, image.get("width"), image.get("height")))


def check_manifest(path):
    with open(path, encoding="utf-8") as f:
        manifest = yaml.safe_load(f)
    if not isinstance(manifest, dict):
        problem("the manifest is not a YAML mapping")
        return
    for key, want in (("app-id", APP_ID), ("runtime", "org.kde.Platform"), ("sdk", "org.kde.Sdk"),
                      ("command", "tallyloom")):
        if manifest.get(key) != want:
            problem("%s is %r, not %r" % (key, manifest.get(key), want))
    if manifest.get("finish-args") != FINISH_ARGS:
        problem("finish-args differ from what the app needs: %r" % manifest.get("finish-args"))
    modules = manifest.get("modules") or []
    names = [m.get("name") for m in modules if isinstance(m, dict)]
    for needed in ("simdjson", "rapidjson"):
        if needed not in names:
            problem("no %s module" % needed)
    if not names or names[-1] != "tallyloom":
        problem("the app is not the last module")
    for module in modules:
        name = module.get("name")
        if module.get("buildsystem") != "cmake-ninja":
            problem("module %s does not build with cmake-ninja" % name)
        sources = module.get("sources") or []
        if not sources:
            problem("module %s has no sources" % name)
        for source in sources:
            kind = source.get("type")
            if kind in ("archive", "file"):
                if not re.fullmatch(r"[0-9a-f]{64}", str(source.get("sha256", ""))):
                    problem("module %s: %s without a sha256" % (name, source.get("url")))
            elif kind == "git":
                if not source.get("tag") or not re.fullmatch(r"[0-9a-f]{40}", str(source.get("commit", ""))):
                    problem("module %s: git source without tag and commit" % name)
            elif kind == "dir" and name == "tallyloom":
                pass  # this checkout itself
            else:
                problem("module %s: source of type %r is not pinned" % (name, kind))


def main():
    packaging, version, license_file = sys.argv[1:4]
    manifest = sys.argv[4] if len(sys.argv) > 4 else os.path.join(packaging, APP_ID + ".yml")
    check_metainfo(packaging, version, license_file)
    check_manifest(manifest)
    for text in problems:
        print("store files:", text)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
