#!/usr/bin/python3
"""A blind pupil plays both quizzes by ear.

The real program runs in a private X server and is read over AT-SPI, as in
ScreenReaderTest.py, whose desktop and readers this test shares. The player
presses keys only and knows only what a screen reader would speak: the names
and descriptions of the objects that take the focus, and the notifications.
What it knows of the country is written here, as any atlas gives it: each
state's land borders, what runs along its edge (coasts, the Great Lakes, a
foreign border) and roughly where it lies. It never reads the program's
tables, nor an item's place among the map's items.

Usage: dbus-run-session -- python3 BlindPlayerTest.py --program PELORA
           [unittest arguments]
"""

import argparse
import math
import os
import re
import sys
import unittest
from collections import deque

import ScreenReaderTest as reader
from ScreenReaderTest import DIRECTIONS, Desktop, Tutor, keys, simplified

# The land borders of the 48 states.
BORDERS = {
    "Alabama": "Florida Georgia Mississippi Tennessee",
    "Arizona": "California Nevada Utah New_Mexico",
    "Arkansas": "Louisiana Mississippi Missouri Oklahoma Tennessee Texas",
    "California": "Arizona Nevada Oregon",
    "Colorado": "Kansas Nebraska New_Mexico Oklahoma Utah Wyoming",
    "Connecticut": "Massachusetts New_York Rhode_Island",
    "Delaware": "Maryland New_Jersey Pennsylvania",
    "Florida": "Alabama Georgia",
    "Georgia": "Alabama Florida North_Carolina South_Carolina Tennessee",
    "Idaho": "Montana Nevada Oregon Utah Washington Wyoming",
    "Illinois": "Indiana Iowa Kentucky Missouri Wisconsin",
    "Indiana": "Illinois Kentucky Michigan Ohio",
    "Iowa": "Illinois Minnesota Missouri Nebraska South_Dakota Wisconsin",
    "Kansas": "Colorado Missouri Nebraska Oklahoma",
    "Kentucky": "Illinois Indiana Missouri Ohio Tennessee Virginia West_Virginia",
    "Louisiana": "Arkansas Mississippi Texas",
    "Maine": "New_Hampshire",
    "Maryland": "Delaware Pennsylvania Virginia West_Virginia",
    "Massachusetts": "Connecticut New_Hampshire New_York Rhode_Island Vermont",
    "Michigan": "Indiana Ohio Wisconsin",
    "Minnesota": "Iowa North_Dakota South_Dakota Wisconsin",
    "Mississippi": "Alabama Arkansas Louisiana Tennessee",
    "Missouri": "Arkansas Illinois Iowa Kansas Kentucky Nebraska Oklahoma Tennessee",
    "Montana": "Idaho North_Dakota South_Dakota Wyoming",
    "Nebraska": "Colorado Iowa Kansas Missouri South_Dakota Wyoming",
    "Nevada": "Arizona California Idaho Oregon Utah",
    "New Hampshire": "Maine Massachusetts Vermont",
    "New Jersey": "Delaware New_York Pennsylvania",
    "New Mexico": "Arizona Colorado Oklahoma Texas",
    "New York": "Connecticut Massachusetts New_Jersey Pennsylvania Vermont",
    "North Carolina": "Georgia South_Carolina Tennessee Virginia",
    "North Dakota": "Minnesota Montana South_Dakota",
    "Ohio": "Indiana Kentucky Michigan Pennsylvania West_Virginia",
    "Oklahoma": "Arkansas Colorado Kansas Missouri New_Mexico Texas",
    "Oregon": "California Idaho Nevada Washington",
    "Pennsylvania": "Delaware Maryland New_Jersey New_York Ohio West_Virginia",
    "Rhode Island": "Connecticut Massachusetts",
    "South Carolina": "Georgia North_Carolina",
    "South Dakota": "Iowa Minnesota Montana Nebraska North_Dakota Wyoming",
    "Tennessee": "Alabama Arkansas Georgia Kentucky Mississippi Missouri North_Carolina Virginia",
    "Texas": "Arkansas Louisiana New_Mexico Oklahoma",
    "Utah": "Arizona Colorado Idaho Nevada Wyoming",
    "Vermont": "Massachusetts New_Hampshire New_York",
    "Virginia": "Kentucky Maryland North_Carolina Tennessee West_Virginia",
    "Washington": "Idaho Oregon",
    "West Virginia": "Kentucky Maryland Ohio Pennsylvania Virginia",
    "Wisconsin": "Illinois Iowa Michigan Minnesota",
    "Wyoming": "Colorado Idaho Montana Nebraska South_Dakota Utah",
}
NEIGHBOURS = {state: {n.replace("_", " ") for n in names.split()} for state, names in BORDERS.items()}

