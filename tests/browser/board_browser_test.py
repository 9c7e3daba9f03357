#!/usr/bin/python3
"""The live board in a real browser.

Starts the demo server and `scrimlet-cli serve` on free loopback ports,
opens the board in headless Chromium through the DevTools protocol, waits
for the page's first-data marker and checks that the page shows the same
points and chances as `scrimlet-cli live --once --json`, that an update
cycle reaches the page without a reload, and that outside text stays text.
With --screenshots DIR it also saves the board at phone and TV size.

Exit codes: 0 pass, 1 fail, 77 skipped (no Chromium or websocket module).
"""

import argparse
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

try:
    import websocket  # python3-websocket
except ImportError:
    print("SKIP: python3-websocket is not installed")
    sys.exit(77)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(predicate, timeout, what):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


def http_get(url):
    try:
        with urllib.request.urlopen(url, timeout=5) as response:
            return response.status, response.read()
    except urllib.error.HTTPError as error:
        return error.code, b""
    except OSError:
        return 0, b""


class DevTools:
    """Just enough of the DevTools protocol: commands and their answers."""

    def __init__(self, port):
        targets = wait_for(lambda: self._targets(port), 20, "Chromium's DevTools")
        page = next(t for t in targets if t.get("type") == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=20,
                                                  suppress_origin=True)
        self.next_id = 0

    @staticmethod
    def _targets(port):
        status, body = http_get("http://127.0.0.1:%d/json/list" % port)
        if status != 200:
            return None
        targets = json.loads(body)
        return targets if any(t.get("type") == "page" for t in targets) else None

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise AssertionError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")


# Each league card as the page shows it: the numbers it was given and the
# texts it drew.
READ_CARDS = """JSON.stringify(Array.from(document.querySelectorAll('article.card')).map(card => {
  const field = name => card.querySelector('[data-field="' + name + '"]');
  const read = name => field(name) ? {value: field(name).dataset.value,
                                      text: field(name).textContent} : null;
  return {league: card.dataset.league, mine: read('mine'), theirs: read('theirs'),
          chance: read('chance')};
}))"""


def check_cards(cards, live, franchise):
    matchup = next(m for m in live["matchups"] if franchise in (m["away"], m["home"]))
    away = matchup["away"] == franchise
    mine = matchup["away_score"] if away else matchup["home_score"]
    theirs = matchup["home_score"] if away else matchup["away_score"]
    chance = matchup["away_win_probability"] if away else matchup["home_win_probability"]
    card = next(c for c in cards if c["league"] == live["league"])
    problems = []
    if float(card["mine"]["value"]) != mine:
        problems.append("points %s on the page, %s from live --json" % (card["mine"]["value"], mine))
    if float(card["theirs"]["value"]) != theirs:
        problems.append("opponent %s on the page, %s from live --json" %
                        (card["theirs"]["value"], theirs))
    if card["mine"]["text"] != "%.2f" % mine:
        problems.append("points drawn as %r" % card["mine"]["text"])
    if chance is not None:
        if card["chance"] is None or float(card["chance"]["value"]) != chance:
            problems.append("chance %s on the page, %s from live --json" % (card["chance"], chance))
        elif card["chance"]["text"] != "Chance to win %d%%" % round(chance * 100):
            problems.append("chance drawn as %r" % card["chance"]["text"])
    return problems


# Stands in for the stream: the page gets `state` as if the server sent it.
FAKE_STREAM = """window.EventSource = class {
  constructor() {
    this.listeners = {};
    setTimeout(() => (this.listeners.state || []).forEach(f => f({data: %s})), 0);
  }
  addEventListener(kind, f) { (this.listeners[kind] = this.listeners[kind] || []).push(f); }
  close() {}
};"""

MARKUP = '<img src=x onerror="window.owned=1"><b>bold</b>'


