"""The trials' names of the game's classes and tags (scripts/trials/game_names.json)
are what the classes themselves say (game_facts --names)."""
import json
import subprocess
import sys


def main(facts, names_file):
    said = json.loads(subprocess.run([facts, "--names"], check=True, capture_output=True, text=True,
                                     timeout=60).stdout)
    with open(names_file, encoding="utf-8") as f:
        kept = json.load(f)
    if said == kept:
        print("the trials' names are the classes' own")
        return 0
    print("%s is not what the classes say; write it again with\n  %s --names > %s" % (names_file, facts, names_file))
    for key in sorted(set(said) | set(kept)):
        if said.get(key) != kept.get(key):
            print("  %s: the classes say %s, the file %s" % (key, json.dumps(said.get(key)), json.dumps(kept.get(key))))
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
