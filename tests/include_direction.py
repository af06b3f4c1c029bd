#!/usr/bin/env python3
"""Checks the layers' include direction: no file under src/ includes a header of a layer above
its own, the engine's test doubles are included by no shipped code, and a screen folder never
includes another screen folder's headers (screens meet through the scene manager only).

Run by CTest from the source tree: include_direction.py <source root>. Prints each offending
include as file:line and exits 1 when there is one."""

import pathlib
import re
import sys

# Each layer's place, lowest first: a file may include its own layer's headers and those of
# lower ones. Data's sub-libraries sit below data itself; the test doubles stand beside the chain.
RANK = {"engine": 0, "engine/testing": None, "app": 1, "lang": 2, "modules": 3, "data/db": 4,
        "data/remote_query": 4, "data": 5, "sales": 6, "sync": 7, "startup": 8, "ui": 9,
        "screens": 10, "main": 11}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(relative):
    """The layer a path under src/ belongs to ("screens/cart" for a screen folder)."""
    parts = pathlib.PurePosixPath(relative).parts
    if len(parts) == 1:
        return "main"
    if parts[0] == "engine" and parts[1] == "testing":
        return "engine/testing"
    if parts[0] == "data" and parts[1] in ("db", "remote_query") and len(parts) > 2:
        return "data/" + parts[1]
    if parts[0] == "screens" and len(parts) > 2:
        return "screens/" + parts[1]
    return parts[0]


def rank(layer):
    return RANK["screens"] if layer.startswith("screens/") else RANK[layer]


def offence(source_layer, header_layer):
    if source_layer == "engine/testing":
        return None if header_layer in ("engine", "engine/testing") else "test doubles above the engine"
    if header_layer == "engine/testing":
        return "includes the engine's test doubles"
    if source_layer.startswith("screens/") and header_layer.startswith("screens/") \
            and header_layer != source_layer:
        return "includes another screen folder"
    if source_layer.startswith("screens/") and header_layer == "screens":
        return "includes the screens' assembly"
    if rank(header_layer) > rank(source_layer):
        return "includes a higher layer"
    return None


def main():
    src = pathlib.Path(sys.argv[1]) / "src"
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        source_layer = layer_of(path.relative_to(src).as_posix())
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or not (src / match.group(1)).exists():
                continue  # moc output and the like
            why = offence(source_layer, layer_of(match.group(1)))
            if why:
                problems.append(f"{path.relative_to(src.parent)}:{number}: {why}: {match.group(1)}")
    for problem in problems:
        print(problem)
    print(f"{len(problems)} include(s) against the layer order")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
