"""The real `lettrova` program driven a command at a time over `--script -`.

A driver writes a command, reads the one JSON line a dump, trace or store
prints, and decides the next command from it, as a person looking at the
screen would. Standard error goes to a file. Every read and every write has
a deadline, the end of a run included: a program that stops answering (or
stops reading its commands, or does not end) is killed by its PID and marked
`timed_out`, so the driver reports a hang instead of hanging itself.
"""
import json
import os
import selectors
import signal
import subprocess
import tempfile
import time


class Ended(Exception):
    """The program ended (or stopped answering) before it answered."""


class Session:
    def __init__(self, binary, args, headless=True, answer_timeout=30.0, env=None):
        self.binary = binary
        self.args = list(args)
        self.answer_timeout = answer_timeout
        self.stderr_file = tempfile.NamedTemporaryFile(prefix="lettrova-stderr-", delete=False)
        argv = [binary] + (["--headless"] if headless else []) + ["--script", "-"] + self.args
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.stderr_file, env=env, bufsize=0)
        # Neither end ever blocks: every wait goes through select with a deadline.
        os.set_blocking(self.proc.stdin.fileno(), False)
        os.set_blocking(self.proc.stdout.fileno(), False)
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.proc.stdout, selectors.EVENT_READ)
        self.writable = selectors.DefaultSelector()
        self.writable.register(self.proc.stdin, selectors.EVENT_WRITE)
        self.buffered = b""
        self.events = []  # every trace event read so far, in order
        self.sent = []    # every command line written, in order (a script that replays the run)
        self.timed_out = False
        self.hang = None  # how it stopped answering, when it did
        self.max_rss_kb = None  # the program's peak resident set, once it ended

    @property
    def pid(self):
        return self.proc.pid

    def alive(self):
        # Without reaping it: finish() reads the ended program's peak RSS.
        try:
            return os.waitid(os.P_PID, self.proc.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is None
        except ChildProcessError:
            return False

    def send(self, lines):
        """Writes command lines; a program that takes none of them in time is a hang."""
        if not lines.endswith("\n"):
            lines += "\n"
        self.sent.append(lines)
        data = lines.encode()
        deadline = time.monotonic() + self.answer_timeout
        while data:
            left = deadline - time.monotonic()
            if left <= 0 or not self.writable.select(left):
                self._hung("it took no commands within %.0f s" % self.answer_timeout)
            try:
                data = data[os.write(self.proc.stdin.fileno(), data):]
            except BlockingIOError:
                continue
            except (BrokenPipeError, OSError, ValueError):
                raise Ended("the program ended")

    def _hung(self, why):
        """Kills the program by its PID and gives up on it."""
        self._mark_hang(why)
        raise Ended(why)

    def _mark_hang(self, why):
        self.timed_out = True
        self.hang = self.hang or why
        self.kill()

    def _read_some(self, deadline):
        """More of the program's output before the deadline; b"" at its end, None at the deadline."""
        while True:
            left = deadline - time.monotonic()
            if left <= 0 or not self.selector.select(left):
                return None
            try:
                return os.read(self.proc.stdout.fileno(), 1 << 20)
            except BlockingIOError:
                continue
            except (OSError, ValueError):
                return b""

    def _line(self):
        deadline = time.monotonic() + self.answer_timeout
        while b"\n" not in self.buffered:
            chunk = self._read_some(deadline)
            if chunk is None:
                self._hung("no answer within %.0f s" % self.answer_timeout)
            if not chunk:
                raise Ended("the program ended")
            self.buffered += chunk
        line, self.buffered = self.buffered.split(b"\n", 1)
        return line

    def ask(self, command):
        self.send(command)
        while True:
            try:
                doc = json.loads(self._line())
            except ValueError:
                continue
            if isinstance(doc, dict) and command in doc:
                return doc[command]

    def dump(self):
        return self.ask("dump")

    def trace(self):
        events = self.ask("trace")
        self.events.extend(events)
        return events

    def store(self):
        return self.ask("store")

    def rss_kb(self):
        """The program's resident set now, in KiB (None once it ended)."""
        try:
            with open("/proc/%d/status" % self.proc.pid) as status:
                for line in status:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except OSError:
            return None
        return None

    def peak_rss_kb(self):
        try:
            with open("/proc/%d/status" % self.proc.pid) as status:
                for line in status:
                    if line.startswith("VmHWM:"):
                        return int(line.split()[1])
        except OSError:
            return None
        return None

    def finish(self, timeout=60.0):
        """Closes the input, waits for the end; returns (status, stderr text).

        What the program still prints is read until it ends or the time is
        up; a run that does not end in time is killed by its PID, marked
        timed_out and reports -SIGKILL."""
        deadline = time.monotonic() + timeout
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        while self.proc.returncode is None:
            chunk = self._read_some(deadline)
            if chunk is None:
                self._mark_hang("it did not end within %.0f s of its input closing" % timeout)
                break
            if not chunk:
                break
        status = self._reap(max(0.0, deadline - time.monotonic()), timeout)
        self.selector.close()
        self.writable.close()
        self.proc.stdout.close()
        self.stderr_file.close()
        with open(self.stderr_file.name, errors="replace") as err:
            text = err.read()
        os.unlink(self.stderr_file.name)
        return status, text

    def _reap(self, timeout, limit):
        """Waits for the end (killing the program after timeout); keeps its peak RSS."""
        deadline = time.monotonic() + timeout
        if self.proc.returncode is not None:  # reaped already
            return self.proc.returncode
        while True:
            pid, code, usage = os.wait4(self.proc.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() > deadline:
                self._mark_hang("it did not end within %.0f s of its input closing" % limit)
                pid, code, usage = os.wait4(self.proc.pid, 0)
                break
            time.sleep(0.005)
        self.max_rss_kb = usage.ru_maxrss  # KiB on Linux
        status = os.waitstatus_to_exitcode(code)
        self.proc.returncode = status
        return status

    def kill(self):
        """SIGKILL to the program's own PID (it cannot ignore it); the reaping is finish()'s."""
        if self.proc.returncode is None and self.alive():
            try:
                os.kill(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


# --- reading dumps

def walk(node, parent_visible=True):
    """Every node of a dump with whether it and its ancestors are visible."""
    if not isinstance(node, dict):
        return
    visible = parent_visible and node.get("visible", True)
    yield node, visible
    for child in node.get("children", []):
        yield from walk(child, visible)


def find(dump, test):
    for node, _ in walk(dump):
        if test(node):
            return node
    return None


def of_type(dump, type_name):
    return find(dump, lambda n: n.get("type") == type_name)


def item(dump, tag):
    """A menu item (a node with "enabled") by its tag."""
    return find(dump, lambda n: n.get("tag") == tag and "enabled" in n)


def centre(node):
    x, y, w, h = node["box"]
    return x + w / 2, y + h / 2


def point(node, fx=0.5, fy=0.5):
    x, y, w, h = node["box"]
    return x + fx * w, y + fy * h


def tap_command(node, fx=0.5, fy=0.5):
    x, y = point(node, fx, fy)
    return "tap %.2f %.2f" % (x, y)


def screen_of(dump):
    """The class of the running scene's first layer, as the trace names it."""
    if not isinstance(dump, dict) or not dump.get("children"):
        return None
    return dump["children"][0].get("type")


def overlays(dump):
    """Overlay layers above the screen's own (the more-apps overlay, the parents' area)."""
    names = []
    for node, visible in walk(dump):
        if node is dump or not visible:
            continue
        t = node.get("type", "")
        if t in ("ZuMoreAppsScene", "ZuParentControlScene") and node is not dump["children"][0]:
            names.append(t)
    return names


def of_kind(events, kind):
    return [e for e in events if e.get("kind") == kind]


def scene_changes(events):
    return [e for e in events if e.get("kind") == "scene"]
