#!/usr/bin/python3
"""The trial driver against a program that hangs on purpose (fake_game.py):
every read and write gives up at its deadline, the program is killed by its
PID, and the soak and the tour report a hang with the replay script kept.

    tests/trials/driver_test.py      # or through ctest: trials.driver
"""
import os
import shutil
import sys
import tempfile
import time
import types
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "scripts", "trials"))

import session  # noqa: E402
import soak  # noqa: E402
import tour  # noqa: E402

FAKE = os.path.join(HERE, "fake_game.py")
ANSWER = 1.0  # seconds the driver waits for an answer
# What a deadline of ANSWER may take in all: the wait, the kill and the reaping.
SLACK = 2.0


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    # A zombie is dead too: it only waits to be reaped.
    with open("/proc/%d/stat" % pid) as stat:
        return stat.read().split(")")[-1].split()[0] != "Z"


class HangingProgram(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="lettrova-driver-test-")
        self.pids = os.path.join(self.scratch, "pids")
        os.makedirs(self.pids)
        self.saved = dict(os.environ)
        os.environ["FAKE_GAME_PIDS"] = self.pids

    def tearDown(self):
        for pid in self.started():
            if alive(pid):
                os.kill(pid, 9)
        os.environ.clear()
        os.environ.update(self.saved)
        shutil.rmtree(self.scratch, ignore_errors=True)

    def started(self):
        return [int(name) for name in os.listdir(self.pids)]

    def behave(self, mode):
        os.environ["FAKE_GAME"] = mode

    def assertAllKilled(self):
        self.assertTrue(self.started(), "the fake program ran")
        for pid in self.started():
            self.assertFalse(alive(pid), "pid %d is still running" % pid)

    def timed(self, action):
        started = time.monotonic()
        result = action()
        return result, time.monotonic() - started

    def test_a_question_left_unanswered_is_a_hang_and_the_program_is_killed(self):
        self.behave("hang-at:2")
        s = session.Session(FAKE, [], answer_timeout=ANSWER)
        self.assertEqual(session.screen_of(s.dump()), "ZuMenuScene")
        started = time.monotonic()
        with self.assertRaises(session.Ended) as ended:
            s.dump()
        self.assertLess(time.monotonic() - started, ANSWER + SLACK)
        self.assertIn("no answer within 1 s", str(ended.exception))
        self.assertTrue(s.timed_out)
        (status, _), seconds = self.timed(lambda: s.finish(timeout=ANSWER))
        self.assertEqual(status, -9)
        self.assertLess(seconds, SLACK)
        self.assertAllKilled()

    def test_a_program_that_does_not_end_is_killed_when_its_time_is_up(self):
        self.behave("hang-on-exit")
        s = session.Session(FAKE, [], answer_timeout=ANSWER)
        s.dump()
        (status, _), seconds = self.timed(lambda: s.finish(timeout=ANSWER))
        self.assertEqual(status, -9)
        self.assertLess(seconds, ANSWER + SLACK)
        self.assertTrue(s.timed_out)
        self.assertIn("did not end within 1 s", s.hang)
        self.assertAllKilled()

    def test_a_program_that_takes_no_commands_is_a_hang(self):
        self.behave("stop-reading")
        s = session.Session(FAKE, [], answer_timeout=ANSWER)
        started = time.monotonic()
        with self.assertRaises(session.Ended):
            s.send("frames 1\n" * 200000)  # far more than a pipe holds
        self.assertLess(time.monotonic() - started, ANSWER + SLACK)
        self.assertTrue(s.timed_out)
        s.finish(timeout=ANSWER)
        self.assertAllKilled()

    def test_the_soak_reports_each_hang_with_its_replay_script(self):
        self.behave("hang-at:3")
        keep = os.path.join(self.scratch, "findings")
        options = types.SimpleNamespace(bin=FAKE, assets=self.scratch, events=3, seed=1, device="tablet",
                                        rss_every=1000, answer_timeout=ANSWER, progress=0, keep=keep, json=None)
        run = soak.Soak(options)
        _, seconds = self.timed(run.run)
        self.assertLess(seconds, 4 * (2 * ANSWER + SLACK))
        self.assertGreaterEqual(len(run.findings.hangs), 1)
        self.assertEqual(run.findings.crashes, [], "a hang is no crash")
        report = run.report()
        self.assertIn("hang in run 1: no answer within 1 s", report)
        replays = sorted(name for name in os.listdir(keep) if name.endswith(".txt"))
        self.assertIn("soak-run-1.txt", replays)
        with open(os.path.join(keep, "soak-run-1.txt")) as script:
            self.assertIn("wait 0.6", script.read(), "the replay holds what was sent")
        self.assertIn("replay: lettrova --headless --script %s" % os.path.join(keep, "soak-run-1.txt"), report)
        self.assertAllKilled()

    def test_the_tour_reports_a_hang_with_its_replay_script(self):
        self.behave("hang-at:1")
        t = tour.Tour(FAKE, self.scratch, "tablet", None, answer_timeout=ANSWER, run_limit=60)
        _, seconds = self.timed(t.run)
        self.assertLess(seconds, 2 * ANSWER + SLACK)
        self.assertFalse(t.reached)
        hangs = [note for name, reached, note in t.steps if name == "(hang)"]
        self.assertEqual(len(hangs), 1, t.steps)
        self.assertIn("no answer within 1 s; killed (pid %d)" % t.game.pid, hangs[0])
        self.assertTrue(os.path.exists(t.replay))
        self.assertIn("replay: lettrova --headless --script " + t.replay, hangs[0])
        with open(t.replay) as script:
            self.assertIn("frames 1", script.read())
        shutil.rmtree(os.path.dirname(t.replay), ignore_errors=True)
        self.assertAllKilled()


if __name__ == "__main__":
    unittest.main()
