#!/usr/bin/python3
"""MQTT against a real broker and the demo server.

Starts mosquitto and the demo server on free loopback ports, runs one
`scrimlet-cli live --once --mqtt` cycle over two demo leagues and checks
with mosquitto_sub that the discovery configs and state topics arrive, with
the points of `my-leagues --json`, and one event per scoring play of the
cycle (the plays of `impact --json`).

Exit codes: 0 pass, 1 fail, 77 skipped (no mosquitto or mosquitto_sub).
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


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--demo-server", required=True)
    args = parser.parse_args()
    broker_program = shutil.which("mosquitto") or "/usr/sbin/mosquitto"
    if not os.path.exists(broker_program) or shutil.which("mosquitto_sub") is None:
        print("SKIP: mosquitto or mosquitto_sub is missing")
        return 77

    work = tempfile.mkdtemp(prefix="scrimlet-mqtt-")
    processes = []

    def start(command, log):
        process = subprocess.Popen(command, stdout=open(os.path.join(work, log), "w"),
                                   stderr=subprocess.STDOUT, start_new_session=True)
        processes.append(process)
        return process

    try:
        broker_port = free_port()
        start([broker_program, "-p", str(broker_port)], "broker.log")
        demo_port = free_port()
        server = "http://127.0.0.1:%d" % demo_port
        start([args.demo_server, "--port", str(demo_port), "--work", os.path.join(work, "demo"),
               "--speed", "0"], "demo.log")
        for _ in range(600):
            if "listening" in open(os.path.join(work, "demo.log")).read():
                break
            time.sleep(0.1)
        cli = [args.cli, "--home", os.path.join(work, "home"), "--server", server]
        for league, franchise in (("10001", "2"), ("10002", "3")):
            subprocess.run(cli + ["import", "--league", league, "--franchise", franchise],
                           check=True, capture_output=True)
        urllib.request.urlopen(urllib.request.Request(
            server + "/demo/advance?seconds=5200", data=b"", method="POST"), timeout=10)

        received = os.path.join(work, "received.txt")
        for _ in range(100):  # the broker takes a moment to listen
            probe = subprocess.run(["mosquitto_sub", "-h", "127.0.0.1", "-p", str(broker_port),
                                    "-t", "x", "-W", "1", "-C", "1"], capture_output=True)
            if b"refused" not in probe.stderr:
                break
            time.sleep(0.1)
        start(["mosquitto_sub", "-h", "127.0.0.1", "-p", str(broker_port), "-t", "#", "-v",
               "-F", "%t\t%p"], "received.txt")
        time.sleep(0.5)
        run = subprocess.run(cli + ["live", "--league", "10001", "--week", "1", "--once", "--mqtt",
                                    "mqtt://127.0.0.1:%d" % broker_port],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print("FAIL: live --once --mqtt:", run.stderr)
            return 1
        time.sleep(1)
        os.killpg(processes[-1].pid, signal.SIGTERM)
        processes[-1].wait()

        messages = []
        for line in open(received, encoding="utf-8"):
            topic, _, payload = line.rstrip("\n").partition("\t")
            messages.append((topic, payload))
        plays = json.loads(subprocess.run(cli + ["impact", "--week", "1", "--json"], check=True,
                                          capture_output=True, text=True).stdout)["plays"]
        leagues = json.loads(subprocess.run(cli + ["my-leagues", "--week", "1", "--json"],
                                            check=True, capture_output=True,
                                            text=True).stdout)["leagues"]
        problems = []
        events = [json.loads(p) for t, p in messages if t == "scrimlet/event/play"]
        if len(events) != len(plays) or not plays:
            problems.append("%d play events for %d plays" % (len(events), len(plays)))
        elif sorted(e["play"] for e in events) != sorted(p["play"] for p in plays):
            problems.append("the events are not the plays of impact --json")
        configs = [t for t, _ in messages if t.startswith("homeassistant/")]
        if len(configs) != 5 * len(leagues) + 1:
            problems.append("%d discovery configs for %d leagues" % (len(configs), len(leagues)))
        for league in leagues:
            states = [json.loads(p) for t, p in messages
                      if t == "scrimlet/league/%s/state" % league["league"]]
            if not states:
                problems.append("no state of league %s" % league["league"])
            elif states[-1]["my_points"] != league["my_points"]:
                problems.append("league %s: %s points on the broker, %s from my-leagues --json" %
                                (league["league"], states[-1]["my_points"], league["my_points"]))
        status = [p for t, p in messages if t == "scrimlet/status"]
        if status[:1] != ["online"] or status[-1:] != ["offline"]:
            problems.append("availability went %s" % status)
        for problem in problems:
            print("FAIL:", problem)
        if not problems:
            print("PASS: %d plays, %d leagues" % (len(plays), len(leagues)))
        return 1 if problems else 0
    finally:
        for process in processes:
            try:
                os.killpg(process.pid, signal.SIGTERM)
                process.wait(timeout=10)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                pass
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
