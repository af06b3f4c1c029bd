#!/usr/bin/env python3
"""The layer check on small trees: what it must refuse and what it must let through."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).with_name("include_direction.py")


class LayerCheck(unittest.TestCase):
    def check(self, files):
        """The check's offences (lines) over a tree of `files` {path under src/: text}."""
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                target = pathlib.Path(root, "src", path)
                target.parent.mkdir(parents=True, exist_ok=True)
                target.write_text(text, encoding="utf-8")
            done = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
            lines = done.stdout.splitlines()[:-1]
            self.assertEqual(done.returncode, 1 if lines else 0, done.stdout)
            return lines

    def test_sql_in_the_ui_is_refused_wherever_it_hides(self):
        cases = {
            "a plain literal": 'auto q = QStringLiteral("SELECT a FROM t");',
            "lower case": 'auto q = "select a from t";',
            "after blanks": 'auto q = "  DELETE FROM t";',
            "a raw string": 'auto q = R"sql(UPDATE t SET a = 1)sql";',
            "after an escaped quote": 'auto a = "\\""; auto q = "INSERT INTO t VALUES (1)";',
            "after a quote character": "auto a = '\"'; auto q = \"PRAGMA user_version\";",
            "after a digit separator": 'auto n = 1\'000; auto q = "DROP TABLE t";',
            "after a wide character": "auto a = u'\"'; auto q = \"CREATE TABLE t (a)\";",
        }
        for name, line in cases.items():
            with self.subTest(name):
                found = self.check({"ui/kit.cpp": line + "\n", "screens/cart/page.cpp": line + "\n"})
                self.assertEqual(len(found), 2, found)
                self.assertIn("an SQL statement", found[0])

    def test_what_only_looks_like_sql_passes(self):
        cases = {
            "a comment": '// SELECT a FROM t\nauto q = 1;',
            "a block comment": '/* "SELECT a FROM t" */ auto q = 1;',
            "a word inside": 'auto q = "Please SELECT one";',
            "a keyword without a blank": 'auto q = "SELECTED";',
            "a fragment": 'auto q = " WHERE a = ?";',
        }
        for name, line in cases.items():
            with self.subTest(name):
                self.assertEqual(self.check({"ui/kit.cpp": line + "\n"}), [])

    def test_sql_stays_allowed_where_it_belongs(self):
        statement = 'auto q = "SELECT a FROM t";\n'
        self.assertEqual(self.check({"data/reads.cpp": statement, "sales/rules.cpp": statement,
                                     "sync/send.cpp": statement}), [])

    def test_reporting_layers_name_no_scene(self):
        files = {"modules/scene_names.h": "", "modules/scene_params/cart_params.h": "",
                 "modules/scene_params/sale_params.h": ""}
        for layer in ("sales", "sync", "data"):
            with self.subTest(layer):
                found = self.check(dict(files, **{
                    f"{layer}/a.cpp": '#include "modules/scene_names.h"\n'
                                      '#include "modules/scene_params/cart_params.h"\n'}))
                self.assertEqual(len(found), 2, found)
        self.assertEqual(self.check(dict(files, **{
            "ui/a.cpp": '#include "modules/scene_names.h"\n#include "modules/scene_params/cart_params.h"\n',
            "sales/b.h": '#include "modules/scene_params/sale_params.h"\n'})), [])


if __name__ == "__main__":
    unittest.main()
