"""The demo back office's answer to the orders it receives.

A distributor's back office imports each order script a device sends to docs/ as a sales
order of its own: it numbers it and, from the next package it serves the customer on, the
order is one of the customer's documents. The demo does the same: OrderAnswers watches the
edition's docs/ folder and, for each new order script (durvel_<order>_<customer>.dll), adds
the order to the CAPDOCS and LINDOCS tables of the customer's data package and publishes the
package's new time in the customer's fileinfo.dll, so the device's next data check brings it.

The scripts come from outside: only the INSERT INTO CAPVENTA / LINVENTA statements are read,
on a scratch in-memory database that allows nothing else, and only a customer who has a
package folder is answered.
"""
import os
import re
import sqlite3
import subprocess
import tempfile
import threading
import time
import zipfile

PACKAGE = "PELLAMO2.zip"
PACKAGE_DATABASE = "trestal.sqlite"
UPDATE_TIMES = "fileinfo.dll"
ORDER_SCRIPT = re.compile(r"^durvel_[A-Za-z0-9-]+_([A-Za-z0-9]+)\.dll$")
STATEMENT = re.compile(r"^INSERT INTO (CAPVENTA|LINVENTA)\s*\(([A-Za-z0-9_,\s]+)\)\s*VALUES\s*\(.*\)$", re.S)
MAX_SCRIPT_BYTES = 1024 * 1024
ORDER_TYPE = "P"
POLL_SECONDS = 0.25


def read_order(path):
    """The order's header and lines as dicts keyed by lower-case column, or None."""
    if os.path.getsize(path) > MAX_SCRIPT_BYTES:
        return None
    with open(path, "rb") as handle:
        text = handle.read().decode("utf-8", errors="replace")
    scratch = sqlite3.connect(":memory:", isolation_level=None)  # no transaction to allow
    created = set()
    try:
        for statement in filter(None, (line.strip() for line in text.split("\r\n"))):
            match = STATEMENT.match(statement)
            if not match:  # an order script holds nothing else
                return None
            table = match.group(1)
            if table not in created:
                columns = [column.strip() for column in match.group(2).split(",")]
                scratch.execute("CREATE TABLE %s (%s)" % (table, ", ".join('"%s"' % c for c in columns)))
                created.add(table)
            # Set only now: the statements may insert into these two tables and do nothing else.
            scratch.set_authorizer(only_inserts)
            try:
                scratch.execute(statement)
            except sqlite3.Error:
                return None
            finally:
                scratch.set_authorizer(None)
        if "CAPVENTA" not in created:
            return None
        header = rows_of(scratch, "CAPVENTA")
        lines = rows_of(scratch, "LINVENTA") if "LINVENTA" in created else []
        return (header[0], lines) if len(header) == 1 else None
    finally:
        scratch.close()


def only_inserts(action, table, *_):
    if action == sqlite3.SQLITE_INSERT and table in ("CAPVENTA", "LINVENTA"):
        return sqlite3.SQLITE_OK
    return sqlite3.SQLITE_OK if action == sqlite3.SQLITE_READ else sqlite3.SQLITE_DENY


def rows_of(database, table):
    cursor = database.execute("SELECT * FROM %s" % table)
    names = [description[0].lower() for description in cursor.description]
    return [dict(zip(names, row)) for row in cursor.fetchall()]


def columns_of(database, table):
    return [row[1] for row in database.execute("PRAGMA table_info(%s)" % table)]


def number(value):
    try:
        return float(value)
    except (TypeError, ValueError):
        return 0.0


def add_order(database, header, lines):
    """Adds the order as the back office's own, numbered after the customer's last one."""
    last = database.execute("SELECT MAX(CAST(num_pedido AS INTEGER)) FROM CAPDOCS").fetchone()[0]
    order = (last or 0) + 1
    series = header.get("serie") or "PLAM"
    fixed = {"num_pedido": order, "serie": series, "tipo": ORDER_TYPE, "entrega": header.get("fecha_envio"),
             "grup_ivaportes": header.get("ivaportes"), "fechavto": ""}
    insert(database, "CAPDOCS", header, fixed)
    for line in lines:
        with_taxes = number(line.get("importe")) + number(line.get("importe_impost1")) + number(
            line.get("importe_impost2"))
        insert(database, "LINDOCS", line, {"num_pedido": order, "tipo": ORDER_TYPE, "serie_pedido": series,
                                           "importe_ivaincl": round(with_taxes, 2)})
    return order


