#!/usr/bin/env python3
"""Runs the command lines of a plan on two builds of relvo-convert and compares the results.

    compare-runs.py WORK JOBS

Called by scripts/compare-builds.sh, which prepares WORK: a/prog/relvo-convert (the base build) and
b/prog/relvo-convert (the working tree's), each beside its config_Relvo.ini, a/home, a/tmp, b/home,
b/tmp, the input files in inputs/ and the plan in plan: one run a line, fields separated by 0x1F:
number, mode ("normal", "no-identity": an empty program folder of its own, "read-only": the input
file made 0444), input file ("-" for none), then the arguments, "@" standing for the input's name.

Each run happens in a fresh folder, at the same path for both builds (so that a path in a message
is the same); its standard output, standard error, exit status and everything left in the folder
(names, kinds, modes, bytes) are compared. The folders of the runs that differ are kept in
WORK/differing/NUMBER/base and .../tree. Prints the number of runs, the base build's exit statuses
by command ("qif:0=812 ..."), then a line for each run that differs: its number, its command line and
what differs ("stderr: bytes", "w/releve.qif: left by the base only"), separated by TABs.
Python rather than shell: a run costs one process instead of a dozen.
"""

import multiprocessing
import os
import shlex
import shutil
import stat
import subprocess
import sys

WORK = sys.argv[1] if len(sys.argv) > 1 else ""


def snapshot(folder):
    """Everything in the folder: path -> (kind, mode, bytes or link target)."""
    entries = {}
    for root, directories, files in os.walk(folder):
        for name in directories + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            relative = os.path.relpath(path, folder)
            mode = stat.S_IMODE(info.st_mode)
            if stat.S_ISLNK(info.st_mode):
                entries[relative] = ("link", mode, os.readlink(path))
            elif stat.S_ISDIR(info.st_mode):
                entries[relative] = ("folder", mode, None)
            elif stat.S_ISREG(info.st_mode):
                with open(path, "rb") as file:
                    entries[relative] = ("file", mode, file.read())
            else:
                entries[relative] = ("other", mode, None)
    return entries


def run_side(side, slot, mode, input_name, arguments):
    run = os.path.join(slot, "run")
    if os.path.exists(run):
        shutil.rmtree(run)
    folder = os.path.join(run, "w")
    os.makedirs(folder)
    if input_name != "-":
        copy = os.path.join(folder, input_name)
        shutil.copyfile(os.path.join(WORK, "inputs", input_name), copy)
        if mode == "read-only":
            os.chmod(copy, 0o444)
    program = os.path.join(WORK, side, "prog", "relvo-convert")
    if mode == "no-identity":  # an empty program folder of its own: no configuration file to read
        own = os.path.join(run, "prog")
        os.makedirs(own)
        program = shutil.copy2(program, own)
    environment = {
        "PATH": "/usr/bin:/bin",
        "LANG": "C.UTF-8",
        "TZ": "Europe/Paris",
        "HOME": os.path.join(WORK, side, "home"),
        "XDG_CONFIG_HOME": os.path.join(WORK, side, "home", ".config"),
        "TMPDIR": os.path.join(WORK, side, "tmp"),
    }
    arguments = [input_name if argument == "@" else argument for argument in arguments]
    with open(os.path.join(run, "stdout"), "wb") as out, open(os.path.join(run, "stderr"), "wb") as err:
        status = subprocess.run([program] + arguments, cwd=folder, env=environment, stdin=subprocess.DEVNULL,
                                stdout=out, stderr=err).returncode
    with open(os.path.join(run, "status"), "w") as file:
        file.write(f"{status}\n")
    if mode == "no-identity":
        os.remove(program)  # what the program left in its folder stays to be compared
    result = snapshot(run)
    os.rename(run, os.path.join(slot, side))
    return result


def run_line(line):
    fields = line.rstrip("\n").split("\x1f")
    number, mode, input_name, arguments = fields[0], fields[1], fields[2], fields[3:]
    if arguments == [""]:
        arguments = []
    slot = os.path.join(WORK, "slots", str(os.getpid()))
    os.makedirs(slot, exist_ok=True)
    for side in ("a", "b"):
        if os.path.exists(os.path.join(slot, side)):
            shutil.rmtree(os.path.join(slot, side))
    base = run_side("a", slot, mode, input_name, arguments)
    tree = run_side("b", slot, mode, input_name, arguments)
    # The base build's exit status, by command, for the summary.
    status = (arguments[0] if arguments else "") + ":" + base["status"][2].decode().strip()
    if base == tree:
        return number, None, status
    kept = os.path.join(WORK, "differing", number)
    os.makedirs(kept)
    os.rename(os.path.join(slot, "a"), os.path.join(kept, "base"))
    os.rename(os.path.join(slot, "b"), os.path.join(kept, "tree"))
    command = " ".join(shlex.quote(input_name if argument == "@" else argument)
                       for argument in ["relvo-convert"] + arguments)
    return number, [command] + differences(base, tree), status


def differences(base, tree):
    """What differs between two snapshots, one entry a path: "PATH: REASON"."""
    entries = []
    for path in sorted(set(base) | set(tree)):
        if path not in tree:
            entries.append(f"{path}: left by the base only")
        elif path not in base:
            entries.append(f"{path}: left by the working tree only")
        elif base[path][0] != tree[path][0] or base[path][1] != tree[path][1]:
            entries.append(f"{path}: kind or mode {base[path][0]} {base[path][1]:o} / {tree[path][0]} {tree[path][1]:o}")
        elif base[path][2] != tree[path][2]:
            entries.append(f"{path}: bytes")
    return entries


def main():
    jobs = int(sys.argv[2])
    with open(os.path.join(WORK, "plan"), encoding="utf-8", errors="surrogateescape") as plan:
        lines = plan.readlines()
    os.makedirs(os.path.join(WORK, "differing"), exist_ok=True)
    with multiprocessing.Pool(jobs) as pool:
        results = list(pool.imap_unordered(run_line, lines, chunksize=8))
    statuses = {}
    for _, _, status in results:
        statuses[status] = statuses.get(status, 0) + 1
    sys.stdout.reconfigure(errors="surrogateescape")
    print(len(results))
    print(" ".join(f"{status}={count}" for status, count in sorted(statuses.items())))
    for number, differing, _ in sorted(results, key=lambda result: int(result[0])):
        if differing:
            print("\t".join([number] + differing))
    return 0


if __name__ == "__main__":
    sys.exit(main())