# What runs along each state's outer edge (states not named have none).
P, A, G, L, C, M = "Pacific coast", "Atlantic coast", "Gulf coast", "Great Lakes", "border with Canada", \
    "border with Mexico"
EDGES = {
    "Washington": {P, C}, "Oregon": {P}, "California": {P, M}, "Arizona": {M}, "New Mexico": {M},
    "Texas": {G, M}, "Louisiana": {G}, "Mississippi": {G}, "Alabama": {G}, "Florida": {G, A},
    "Georgia": {A}, "South Carolina": {A}, "North Carolina": {A}, "Virginia": {A}, "Maryland": {A},
    "Delaware": {A}, "New Jersey": {A}, "New York": {A, L, C}, "Connecticut": {A}, "Rhode Island": {A},
    "Massachusetts": {A}, "New Hampshire": {A, C}, "Maine": {A, C}, "Vermont": {C}, "Idaho": {C},
    "Montana": {C}, "North Dakota": {C}, "Minnesota": {L, C}, "Wisconsin": {L}, "Michigan": {L},
    "Illinois": {L}, "Indiana": {L}, "Ohio": {L}, "Pennsylvania": {L},
}

# Roughly where each state's middle lies: longitude and latitude.
MIDDLES = {
    "Alabama": (-86.8, 32.8), "Arizona": (-111.7, 34.3), "Arkansas": (-92.4, 34.9), "California": (-119.5, 37.2),
    "Colorado": (-105.5, 39.0), "Connecticut": (-72.7, 41.6), "Delaware": (-75.5, 39.0), "Florida": (-81.7, 28.6),
    "Georgia": (-83.4, 32.7), "Idaho": (-114.6, 44.4), "Illinois": (-89.2, 40.0), "Indiana": (-86.3, 39.9),
    "Iowa": (-93.5, 42.1), "Kansas": (-98.4, 38.5), "Kentucky": (-85.3, 37.5), "Louisiana": (-92.0, 31.1),
    "Maine": (-69.2, 45.4), "Maryland": (-76.8, 39.0), "Massachusetts": (-71.8, 42.3), "Michigan": (-85.4, 44.3),
    "Minnesota": (-94.3, 46.3), "Mississippi": (-89.7, 32.7), "Missouri": (-92.5, 38.4), "Montana": (-109.6, 47.0),
    "Nebraska": (-99.8, 41.5), "Nevada": (-116.6, 39.3), "New Hampshire": (-71.6, 43.7), "New Jersey": (-74.7, 40.2),
    "New Mexico": (-106.1, 34.4), "New York": (-75.5, 42.9), "North Carolina": (-79.4, 35.6),
    "North Dakota": (-100.5, 47.5), "Ohio": (-82.8, 40.3), "Oklahoma": (-97.5, 35.6), "Oregon": (-120.5, 43.9),
    "Pennsylvania": (-77.6, 40.9), "Rhode Island": (-71.5, 41.7), "South Carolina": (-80.9, 33.9),
    "South Dakota": (-100.2, 44.4), "Tennessee": (-86.3, 35.9), "Texas": (-99.3, 31.5), "Utah": (-111.7, 39.3),
    "Vermont": (-72.7, 44.1), "Virginia": (-78.8, 37.5), "Washington": (-120.4, 47.4),
    "West Virginia": (-80.6, 38.6), "Wisconsin": (-89.8, 44.6), "Wyoming": (-107.5, 43.0),
}

