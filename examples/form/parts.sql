-- The sample table of examples/form/parts.zfm: columns for each kind of
-- control the form shows. parts.db is made from this script:
--   python3 -c "import sqlite3; sqlite3.connect('parts.db').executescript(open('parts.sql').read())"
CREATE TABLE parts (
  id INTEGER PRIMARY KEY,
  name VARCHAR(30) NOT NULL,
  qty INTEGER,
  price REAL,
  discount REAL,
  cost CURRENCY,
  list_cents INTEGER,
  added DATE,
  opens TIME,
  month INTEGER,
  year INTEGER,
  weekday INTEGER,
  ratio REAL,
  stock INTEGER,
  code INTEGER,
  active BOOLEAN,
  grade VARCHAR(1),
  re REAL,
  im REAL,
  site TEXT,
  ip INTEGER,
  flags INTEGER
);
INSERT INTO parts (name, qty, price, discount, cost, list_cents, added, opens, month, year, weekday, ratio, stock, code, active, grade, re, im, site, ip, flags) VALUES
  ('Bolt',    120,  0.25,  0.05, 0.1200, 30, '2024-03-04', '08:30:00',  3, 2024, 1, 0.5,   40, 255, 1, 'A', 1.5, -2, 'https://example.org/bolt', 3232235521, 1),
  ('Nut',     300,  0.10,  0,    0.0400, 12, '2024-05-17', '09:00:00',  5, 2023, 5, 0.25,  75,  16, 1, 'B', 0, 1, 'https://example.org/nut', 167772161, 3),
  ('Washer',  500,  0.05, 0.1,  0.0150, 6, '2023-11-30', '07:45:00', 11, 2022, 4, 0.125, 10,   0, 0, 'C', -0.5, 0, NULL, 0, 0),
  ('Bracket',  40,  3.80, 0.15, 2.1000, 420, '2024-01-09', '13:15:00',  1, 2024, 2, 1.5,    4,  42, 1, 'A', 2, 2, 'https://example.org/bracket', 2130706433, 6),
  ('Hinge',    25, 12.50, 0.2,  7.7500, 1350, NULL,         NULL,        NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