def insert(database, table, row, fixed):
    columns = columns_of(database, table)
    values = [fixed[c.lower()] if c.lower() in fixed else row.get(c.lower()) for c in columns]
    database.execute("INSERT INTO %s (%s) VALUES (%s)" % (table, ", ".join('"%s"' % c for c in columns),
                                                          ", ".join("?" * len(columns))), values)


class OrderAnswers:
    def __init__(self, edition_folder, package_key=None):
        self.edition = edition_folder
        self.docs = os.path.join(edition_folder, "docs")
        self.package_key = package_key
        self.stopping = threading.Event()
        # Orders received before this run were answered by the run that received them.
        self.seen = set(self.order_scripts())
        self.thread = threading.Thread(target=self.watch, daemon=True)

    def start(self):
        self.thread.start()

    def stop(self):
        self.stopping.set()
        if self.thread.is_alive():
            self.thread.join(timeout=5)

    def order_scripts(self):
        try:
            return [name for name in os.listdir(self.docs) if ORDER_SCRIPT.match(name)]
        except OSError:
            return []

    def watch(self):
        while not self.stopping.wait(POLL_SECONDS):
            for name in sorted(set(self.order_scripts()) - self.seen):
                self.seen.add(name)
                try:
                    self.answer(name)
                except (OSError, sqlite3.Error, zipfile.BadZipFile, subprocess.CalledProcessError) as error:
                    print("order %s not taken in: %s" % (name, error), flush=True)

    def answer(self, name):
        customer = ORDER_SCRIPT.match(name).group(1)
        order = read_order(os.path.join(self.docs, name))
        if order is None:
            print("order %s not taken in: no order in it" % name, flush=True)
            return
        header, lines = order
        folder = os.path.join(self.edition, "users", customer)
        if header.get("codic_client") != customer or not os.path.isfile(os.path.join(folder, PACKAGE)):
            print("order %s not taken in: no such customer" % name, flush=True)
            return
        with tempfile.TemporaryDirectory() as work:
            database_path = os.path.join(work, PACKAGE_DATABASE)
            entries = self.unpack(os.path.join(folder, PACKAGE), work)
            with open(database_path, "wb") as handle:
                handle.write(entries[PACKAGE_DATABASE])
            database = sqlite3.connect(database_path)
            try:
                number = add_order(database, header, lines)
                database.commit()
            finally:
                database.close()
            with open(database_path, "rb") as handle:
                entries[PACKAGE_DATABASE] = handle.read()
            self.publish(os.path.join(folder, PACKAGE), self.pack(entries, work))
        self.publish(os.path.join(folder, UPDATE_TIMES), self.newer_times(os.path.join(folder, UPDATE_TIMES)))
        print("order %s taken in as %d" % (name, number), flush=True)

    def unpack(self, path, work):
        with open(path, "rb") as handle:
            package = handle.read()
        if self.package_key:
            package = self.crypt(package, work, decrypt=True)
        with zipfile.ZipFile(_bytes_file(work, "package.zip", package)) as archive:
            return {info.filename: archive.read(info) for info in archive.infolist()}

    def pack(self, entries, work):
        path = os.path.join(work, "answered.zip")
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
            for entry, content in entries.items():
                archive.writestr(entry, content)
        with open(path, "rb") as handle:
            package = handle.read()
        return self.crypt(package, work, decrypt=False) if self.package_key else package

    def crypt(self, data, work, decrypt):
        """The standard tool's encryption, as the app's packages use it; the key goes by the
        environment, never on a command line."""
        source = _bytes_file(work, "crypt-in", data)
        target = os.path.join(work, "crypt-out")
        command = ["openssl", "enc", "-aes-256-cbc", "-pbkdf2", "-pass", "env:PELLAMO_PACKAGE_KEY",
                   "-in", source, "-out", target] + (["-d"] if decrypt else ["-salt"])
        subprocess.run(command, check=True, env=dict(os.environ, PELLAMO_PACKAGE_KEY=self.package_key),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(target, "rb") as handle:
            return handle.read()

    @staticmethod
    def newer_times(path):
        """The data package's time is now; the other packages keep theirs."""
        with open(path, "rb") as handle:
            times = handle.read().decode("ascii").splitlines()
        times[0] = str(int(time.time()))
        return ("\n".join(times) + "\n").encode("ascii")

    @staticmethod
    def publish(path, content):
        """In place at once: a device that is downloading the file reads the old one whole."""
        staging = os.path.join(os.path.dirname(path), "." + os.path.basename(path) + ".answer")
        with open(staging, "wb") as handle:
            handle.write(content)
        os.replace(staging, path)


def _bytes_file(work, name, content):
    path = os.path.join(work, name)
    with open(path, "wb") as handle:
        handle.write(content)
    return path
