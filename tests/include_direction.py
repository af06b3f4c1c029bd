#!/usr/bin/env python3
"""Checks the layers' include direction: no file under src/ includes a header of a layer above
its own, the engine's test doubles are included by no shipped code, and a screen folder never
includes another screen folder's headers (screens meet through the scene manager only).

Sales, sync and data report and the screens present: those layers name no scene and build no
scene's params (modules/scene_names.h, modules/scene_params/), and the UI kit and the screens
hold no SQL statement (the statements live in data, sales and sync).

Run by CTest from the source tree: include_direction.py <source root>. Prints each offending
include or statement as file:line and exits 1 when there is one."""

import pathlib
import re
import sys

# Each layer's place, lowest first: a file may include its own layer's headers and those of
# lower ones. Data's sub-libraries sit below data itself; the test doubles stand beside the chain.
RANK = {"engine": 0, "engine/testing": None, "app": 1, "lang": 2, "modules": 3, "data/db": 4,
        "data/remote_query": 4, "data": 5, "sales": 6, "sync": 7, "startup": 8, "ui": 9,
        "screens": 10, "main": 11}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

# The layers that report outcomes, and the headers that belong to the screens' side.
REPORTING = ("sales", "sync", "data", "data/db", "data/remote_query")
SCENE_NAMES = "modules/scene_names.h"
SCENE_PARAMS = "modules/scene_params/"
# The sale popup's result is still the record sales writes into the cart: it stays allowed
# until sales has a cart record of its own.
PARAMS_STILL_IN_SALES = {"modules/scene_params/sale_params.h"}
# Layers whose string literals may not be SQL statements.
NO_SQL = ("ui", "screens")
# A literal that starts as a statement does: its keyword, then a blank.
STATEMENT = re.compile(r'\s*(SELECT|INSERT|UPDATE|DELETE|CREATE|DROP|REPLACE|PRAGMA|ALTER|WITH)\s', re.IGNORECASE)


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


def presentation_offence(source_layer, header):
    """Why a reporting layer may not include `header` (a path under src/), or None."""
    if source_layer not in REPORTING:
        return None
    if header == SCENE_NAMES:
        return "names a scene below the screens"
    if header.startswith(SCENE_PARAMS) and header not in PARAMS_STILL_IN_SALES:
        return "builds scene params below the screens"
    return None


def string_literals(text):
    """(line, content) of every string literal of C++ source `text`, comments and character
    literals skipped; a raw string's content is taken whole."""
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif c == "'" and not (i > 0 and text[i - 1].isdigit()):  # not a digit separator (1'000)
            end = i + 1
            while end < n and text[end] != "'":
                end += 2 if text[end] == "\\" else 1
            i = end + 1
        elif text.startswith('R"', i) and not (i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            closing = ")" + text[i + 2:open_paren] + '"'
            end = text.find(closing, open_paren)
            end = n if end < 0 else end
            yield line, text[open_paren + 1:end]
            line += text.count("\n", i, end)
            i = end + len(closing)
        elif c == '"':
            end = i + 1
            while end < n and text[end] != '"':
                end += 2 if text[end] == "\\" else 1
            yield line, text[i + 1:end]
            i = end + 1
        else:
            i += 1


def main():
    src = pathlib.Path(sys.argv[1]) / "src"
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        source_layer = layer_of(path.relative_to(src).as_posix())
        text = path.read_text(encoding="utf-8")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or not (src / match.group(1)).exists():
                continue  # moc output and the like
            why = offence(source_layer, layer_of(match.group(1))) or presentation_offence(source_layer, match.group(1))
            if why:
                problems.append(f"{path.relative_to(src.parent)}:{number}: {why}: {match.group(1)}")
        if source_layer.split("/")[0] in NO_SQL:
            for number, literal in string_literals(text):
                if STATEMENT.match(literal):
                    problems.append(f"{path.relative_to(src.parent)}:{number}: an SQL statement in the UI: "
                                    f"{literal[:60]}")
    for problem in problems:
        print(problem)
    print(f"{len(problems)} include(s) or statement(s) against the layer order")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
