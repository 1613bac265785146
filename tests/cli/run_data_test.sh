#!/usr/bin/env bash
# kestrel-cli run with a database: run_data_test.sh CLI PROJECT_JSON
# The project's connection (a relative SQLite file, saved connected) opens, its query fills a
# parameter from an edit, a button appends and posts a record through the dataset engine, a
# locate finds it by a partial key, and a hostile parameter value changes nothing.
set -u
cli=$1
json=$2

# shellcheck source=tests/cli/test_lib.sh
source "$(dirname "$0")/test_lib.sh"

sqlite3 shop.db "CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(40), city VARCHAR(40));
                 INSERT INTO people (name, city) VALUES ('Smith', 'Paris'), ('Jones', 'Rome');" ||
  { echo "FAIL: sqlite3" >&2; exit 1; }
"$cli" import "$json" -o shop.kesprj >/dev/null || { echo "FAIL: import" >&2; exit 1; }

run 0 add run shop.kesprj --event Add:click --event Find:click
has add.out "Main/Count.IntegerValue=2"
has add.out "Main/Posted.IntegerValue=1"
has add.out "Main/Name.StringValue=Brown"
[[ $(sqlite3 shop.db "SELECT COUNT(*) FROM people WHERE name = 'Brown' AND city = 'Paris'") == 1 ]] ||
  fail "the posted record is not in the database"

run 0 probe run shop.kesprj --event Probe:click
has probe.out "Main/Count.IntegerValue=0"
[[ $(sqlite3 shop.db "SELECT COUNT(*) FROM people") == 3 ]] || fail "the table was changed"

# A database file that is not there: the open fails with the connection's message, nothing is
# made, and the actions on the closed dataset end with its error.
mv shop.db elsewhere.db
run 1 missing run shop.kesprj --event Add:click
contains missing.err "shop.db"
[[ ! -e shop.db ]] || fail "a missing database file was created"

finish run_data_test