# An arrow's way on the map, north up: east, north.
HEADINGS = {"Left": (-1, 0), "Right": (1, 0), "Up": (0, 1), "Down": (0, -1)}


def facts_of(description):
    """The edges and the number of neighbours a description says."""
    parts = [part.strip() for part in description.split(":")[0].split(",")]
    count_text = parts[-1]
    count = 1 if count_text == "one neighbour" else int(count_text.split()[0])
    edges = set() if len(parts) < 4 or parts[2] == "no coast" else set(parts[2].split(" and "))
    return edges, count


def matching(description):
    edges, count = facts_of(description)
    return {state for state in NEIGHBOURS if EDGES.get(state, set()) == edges and len(NEIGHBOURS[state]) == count}


def hops(start):
    """Borders crossed from start to every state."""
    apart = {start: 0}
    frontier = deque([start])
    while frontier:
        state = frontier.popleft()
        for other in NEIGHBOURS[state]:
            if other not in apart:
                apart[other] = apart[state] + 1
                frontier.append(other)
    return apart


def bearing_fit(direction, start, goal):
    """How well an arrow points from start toward goal (1 straight, -1 away)."""
    (x0, y0), (x1, y1) = MIDDLES[start], MIDDLES[goal]
    dx, dy = (x1 - x0) * math.cos(math.radians((y0 + y1) / 2)), y1 - y0
    length = math.hypot(dx, dy) or 1.0
    hx, hy = HEADINGS[direction]
    return (dx * hx + dy * hy) / length


class Player:
    """Keeps track of where the cursor may be from what it hears, learns
    where the arrows lead, and finds its way."""

    def __init__(self, tutor):
        self.tutor = tutor
        self.candidates = set(NEIGHBOURS)
        self.learned = {}  # (state, arrow) -> state reached, or the state itself
        self.heard = []

    def press(self, direction):
        """One arrow; what was heard: the description of the state reached,
        or what lies beyond where no state does."""
        keys(direction)

        def spoken(record):
            if reader.is_focus(record) and record["role"] == reader.pyatspi.ROLE_LIST_ITEM:
                return True
            return reader.is_notification(record) and re.match(r"^(Beyond:|No state that way)", record["name"])

        record = self.tutor.events.next(spoken, "what the arrow %s says" % direction)
        if reader.is_notification(record):
            self.heard.append(simplified(record["name"]))
            # The cursor stays, and its state is said again.
            self.tutor.events.next(lambda r: reader.is_focus(r) and r["role"] == reader.pyatspi.ROLE_LIST_ITEM,
                                   "the cursor's state said again")
            return None
        self.heard.append("%s, %s" % (record["name"], record["description"]))
        return record["description"]

    def move(self, direction):
        before = self.candidates
        description = self.press(direction)
        if description is None:
            if len(before) == 1:
                state = next(iter(before))
                self.learned[(state, direction)] = state
            return
        reached = matching(description)
        narrowed = {state for state in reached if any(state in NEIGHBOURS[old] for old in before)}
        if len(before) == 1 and len(narrowed) > 1:
            # Two neighbours that sound alike: the one that lies the arrow's way.
            old = next(iter(before))
            best = max(bearing_fit(direction, old, state) for state in narrowed)
            narrowed = {state for state in narrowed if bearing_fit(direction, old, state) == best}
        self.candidates = narrowed or reached
        if len(before) == 1 and len(self.candidates) == 1:
            self.learned[(next(iter(before)), direction)] = next(iter(self.candidates))

    def where(self):
        return next(iter(self.candidates)) if len(self.candidates) == 1 else None

    def locate(self):
        """Moves about until the cursor's state is known."""
        tries = 0
        while self.where() is None and tries < 12:
            self.move(DIRECTIONS[tries % 4])
            tries += 1
        return self.where()

    def go_to(self, goal, limit=60):
        """Arrows until the cursor stands on goal; the keys pressed."""
        pressed = 0
        visits = {}
        while pressed < limit:
            here = self.where() or self.locate()
            if here is None:
                return pressed
            if here == goal:
                return pressed
            visits[here] = visits.get(here, 0) + 1
            apart = hops(goal)

            def score(direction):
                reached = self.learned.get((here, direction))
                if reached is not None:
                    if reached == here:
                        return -100
                    return (apart[here] - apart[reached]) * 10 - visits.get(reached, 0) * 6
                return 6 * bearing_fit(direction, here, goal) + 2

            self.move(max(DIRECTIONS, key=score))
            pressed += 1
        return pressed


