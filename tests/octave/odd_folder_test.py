#!/usr/bin/env python3
"""Runs registered tests again, as ctest would run them, with the folders
they name copied into a folder whose name holds characters that mean
something to Octave or a shell: a single and a double quote, a backslash,
a space, $ and a semicolon. Every argument of each test's command (its
Octave code too) has the folders' paths replaced by the copies' paths, so
that a test fails here where a path reaches Octave, or a shell, inside
code; a test whose command names none of the folders fails too.

Usage: odd_folder_test.py CTEST BUILD_DIR WORK_DIR FOLDER... -- TEST...

CTEST and BUILD_DIR give the registered commands (ctest --show-only);
each FOLDER is copied into WORK_DIR/<the odd name>/ under its own name
(the names must differ); WORK_DIR is made afresh and removed at the end.
Exit codes: 0 passed, 1 failed, 77 when every test was skipped (its
SKIP_RETURN_CODE).
"""
import json
import os
import shutil
import signal
import subprocess
import sys

ODD_NAME = 'it\'s "odd" \\ $HOME; folder'


def registered_tests(ctest, build_dir):
    shown = subprocess.run([ctest, '--test-dir', build_dir, '--show-only=json-v1'],
                           check=True, capture_output=True, text=True)
    return {test['name']: test for test in json.loads(shown.stdout)['tests']}


def main(argv):
    if '--' not in argv or argv.index('--') < 4:
        sys.exit(__doc__)
    split = argv.index('--')
    ctest, build_dir, work_dir = argv[1:4]
    folders, names = argv[4:split], argv[split + 1:]
    tests = registered_tests(ctest, build_dir)

    shutil.rmtree(work_dir, ignore_errors=True)  # a killed run's copies
    odd = os.path.join(work_dir, ODD_NAME)
    os.makedirs(odd)
    # Readable by every user: the cluster test's server runs as a user of its own.
    os.chmod(work_dir, 0o755)
    os.chmod(odd, 0o755)
    copies = {}
    for folder in folders:
        folder = os.path.normpath(folder)  # as the commands name it
        copies[folder] = os.path.join(odd, os.path.basename(folder))
        shutil.copytree(folder, copies[folder], symlinks=True)

    def moved(arg):  # the longest folder first: one may hold another
        for folder in sorted(copies, key=len, reverse=True):
            arg = arg.replace(folder, copies[folder])
        return arg

    failed = skipped = 0
    try:
        for name in names:
            test = tests.get(name)
            if test is None or 'command' not in test:
                print(f'FAIL {name}: no such test with a command in {build_dir}')
                failed += 1
                continue
            command = [moved(arg) for arg in test['command']]
            if command == test['command']:
                print(f'FAIL {name}: its command names none of the folders {folders}')
                failed += 1
                continue
            properties = {p['name']: p['value'] for p in test.get('properties', [])}
            print(f'-- {name} from {odd}', flush=True)
            try:
                status = subprocess.run(command, cwd=properties.get('WORKING_DIRECTORY'),
                                        timeout=properties.get('TIMEOUT', 600)).returncode
            except subprocess.TimeoutExpired:
                status = 'a timeout'
            if status == properties.get('SKIP_RETURN_CODE'):
                print(f'-- {name} skipped')
                skipped += 1
            elif status != 0:
                print(f'FAIL {name} from the folder {odd!r} (exit status {status})')
                failed += 1
    finally:
        shutil.rmtree(work_dir, ignore_errors=True)
    print(f'{len(names) - failed - skipped} passed, {failed} failed, {skipped} skipped')
    if failed:
        return 1
    return 77 if skipped == len(names) else 0


if __name__ == '__main__':
    # Ended by a signal: remove the copies on the way out.
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, lambda *_: sys.exit(1))
    sys.exit(main(sys.argv))
