#!/usr/bin/python3
"""The tutor as a screen reader meets it.

The real program runs in a private X server with the accessibility bus of a
private session bus (started by dbus-run-session around this script); the
test reads it over AT-SPI with pyatspi, as Orca does, and drives it with keys
alone (XTest through xdotool), never with the pointer.

Usage: dbus-run-session -- python3 ScreenReaderTest.py --program PELORA
           --neighbours MAP_NEIGHBOURS [unittest arguments]
"""

import argparse
import json
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from collections import deque

import gi

gi.require_version("Gio", "2.0")
gi.require_version("GLib", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

# Set from the command line.
PROGRAM = None
NEIGHBOURS = None

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# A limit on every wait: it only keeps a broken program from hanging the
# suite; the waits themselves end with the event they wait for.
LIMIT = 30.0
MAIN_TITLE = "Hobbeck Tollivar"
ABOUT_TITLE = "Tollivar: About"
HELP_TITLE = "Instructions"
RESULTS_TITLE = "Tollivar: Results"
OPTIONS_TITLE = "Tollivar: Quiz options"
DIRECTIONS = ("Left", "Right", "Up", "Down")

pyatspi = None  # imported once the accessibility bus is up
DESKTOP = None  # the X server and the buses, for the whole run


def pump_until(condition, what, limit=LIMIT):
    """Runs the main loop (where AT-SPI events arrive) until condition()
    gives something true, and returns it."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + limit
    while True:
        while context.pending():
            context.iteration(False)
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("waited %.0f s in vain for %s" % (limit, what))
        # A heartbeat source (below) wakes this at least every 50 ms.
        context.iteration(True)


def pump_pending():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


class Desktop:
    """Xvfb and the accessibility bus, started by the test itself."""

    def __init__(self):
        self.processes = []
        read_end, write_end = os.pipe()
        self.xvfb = self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                                "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + LIMIT
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read_end, 64) if ready else b""
            if not chunk:
                raise AssertionError("Xvfb did not tell its display")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        os.environ["DISPLAY"] = self.display

        # The accessibility bus: its launcher takes the name org.a11y.Bus
        # on the session bus, where Qt and libatspi ask for its address.
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        owned = []
        watch = Gio.bus_watch_name_on_connection(session, "org.a11y.Bus", Gio.BusNameWatcherFlags.NONE,
                                                 lambda *args: owned.append(True), None)
        self.launcher = self.start([BUS_LAUNCHER, "--launch-immediately"])
        pump_until(lambda: owned, "the accessibility bus")
        Gio.bus_unwatch_name(watch)
        # The heartbeat that bounds every wait of the main loop.
        GLib.timeout_add(50, lambda: True)

    def start(self, args, **kwargs):
        process = subprocess.Popen(args, stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=LIMIT, stdout=subprocess.DEVNULL)


def keys(*names):
    """Keys, pressed and released in turn, as a keyboard gives them."""
    xdotool("key", "--delay", "2", *names)


class Events:
    """Every AT-SPI event of interest, in the order they arrived."""

    KINDS = ("object:state-changed:focused", "object:state-changed:showing", "object:property-change:accessible-name",
             "object:children-changed", "object:state-changed:selected", "window")

    def __init__(self):
        self.queue = deque()
        self.log = []
        pyatspi.Registry.registerEventListener(self.arrived, *self.KINDS)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self.arrived, *self.KINDS)

    def arrived(self, event):
        record = {"type": event.type, "detail1": event.detail1, "source": event.source, "at": time.monotonic()}
        # What the object said of itself when it was told: a notification's
        # text is read as the event comes, before another may replace it.
        try:
            record["role"] = event.source.getRole()
            record["name"] = event.source.name or ""
            record["index"] = event.source.getIndexInParent()
            record["description"] = event.source.description or ""
        except Exception:  # the object may be gone already
            record["role"], record["name"], record["index"], record["description"] = None, "", -1, ""
        self.queue.append(record)
        self.log.append(record)

    def next(self, matches, what, limit=LIMIT):
        """The first event from now on that matches; those before it are
        passed over."""
        def found():
            while self.queue:
                record = self.queue.popleft()
                if matches(record):
                    return record
            return None
        return pump_until(found, what, limit)

    def drop(self):
        pump_pending()
        self.queue.clear()


def is_focus(record):
    return record["type"] == "object:state-changed:focused" and record["detail1"] == 1


def is_notification(record):
    return (record["type"] == "object:state-changed:showing" and record["detail1"] == 1
            and record["role"] == pyatspi.ROLE_NOTIFICATION)


def simplified(text):
    return " ".join(text.split())


class Tutor:
    """The program, started with fresh settings; its data lie beside it."""

    def __init__(self, show_about=False):
        self.home = tempfile.mkdtemp(prefix="pelora-atspi-")
        for sub in ("config/Qev Software", "runtime", "tmp"):
            os.makedirs(os.path.join(self.home, sub), exist_ok=True)
        os.chmod(os.path.join(self.home, "runtime"), 0o700)
        with open(os.path.join(self.home, "config", "Qev Software", "Pelora.conf"), "w") as settings:
            settings.write("[General]\nSplashScreen=%d\n" % (1 if show_about else 0))
        env = dict(os.environ)
        env.update({
            "DISPLAY": DESKTOP.display,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_RUNTIME_DIR": os.path.join(self.home, "runtime"),
            "TMPDIR": os.path.join(self.home, "tmp"),
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "LANG": "C.UTF-8",
            "LANGUAGE": "",
            # libxkbcommon reads past the ends of the keymap's names, which a
            # sanitized run's strict string checks report inside X's start.
            "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":strict_string_checks=0",
        })
        env.pop("LC_ALL", None)
        self.events = Events()
        self.process = subprocess.Popen([PROGRAM], env=env, stdin=subprocess.DEVNULL)
        try:
            self.meet(show_about)
        except BaseException:
            self.close()
            raise

    def meet(self, show_about):
        """Waits for the program's window in the tree and finds its parts."""
        self.app = pump_until(self.find_app, "the program on the accessibility bus")
        self.frame = pump_until(lambda: self.window(MAIN_TITLE), "the main window in the tree")
        # No window manager gives the new window the focus.
        window = self.x_window(MAIN_TITLE)
        xdotool("windowfocus", "--sync", window)
        # The map takes the focus with the window.
        if not show_about:
            pump_until(lambda: self.find_focused() and self.find_focused().name == "Map", "the map's focus at start")
            self.events.drop()
        self.map = self.find(lambda o: o.getRole() == pyatspi.ROLE_LIST and o.name == "Map")
        self.list = self.find(lambda o: o.getRole() == pyatspi.ROLE_LIST and o.name == "States")
        pump_until(lambda: self.map.childCount == 48, "the map's 48 states")

    def close(self):
        self.events.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(LIMIT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)

    def find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                pass
        return None

    def windows(self):
        """The program's top-level windows in the tree, by name."""
        self.app.clearCache()
        return [child.name for child in self.app if child is not None]

    def window(self, title):
        self.app.clearCache()
        for child in self.app:
            if child is not None and child.name == title:
                return child
        return None

    def x_window(self, title):
        result = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % re.escape(title)],
                                check=True, timeout=LIMIT, capture_output=True, text=True)
        return result.stdout.split()[0]

    def find(self, predicate, root=None):
        found = pyatspi.findDescendant(root or self.frame, predicate)
        if found is None:
            raise AssertionError("not in the tree")
        return found

    def announced(self, pattern, what):
        """The next notification whose text matches pattern."""
        regex = re.compile(pattern)
        try:
            record = self.events.next(lambda r: is_notification(r) and regex.search(simplified(r["name"])), what)
        except AssertionError as error:
            heard = [simplified(r["name"]) for r in self.events.log if is_notification(r)][-3:]
            raise AssertionError("%s; the last notifications: %r" % (error, heard)) from None
        return simplified(record["name"])

    def focus_moves(self, key, what):
        """Presses key and returns the object that took the focus."""
        keys(key)
        return self.events.next(is_focus, what)

    def focused_widget(self):
        return pump_until(lambda: self.find_focused(), "an object with the focus")

    def find_focused(self):
        """The innermost control with the focus (a panel whose focus goes
        to a control inside it reports the focus too), not counting items."""
        focused = pyatspi.findAllDescendants(
            self.frame, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED) and o.getRole() != pyatspi.ROLE_LIST_ITEM)
        return focused[-1] if focused else None

    def map_names(self):
        return [child.name for child in self.map]

    def state_names(self):
        return [simplified(item.name) for item in self.list]

    def list_texts(self):
        """The names exactly as a reader says them: the spoken lines name the
        states the same way, without the blanks the list draws them with."""
        return [item.name for item in self.list]


