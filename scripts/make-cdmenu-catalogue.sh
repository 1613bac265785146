#!/usr/bin/env bash
# Makes the CD-menu example's catalogue: an SQLite file of the disc's products, which its
# Catalogue page shows in a grid (a DBTable over the table "products").
#   scripts/make-cdmenu-catalogue.sh [examples/cdmenu/catalogue/products.db]
set -euo pipefail
out=${1:-examples/cdmenu/catalogue/products.db}
mkdir -p "$(dirname "$out")"
rm -f "$out.new"
sqlite3 "$out.new" <<'SQL'
CREATE TABLE products (
  id INTEGER PRIMARY KEY,
  name VARCHAR(40) NOT NULL,
  kind VARCHAR(20),
  price NUMERIC(8,2),
  released DATE,
  blurb VARCHAR(200)
);
INSERT INTO products (name, kind, price, released, blurb) VALUES
  ('Kestrel Field Guide', 'Book', 24.90, '2026-03-14',
   'Every falcon of the open country, drawn to scale, with the calls that tell them apart.'),
  ('Dawn Chorus', 'Album', 12.50, '2025-11-02',
   'Forty minutes of a spring morning at the edge of a beech wood, recorded without a cut.'),
  ('Hovering', 'Film', 18.00, '2026-06-21',
   'A short film of a kestrel holding still against the wind, slowed down eight times.'),
  ('Nest Box Plans', 'Leaflet', 3.20, '2024-09-30',
   'Build a box that a pair will use: sizes, wood, height and the side to face.'),
  ('Wind Map', 'Poster', 9.75, '2026-01-05',
   'The prevailing winds of the coast, season by season, on one sheet.');
SQL
mv "$out.new" "$out"
echo "catalogue written to $out"