def check_escaping(tools, board, state):
    """Names, plays and teams holding markup are drawn as text."""
    state = json.loads(json.dumps(state))
    league = state["leagues"][0]
    league["my_franchise"] = MARKUP
    league["name"] = MARKUP
    state["plays"][0]["play"] = "<script>window.owned=1</script>" + MARKUP
    state["plays"][0]["leagues"][0]["name"] = MARKUP
    state["nfl_games"][0]["away"]["team"] = MARKUP
    script = FAKE_STREAM % json.dumps(json.dumps(state))
    tools.call("Page.addScriptToEvaluateOnNewDocument", source=script)
    tools.call("Page.navigate", url=board)
    wait_for(lambda: tools.evaluate("document.body && document.body.dataset.ready") == "1", 20,
             "the page drawn from the fake stream")
    problems = []
    elements = tools.evaluate("document.querySelectorAll('main img, main script, main b').length")
    if elements != 0:
        problems.append("%s elements made from outside text" % elements)
    if tools.evaluate("window.owned") is not None:
        problems.append("outside text ran as script")
    name = tools.evaluate("document.querySelector('article.card .side .name').textContent")
    if name != MARKUP:
        problems.append("a franchise name drawn as %r" % name)
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--demo-server", required=True)
    parser.add_argument("--screenshots")
    parser.add_argument("--follow-cycle", action="store_true",
                        help="also wait for the next update cycle to reach the page")
    args = parser.parse_args()
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if chromium is None:
        print("SKIP: no chromium")
        return 77

    work = tempfile.mkdtemp(prefix="scrimlet-board-")
    processes = []

    def start(command, log):
        process = subprocess.Popen(command, stdout=open(os.path.join(work, log), "w"),
                                   stderr=subprocess.STDOUT, start_new_session=True)
        processes.append(process)
        return process

    try:
        demo_port = free_port()
        server = "http://127.0.0.1:%d" % demo_port
        start([args.demo_server, "--port", str(demo_port), "--work", os.path.join(work, "demo"),
               "--speed", "0"], "demo.log")
        wait_for(lambda: "listening" in open(os.path.join(work, "demo.log")).read(), 60,
                 "the demo server")
        home = os.path.join(work, "home")
        cli = [args.cli, "--home", home, "--server", server]
        for league, franchise in (("10001", "2"), ("10002", "3")):
            subprocess.run(cli + ["import", "--league", league, "--franchise", franchise],
                           check=True, capture_output=True)
        # Into the first afternoon's games: points, plays and games under way.
        urllib.request.urlopen(urllib.request.Request(
            server + "/demo/advance?seconds=5200", data=b"", method="POST"), timeout=10)

        board_port = free_port()
        board = "http://127.0.0.1:%d/" % board_port
        start(cli + ["serve", "--port", str(board_port), "--week", "1"], "serve.log")
        wait_for(lambda: http_get(board + "api/state")[0] == 200, 60, "the board's first cycle")
        live = json.loads(subprocess.run(
            cli + ["live", "--league", "10001", "--week", "1", "--once", "--json"],
            check=True, capture_output=True, text=True).stdout)

        devtools_port = free_port()
        profile = os.path.join(work, "profile")
        start([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
               "--no-first-run", "--user-data-dir=" + profile,
               "--remote-debugging-port=%d" % devtools_port, "about:blank"], "chromium.log")
        tools = DevTools(devtools_port)
        tools.call("Page.enable")
        tools.call("Page.navigate", url=board)
        wait_for(lambda: tools.evaluate("document.body && document.body.dataset.ready") == "1",
                 20, "the page's first data")

        problems = check_cards(json.loads(tools.evaluate(READ_CARDS)), live, 2)
        shown_games = tools.evaluate("document.querySelectorAll('.game').length")
        state = json.loads(http_get(board + "api/state")[1])
        if shown_games != len(state["nfl_games"]):
            problems.append("%s games on the page, %d in /api/state" %
                            (shown_games, len(state["nfl_games"])))
        if not state["plays"]:
            problems.append("no scoring play in /api/state at this demo time")
        shown_plays = tools.evaluate("document.querySelectorAll('#plays li').length")
        if shown_plays != len(state["plays"]):
            problems.append("%s plays on the page, %d in /api/state" %
                            (shown_plays, len(state["plays"])))

        if args.follow_cycle:
            # The next cycle reaches the open page by itself (30 s or more).
            cycle = int(tools.evaluate("document.body.dataset.cycle"))
            wait_for(lambda: int(tools.evaluate("document.body.dataset.cycle")) > cycle, 60,
                     "the next cycle on the page")

        if args.screenshots:
            import base64
            os.makedirs(args.screenshots, exist_ok=True)
            for name, width, height, mobile in (("board-phone.png", 360, 1600, True),
                                                ("board-tv.png", 1920, 1080, False)):
                tools.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                           deviceScaleFactor=1, mobile=mobile)
                time.sleep(0.5)
                shot = tools.call("Page.captureScreenshot", format="png")
                with open(os.path.join(args.screenshots, name), "wb") as out:
                    out.write(base64.b64decode(shot["data"]))

        problems += check_escaping(tools, board, state)

        for problem in problems:
            print("FAIL:", problem)
        if not problems:
            print("PASS: the board shows live --json's points and chances")
        return 1 if problems else 0
    finally:
        for process in processes:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for process in processes:
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