class MapGuide:
    """Where each arrow leads from each state, by the program's own rule,
    and the shortest ways across the map."""

    def __init__(self):
        table = json.loads(subprocess.run([NEIGHBOURS], check=True, capture_output=True, text=True).stdout)
        self.next = {d: table[d] for d in DIRECTIONS}

    def way(self, start, goal):
        """The arrows of a shortest way from start to goal."""
        previous = {start: None}
        frontier = deque([start])
        while frontier:
            state = frontier.popleft()
            if state == goal:
                break
            for direction in DIRECTIONS:
                step = self.next[direction][state]
                if step not in previous:
                    previous[step] = (state, direction)
                    frontier.append(step)
        if goal not in previous:
            raise AssertionError("state %d cannot be reached from %d" % (goal, start))
        arrows = []
        while previous[goal] is not None:
            goal, direction = previous[goal]
            arrows.append(direction)
        return list(reversed(arrows))


class ScreenReaderTest(unittest.TestCase):
    def setUp(self):
        self.tutor = None

    def tearDown(self):
        if self.tutor:
            self.tutor.close()

    def start(self, **kwargs):
        self.tutor = Tutor(**kwargs)
        return self.tutor

    # Helpers shared by the quizzes --------------------------------------------------

    def learn_map(self, tutor):
        """The state behind each of the map's items, read while the map
        names them (Explore)."""
        names = tutor.state_names()
        by_item = [simplified(name) for name in tutor.map_names()]
        self.assertEqual(sorted(by_item), sorted(names), "in Explore the map's items carry the states' names")
        item_state = [names.index(name) for name in by_item]
        # What each state's item says after its name: heard again in a quiz,
        # where the name is not.
        self.descriptions = {item_state[i]: simplified(item.description) for i, item in enumerate(tutor.map)}
        return item_state, names

    def map_cursor(self, tutor, record, item_state):
        self.assertEqual(record["source"].getRole(), pyatspi.ROLE_LIST_ITEM)
        self.assertEqual(record["source"].parent.name, "Map")
        return item_state[record["index"]]

    def walk(self, tutor, guide, item_state, cursor, goal):
        """Moves the map's cursor from cursor to goal with the arrows, each
        step a focus event on the state the rule leads to; returns the
        number of keys pressed. Without item_state (a quiz, whose one item
        tells nothing by its place) the state is known by its description."""
        pressed = 0
        for direction in guide.way(cursor, goal):
            expected = guide.next[direction][cursor]
            record = tutor.focus_moves(direction, "the cursor moving %s" % direction)
            if item_state is None:
                self.assertEqual(record["name"], "State")
                self.assertEqual(simplified(record["description"]), self.descriptions[expected],
                                 "the arrow %s leads where the map's rule says" % direction)
                cursor = expected
            else:
                cursor = self.map_cursor(tutor, record, item_state)
            self.assertEqual(cursor, expected, "the arrow %s leads where the map's rule says" % direction)
            pressed += 1
        self.assertEqual(cursor, goal)
        return pressed

    def locate(self, tutor, guide):
        """The cursor's state in a quiz, from the descriptions heard as the
        arrows move it, followed by the map's rule."""
        candidates = set(range(48))
        for step in range(12):
            direction = DIRECTIONS[step % 4]
            keys(direction)
            record = tutor.events.next(lambda r: is_focus(r) and r["role"] == pyatspi.ROLE_LIST_ITEM
                                       or is_notification(r) and r["name"].startswith("Beyond"),
                                       "what the arrow %s says" % direction)
            if is_focus(record):
                said = simplified(record["description"])
                moved = {guide.next[direction][c] for c in candidates} if step else candidates
                candidates = {c for c in moved if self.descriptions[c] == said}
            else:
                candidates = {c for c in candidates if guide.next[direction][c] == c}
                # The cursor stays, and its state is said again.
                tutor.events.next(lambda r: is_focus(r) and r["role"] == pyatspi.ROLE_LIST_ITEM,
                                  "the cursor's state said again")
            if len(candidates) == 1:
                return candidates.pop()
        raise AssertionError("the cursor's state is not told apart: %r" % candidates)

    def assert_no_names_on_map(self, tutor, names):
        shown = set(simplified(name) for name in tutor.map_names())
        self.assertFalse(shown & set(names), "a running quiz gives no state's name away on the map")
        self.assertLessEqual(len(tutor.map_names()), 1,
                             "while a quiz runs the map has one item at most, the lit state, called \"State\"")

    # The tests ---------------------------------------------------------------------------

    def test_every_control_has_a_name_and_a_role(self):
        tutor = self.start()
        self.assertEqual(tutor.windows(), [MAIN_TITLE], "only the shown window is in the tree")
        controls = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_RADIO_BUTTON,
                    pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_COMBO_BOX,
                    pyatspi.ROLE_TEXT, pyatspi.ROLE_SLIDER, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_LINK)
        seen = []

        def visit(node):
            role = node.getRole()
            self.assertNotIn(role, (pyatspi.ROLE_INVALID, pyatspi.ROLE_UNKNOWN), "a role for %r" % node.name)
            # The controls: what a person works with. (The panel round the
            # map reports the focus its map takes, but is no stop of its own.)
            if role in controls:
                self.assertTrue(node.name.strip(), "a name for the %s at %s" % (node.getRoleName(),
                                                                               node.queryComponent().getExtents(0)))
                seen.append((role, node.name))
            for child in node:
                visit(child)

        visit(tutor.frame)
        names = [name for _, name in seen]
        for expected in ("Map", "States", "Explore the USA", "Find states", "Identify states", "Help"):
            self.assertIn(expected, names)
        self.assertEqual(sum(1 for role, _ in seen if role == pyatspi.ROLE_LIST_ITEM), 96,
                         "48 names in the list and 48 states on the map")

        # The map's items lie where the map shows them: those in the view
        # inside it, the others outside and "offscreen".
        view = tutor.map.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        shown = hidden = 0
        for item in tutor.map:
            box = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.assertGreater(box.width * box.height, 0)
            meets = (box.x < view.x + view.width and view.x < box.x + box.width
                     and box.y < view.y + view.height and view.y < box.y + box.height)
            offscreen = item.getState().contains(pyatspi.STATE_SHOWING) is False
            self.assertEqual(offscreen, not meets, "%s: offscreen exactly when out of the view" % item.name)
            shown += meets
            hidden += not meets
        self.assertGreater(shown, 0)
        self.assertGreater(hidden, 0, "the view shows part of the map at start")

    def test_tab_visits_the_controls_in_order_and_never_traps(self):
        tutor = self.start()
        first = tutor.focused_widget()
        self.assertEqual(first.name, "Map", "the map has the focus first")

        def stop(record):
            source = record["source"]
            # The map's own items are part of the map's stop.
            if source.getRole() == pyatspi.ROLE_LIST_ITEM:
                return source.parent.name
            return record["name"]

        forward = []
        for _ in range(6):
            keys("Tab")
            record = tutor.events.next(lambda r: is_focus(r) and r["role"] != pyatspi.ROLE_LIST_ITEM,
                                       "the focus moving on")
            forward.append(stop(record))
        self.assertEqual(forward, ["States", "Explore the USA", "Help", "Map", "States", "Explore the USA"])
        backward = []
        for _ in range(4):
            keys("shift+Tab")
            record = tutor.events.next(lambda r: is_focus(r) and r["role"] != pyatspi.ROLE_LIST_ITEM,
                                       "the focus moving back")
            backward.append(stop(record))
        self.assertEqual(backward, ["States", "Map", "Help", "Explore the USA"])

    def test_find_quiz_by_keys_alone(self):
        tutor = self.start()
        item_state, names = self.learn_map(tutor)
        texts = tutor.list_texts()
        guide = MapGuide()

        keys("alt+2")
        # The map has the keys: its cursor is told after the prompt, no name.
        prompt = tutor.announced(r"^1\. Click .* on the map\. 0 right out of 0 turns, 48 turns to go\. "
                                 r"Cursor: State\. [a-z -]+, [a-z -]+, [^.]+\.$", "the first Find prompt")
        self.assert_no_names_on_map(tutor, names)
        # The map has the focus; the moves tell the cursor's state by what
        # is said of it.
        cursor = self.locate(tutor, guide)

        right = 0
        arrows = 0
        for turn in range(1, 49):
            asked = names.index(re.search(r"%d\. Click (.+?) on the map\." % turn, prompt).group(1))
            # The first two answers are wrong on purpose: the cursor's own
            # state, or its neighbour when it stands on the one asked.
            if turn <= 2:
                if cursor == asked:
                    direction = next(d for d in DIRECTIONS if guide.next[d][cursor] != cursor)
                    arrows += self.walk(tutor, guide, None, cursor, guide.next[direction][cursor])
                    cursor = guide.next[direction][cursor]
                keys("Return")
                feedback = "Sorry - you clicked %s instead of %s." % (texts[cursor], texts[asked])
            else:
                arrows += self.walk(tutor, guide, None, cursor, asked)
                cursor = asked
                keys("space" if turn % 2 else "Return")
                feedback = "Yes! You identified %s correctly." % texts[asked]
                right += 1
            if turn == 24:
                self.assert_no_names_on_map(tutor, names)
            prompt = tutor.announced("^" + re.escape(simplified(feedback)), "the feedback of turn %d" % turn)
            self.assertTrue(prompt.endswith("%d right out of %d turn%s, %d turn%s to go"
                                            % (right, turn, "" if turn == 1 else "s", 48 - turn,
                                               "" if 48 - turn == 1 else "s")), prompt)
        self.assertIn("You have finished the Find States quiz.", prompt)
        self.assertEqual(right, 46)
        # The lines on the screen say the same.
        self.assertIn("46 right out of 48 turns, 0 turns to go",
                      [label.name for label in pyatspi.findAllDescendants(
                          tutor.frame, lambda o: o.getRole() == pyatspi.ROLE_LABEL)])
        # After the quiz the map names its states again.
        self.assertEqual(sorted(simplified(n) for n in tutor.map_names()), sorted(names))
        print("Find quiz by keys: %d arrows for 46 states reached, %.2f keys a state with Enter"
              % (arrows, (arrows + 48) / 48.0), file=sys.stderr)

    def test_identify_quiz_by_keys_alone(self):
        tutor = self.start()
        item_state, names = self.learn_map(tutor)
        texts = tutor.list_texts()

        keys("alt+3")
        prompt = tutor.announced(r"^1\. Identify the highlighted state", "the first Identify prompt")
        self.assert_no_names_on_map(tutor, names)
        # From the map to the list.
        record = tutor.focus_moves("Tab", "the list taking the focus")
        while record["role"] != pyatspi.ROLE_LIST_ITEM:
            record = tutor.events.next(is_focus, "the list's current row")
        row = record["index"]

        guide = MapGuide()
        right = 0
        for turn in range(1, 49):
            lit = [item for item in tutor.map if item.getState().contains(pyatspi.STATE_SELECTED)]
            self.assertEqual(len(lit), 1, "one state is highlighted, the map's one item")
            self.assertEqual(lit[0].name, "State")
            # The turn's notification describes the lit state and names its
            # neighbours: the state that fits both, by the map's own moves.
            said = re.search(r"in the list\. (.+?): (.+?)\. \d+ right out of", prompt)
            self.assertIsNotNone(said, "the turn describes the lit state: %r" % prompt)
            self.assertEqual(simplified(lit[0].description), said.group(1))
            around = set(name.strip() for name in said.group(2).split(","))
            fits = [s for s in range(48) if self.descriptions[s] == said.group(1) and names[s] not in around
                    and all(names[guide.next[d][s]] in around for d in DIRECTIONS if guide.next[d][s] != s)]
            self.assertEqual(len(fits), 1, "one state fits what is said: %r" % [names[s] for s in fits])
            asked = fits[0]
            answer = asked if turn != 5 else (asked + 1) % 48
            if answer != row:
                # Browsing: the row moves and nothing is answered.
                keys(*(["Down"] * (answer - row) if answer > row else ["Up"] * (row - answer)))
                record = tutor.events.next(lambda r: is_focus(r) and r["role"] == pyatspi.ROLE_LIST_ITEM
                                           and r["index"] == answer, "the list's row on %s" % names[answer])
                self.assertEqual(simplified(record["name"]), names[answer])
                row = answer
            keys("Return")
            if answer == asked:
                right += 1
                feedback = "Yes! The state was %s." % texts[asked]
            else:
                feedback = "Sorry - the state was %s, not %s." % (texts[asked], texts[answer])
            prompt = tutor.announced("^" + re.escape(simplified(feedback)), "the feedback of turn %d" % turn)
        self.assertIn("You have finished the Identify States quiz.", prompt)
        self.assertTrue(prompt.endswith("47 right out of 48 turns, 0 turns to go"), prompt)

    def test_the_list_and_the_modes_by_ear(self):
        tutor = self.start()
        names = tutor.state_names()
        self.assertEqual(tutor.list_texts(), names, "no name is said with a blank at its end")
        keys("alt+3")
        tutor.announced(r"^1\. Identify the highlighted state", "the first Identify prompt")
        # Entering the list says the row the keys stand on; nothing is chosen yet.
        keys("Tab")
        record = tutor.events.next(lambda r: is_focus(r) and r["role"] == pyatspi.ROLE_LIST_ITEM, "the list's row")
        row = record["index"]
        self.assertEqual(record["name"], names[row])
        keys("Return")
        tutor.announced(r"^No name is chosen\.$", "Enter with no name chosen")
        # Answers until one is wrong: the asked name's row is then said missed.
        missed = None
        for turn in range(1, 49):
            keys("Down")
            row += 1
            tutor.events.next(lambda r: is_focus(r) and r["role"] == pyatspi.ROLE_LIST_ITEM and r["index"] == row,
                              "the row below")
            keys("Return")
            said = tutor.announced(r"^(Yes!|Sorry)", "the feedback of turn %d" % turn)
            self.assertNotRegex(said, r" [.,:;!?]", "no blank before a stop")
            wrong = re.match(r"Sorry - the state was (.+?), not ", said)
            if wrong:
                missed = names.index(wrong.group(1))
                break
        self.assertIsNotNone(missed, "some answer of the walk down the list is wrong")
        self.assertEqual(simplified(tutor.list[missed].name), names[missed] + ", missed")
        self.assertEqual(sum(item.name.endswith(", missed") for item in tutor.list), 1)
        # On to the mode buttons: entered at the chosen mode; an arrow moves
        # among them and the quiz goes on.
        record = tutor.focus_moves("Tab", "the chosen mode")
        self.assertEqual(record["name"], "Identify states")
        self.assertTrue(record["source"].getState().contains(pyatspi.STATE_CHECKED))
        record = tutor.focus_moves("Right", "the next mode")
        self.assertEqual(record["name"], "Explore the USA")
        self.assertFalse(record["source"].getState().contains(pyatspi.STATE_CHECKED), "the arrow chose nothing")
        keys("F4")
        tutor.announced(r"^.*Identify the highlighted state.* turns to go$", "the prompt again: the quiz goes on")
        # Back to the list: its current row is said again.
        keys("shift+Tab")
        record = tutor.events.next(lambda r: is_focus(r) and r["role"] == pyatspi.ROLE_LIST_ITEM, "the list's row again")
        self.assertEqual(record["index"], row)
        self.assertEqual(simplified(record["name"]), names[row] if row != missed else names[row] + ", missed")

    def test_explore_by_keys_with_the_list_following(self):
        tutor = self.start()
        item_state, names = self.learn_map(tutor)
        guide = MapGuide()
        record = tutor.focus_moves("Left", "the cursor on the map")
        cursor = self.map_cursor(tutor, record, item_state)
        self.assertEqual(simplified(record["name"]), names[cursor], "in Explore the map says the state's name")
        for goal in (names.index("Maine"), names.index("Florida"), names.index("Washington")):
            self.walk(tutor, guide, item_state, cursor, goal)
            cursor = goal
            selected = [simplified(item.name) for item in tutor.list if item.getState().contains(pyatspi.STATE_SELECTED)]
            self.assertEqual(selected, [names[goal]], "the list follows")
        # And the other way: a name chosen in the list with keys brings its
        # state into view. Florida lies far from Washington.
        florida = names.index("Florida")
        item = tutor.map[item_state.index(florida)]
        self.assertFalse(item.getState().contains(pyatspi.STATE_SHOWING), "Florida is out of view first")
        keys("Tab")
        tutor.events.next(lambda r: is_focus(r) and r["name"] == "States", "the list taking the focus")
        keys(*["Up"] * (names.index("Washington") - florida))
        record = tutor.events.next(lambda r: is_focus(r) and r["role"] == pyatspi.ROLE_LIST_ITEM
                                   and r["index"] == florida, "Florida's row")
        self.assertEqual(record["source"].parent.name, "States")
        self.assertTrue(item.getState().contains(pyatspi.STATE_SHOWING), "the map shows Florida")
        self.assertTrue(item.getState().contains(pyatspi.STATE_SELECTED), "the map highlights Florida")

    def test_results_and_a_practise_round_by_keys(self):
        tutor = self.start()
        item_state, names = self.learn_map(tutor)
        texts = tutor.list_texts()

        # The quiz options: the Northeast, nine states.
        keys("F2")
        options = pump_until(lambda: tutor.window(OPTIONS_TITLE), "the quiz options in the tree")
        xdotool("windowfocus", "--sync", tutor.x_window(OPTIONS_TITLE))
        combo = pyatspi.findDescendant(options, lambda o: o.getRole() == pyatspi.ROLE_COMBO_BOX)
        # A reader speaks the combo box by its choice, after its label.
        self.assertEqual(combo.name, "All 48 states")
        keys("alt+s", "Down", "Return")
        pump_until(lambda: tutor.windows() == [MAIN_TITLE], "the options leaving the tree")
        xdotool("windowfocus", "--sync", tutor.x_window(MAIN_TITLE))

        # An Identify quiz answered with the list's first row each time:
        # Alabama, in the South, so every answer is wrong.
        keys("alt+3")
        tutor.announced(r"^1\. Identify the highlighted state.* 0 right out of 0 turns, 9 turns to go$",
                        "the first prompt of the region's quiz")
        # The map took the focus back from the options: what it said then is
        # past news.
        tutor.events.drop()
        record = tutor.focus_moves("Tab", "the list taking the focus")
        while record["role"] != pyatspi.ROLE_LIST_ITEM or record["source"].parent.name != "States":
            record = tutor.events.next(is_focus, "the list's current row")
        row = 0
        asked = []
        for turn in range(1, 10):
            # Home selects the first row (the last answer cleared the
            # selection), Enter answers with it; the feedback names the
            # state that was asked.
            keys("Home", "Return")
            prompt = tutor.announced(r"^Sorry - the state was .*?, not %s" % re.escape(simplified(texts[row])),
                                     "the feedback of turn %d" % turn)
            asked.append(names.index(re.match(r"Sorry - the state was (.+?) ?, not ", prompt).group(1)))
        self.assertEqual(sorted(names[state] for state in asked),
                         ["Connecticut", "Maine", "Massachusetts", "New Hampshire", "New Jersey", "New York",
                          "Pennsylvania", "Rhode Island", "Vermont"], "each state of the Northeast once")
        self.assertTrue(prompt.endswith("0 right out of 9 turns, 0 turns to go"), prompt)

        # The results, read as a reader meets them: the head line, then each
        # missed state with the answer given.
        keys("F3")
        results = pump_until(lambda: tutor.window(RESULTS_TITLE), "the results in the tree")
        self.assertEqual(results.description, "You missed 9 states of 9.")
        missed = pyatspi.findDescendant(results, lambda o: o.getRole() == pyatspi.ROLE_LIST)
        self.assertEqual(missed.name, "Missed states")
        lines = [simplified(item.name) for item in missed]
        self.assertEqual(lines, ["%s: you picked %s" % (names[state], names[row]) for state in asked])
        practise = pyatspi.findDescendant(results, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                          and o.name == "Practise the missed states")
        self.assertTrue(practise.getState().contains(pyatspi.STATE_FOCUSED), "the practise button has the focus")
        xdotool("windowfocus", "--sync", tutor.x_window(RESULTS_TITLE))
        keys("Return")
        pump_until(lambda: tutor.windows() == [MAIN_TITLE], "the results leaving the tree")

        # A practise round of exactly those nine, counted as a round of its own.
        tutor.announced(r"^1\. Identify the highlighted state.* Practice 1: 0 right out of 0 turns, 9 turns to go$",
                        "the practise round's first prompt")
        xdotool("windowfocus", "--sync", tutor.x_window(MAIN_TITLE))
        practised = []
        for turn in range(1, 10):
            # The feedback names the state that was asked.
            keys("Home", "Return")
            prompt = tutor.announced(r"^Sorry - the state was .*?, not ", "the practise feedback of turn %d" % turn)
            said = re.match(r"Sorry - the state was (.+?) ?, not ", prompt).group(1)
            practised.append(names.index(said))
        self.assertEqual(sorted(practised), sorted(asked))
        self.assertTrue(prompt.endswith("Practice 1: 0 right out of 9 turns, 0 turns to go"), prompt)

    def test_hidden_dialogs_leave_the_tree_and_say_nothing(self):
        tutor = self.start(show_about=True)
        pump_until(lambda: ABOUT_TITLE in tutor.windows(), "the About box at start")
        xdotool("windowfocus", "--sync", tutor.x_window(ABOUT_TITLE))
        keys("Escape")
        pump_until(lambda: tutor.windows() == [MAIN_TITLE], "the About box leaving the tree")
        # What the closing itself sent has arrived before the tree answered.
        pump_pending()
        closed = time.monotonic()

        xdotool("windowfocus", "--sync", tutor.x_window(MAIN_TITLE))
        keys("F1")
        pump_until(lambda: HELP_TITLE in tutor.windows(), "the Instructions in the tree")
        xdotool("windowfocus", "--sync", tutor.x_window(HELP_TITLE))
        keys("Escape")
        pump_until(lambda: tutor.windows() == [MAIN_TITLE], "the Instructions leaving the tree")

        # The About box changed its flashing line every 4 seconds; hidden, it
        # must not be heard. Nothing can be awaited here: the silence is
        # watched for a little longer than one change.
        pump_until(lambda: time.monotonic() > closed + 4.5, "4.5 s after the About box closed", limit=10)

        def dialog_of(record):
            node = record["source"]
            try:
                while node is not None and node.getRole() not in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME):
                    node = node.parent
                return node.name if node is not None else None
            except Exception:
                return None

        def news(record):
            """An event a screen reader would tell: a new name or text, or
            something that became focused, shown or selected. (The focus
            leaving the box's last button is told once the main window takes
            it back; that is no news.)"""
            kind = record["type"]
            return (kind.startswith("object:property-change") or kind == "window:activate"
                    or (kind.startswith("object:state-changed") and record["detail1"] == 1))

        heard = [(r["type"], r["name"]) for r in tutor.events.log
                 if r["at"] > closed and news(r) and dialog_of(r) == ABOUT_TITLE]
        self.assertEqual(heard, [], "the hidden About box sends nothing")


def main():
    global PROGRAM, NEIGHBOURS, DESKTOP, pyatspi
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--neighbours", required=True)
    options, rest = parser.parse_known_args()
    PROGRAM, NEIGHBOURS = options.program, options.neighbours
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        sys.exit("run inside dbus-run-session: the test needs a private session bus")
    DESKTOP = Desktop()
    try:
        import pyatspi as module
        pyatspi = module
        result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    finally:
        DESKTOP.close()
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