class BlindPlayerTest(unittest.TestCase):
    def setUp(self):
        self.tutor = Tutor()

    def tearDown(self):
        self.tutor.close()

    def test_a_whole_find_quiz_by_ear(self):
        tutor = self.tutor
        player = Player(tutor)
        keys("alt+2")
        prompt = tutor.announced(r"^1\. Click .* on the map\.", "the first Find prompt")
        # The map has the keys: the prompt ends with where the cursor stands.
        cursor = re.search(r"Cursor: State\. (.+)\.$", prompt)
        self.assertIsNotNone(cursor, "the quiz starts without the cursor's place: %r" % prompt)
        player.candidates = matching(cursor.group(1)) or player.candidates
        right = 0
        arrows = 0
        for turn in range(1, 49):
            asked = re.search(r"%d\. Click (.+?) on the map\." % turn, prompt).group(1).strip()
            arrows += player.go_to(asked)
            keys("Return")
            prompt = tutor.announced(r"^(Yes!|Sorry)", "the feedback of turn %d" % turn)
            right += prompt.startswith("Yes!")
            if prompt.startswith("Sorry"):
                # The feedback tells which way and how far the state lay.
                self.assertRegex(prompt, r"is (north|south|east|west)[a-z-]* of .*, (one state|\d+ states) away")
        print("blind Find quiz: %d of 48 right, %d arrows (%.2f keys a state with Enter)"
              % (right, arrows, (arrows + 48) / 48.0), file=sys.stderr)
        self.assertGreaterEqual(right, 46, "the last words heard: %r" % player.heard[-6:])

    def test_a_whole_identify_quiz_by_ear(self):
        tutor = self.tutor
        keys("alt+3")
        notice = tutor.announced(r"^1\. Identify", "the first Identify prompt")
        # To the list; its rows are said as the keys move over them.
        keys("Tab")
        record = tutor.events.next(lambda r: reader.is_focus(r) and r["role"] == reader.pyatspi.ROLE_LIST_ITEM,
                                   "the list's current row")
        row = simplified(record["name"])
        rows = sorted(NEIGHBOURS)
        right = 0
        for turn in range(1, 49):
            said = re.search(r"neighbours?: (.+?)\. \d+ right out of", notice)
            self.assertIsNotNone(said, "turn %d describes the state with its neighbours: %r" % (turn, notice))
            named = {name.strip() for name in said.group(1).split(",")}
            guesses = [state for state in NEIGHBOURS if NEIGHBOURS[state] == named]
            answer = guesses[0] if guesses else rows[0]
            here = rows.index(row.replace(", missed", "").strip()) if row in rows else 0
            there = rows.index(answer)
            if there != here:
                keys(*(["Down"] * (there - here) if there > here else ["Up"] * (here - there)))
                record = tutor.events.next(
                    lambda r: reader.is_focus(r) and r["role"] == reader.pyatspi.ROLE_LIST_ITEM
                    and simplified(r["name"]).startswith(answer), "the row of %s" % answer)
            row = answer
            keys("Return")
            notice = tutor.announced(r"^(Yes!|Sorry)", "the feedback of turn %d" % turn)
            right += notice.startswith("Yes!")
        print("blind Identify quiz: %d of 48 right" % right, file=sys.stderr)
        self.assertGreaterEqual(right, 46)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    options, rest = parser.parse_known_args()
    reader.PROGRAM = options.program
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        sys.exit("run inside dbus-run-session: the test needs a private session bus")
    reader.DESKTOP = Desktop()
    try:
        import pyatspi as module
        reader.pyatspi = module
        result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    finally:
        reader.DESKTOP.close()
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
