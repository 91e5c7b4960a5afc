-- Reference data for zymqix-stats: two public-domain data sets of the NIST
-- Statistical Reference Datasets (StRD), NIST Information Technology Laboratory,
-- Statistical Engineering Division, https://www.itl.nist.gov/div898/strd/
-- (US Government works, in the public domain). Values are copied digit for digit
-- from the data lines of Michelso.dat and Norris.dat.
--
-- michelson: Michelson's 1879 measurements of the speed of light in air, in
--   millions of metres per second (Dorsey 1944, Table 22), in recorded order.
--   Certified: mean 299.852400000000, sample standard deviation 0.0790105478190518.
-- norris: calibration of ozone monitors (Norris, NIST), 36 pairs in recorded order.
--   Certified line y = B0 + B1*x: B0 -0.262323073774029, B1 1.00211681802045,
--   R-squared 0.999993745883712.

BEGIN TRANSACTION;

CREATE TABLE michelson (
  run   INTEGER PRIMARY KEY,
  speed REAL NOT NULL
);

INSERT INTO michelson (run, speed) VALUES (1, 299.85);
INSERT INTO michelson (run, speed) VALUES (2, 299.74);
INSERT INTO michelson (run, speed) VALUES (3, 299.90);
INSERT INTO michelson (run, speed) VALUES (4, 300.07);
INSERT INTO michelson (run, speed) VALUES (5, 299.93);
INSERT INTO michelson (run, speed) VALUES (6, 299.85);
INSERT INTO michelson (run, speed) VALUES (7, 299.95);
INSERT INTO michelson (run, speed) VALUES (8, 299.98);
INSERT INTO michelson (run, speed) VALUES (9, 299.98);
INSERT INTO michelson (run, speed) VALUES (10, 299.88);
INSERT INTO michelson (run, speed) VALUES (11, 300.00);
INSERT INTO michelson (run, speed) VALUES (12, 299.98);
INSERT INTO michelson (run, speed) VALUES (13, 299.93);
INSERT INTO michelson (run, speed) VALUES (14, 299.65);
INSERT INTO michelson (run, speed) VALUES (15, 299.76);
INSERT INTO michelson (run, speed) VALUES (16, 299.81);
INSERT INTO michelson (run, speed) VALUES (17, 300.00);
INSERT INTO michelson (run, speed) VALUES (18, 300.00);
INSERT INTO michelson (run, speed) VALUES (19, 299.96);
INSERT INTO michelson (run, speed) VALUES (20, 299.96);
INSERT INTO michelson (run, speed) VALUES (21, 299.96);
INSERT INTO michelson (run, speed) VALUES (22, 299.94);
INSERT INTO michelson (run, speed) VALUES (23, 299.96);
INSERT INTO michelson (run, speed) VALUES (24, 299.94);
INSERT INTO michelson (run, speed) VALUES (25, 299.88);
INSERT INTO michelson (run, speed) VALUES (26, 299.80);
INSERT INTO michelson (run, speed) VALUES (27, 299.85);
INSERT INTO michelson (run, speed) VALUES (28, 299.88);
INSERT INTO michelson (run, speed) VALUES (29, 299.90);
INSERT INTO michelson (run, speed) VALUES (30, 299.84);
INSERT INTO michelson (run, speed) VALUES (31, 299.83);
INSERT INTO michelson (run, speed) VALUES (32, 299.79);
INSERT INTO michelson (run, speed) VALUES (33, 299.81);
INSERT INTO michelson (run, speed) VALUES (34, 299.88);
INSERT INTO michelson (run, speed) VALUES (35, 299.88);
INSERT INTO michelson (run, speed) VALUES (36, 299.83);
INSERT INTO michelson (run, speed) VALUES (37, 299.80);
INSERT INTO michelson (run, speed) VALUES (38, 299.79);
INSERT INTO michelson (run, speed) VALUES (39, 299.76);
INSERT INTO michelson (run, speed) VALUES (40, 299.80);
INSERT INTO michelson (run, speed) VALUES (41, 299.88);
INSERT INTO michelson (run, speed) VALUES (42, 299.88);
INSERT INTO michelson (run, speed) VALUES (43, 299.88);
INSERT INTO michelson (run, speed) VALUES (44, 299.86);
INSERT INTO michelson (run, speed) VALUES (45, 299.72);
INSERT INTO michelson (run, speed) VALUES (46, 299.72);
INSERT INTO michelson (run, speed) VALUES (47, 299.62);
INSERT INTO michelson (run, speed) VALUES (48, 299.86);
INSERT INTO michelson (run, speed) VALUES (49, 299.97);
INSERT INTO michelson (run, speed) VALUES (50, 299.95);
INSERT INTO michelson (run, speed) VALUES (51, 299.88);
INSERT INTO michelson (run, speed) VALUES (52, 299.91);
INSERT INTO michelson (run, speed) VALUES (53, 299.85);
INSERT INTO michelson (run, speed) VALUES (54, 299.87);
INSERT INTO michelson (run, speed) VALUES (55, 299.84);
INSERT INTO michelson (run, speed) VALUES (56, 299.84);
INSERT INTO michelson (run, speed) VALUES (57, 299.85);
INSERT INTO michelson (run, speed) VALUES (58, 299.84);
INSERT INTO michelson (run, speed) VALUES (59, 299.84);
INSERT INTO michelson (run, speed) VALUES (60, 299.84);
INSERT INTO michelson (run, speed) VALUES (61, 299.89);
INSERT INTO michelson (run, speed) VALUES (62, 299.81);
INSERT INTO michelson (run, speed) VALUES (63, 299.81);
INSERT INTO michelson (run, speed) VALUES (64, 299.82);
INSERT INTO michelson (run, speed) VALUES (65, 299.80);
INSERT INTO michelson (run, speed) VALUES (66, 299.77);
INSERT INTO michelson (run, speed) VALUES (67, 299.76);
INSERT INTO michelson (run, speed) VALUES (68, 299.74);
INSERT INTO michelson (run, speed) VALUES (69, 299.75);
INSERT INTO michelson (run, speed) VALUES (70, 299.76);
INSERT INTO michelson (run, speed) VALUES (71, 299.91);
INSERT INTO michelson (run, speed) VALUES (72, 299.92);
INSERT INTO michelson (run, speed) VALUES (73, 299.89);
INSERT INTO michelson (run, speed) VALUES (74, 299.86);
INSERT INTO michelson (run, speed) VALUES (75, 299.88);
INSERT INTO michelson (run, speed) VALUES (76, 299.72);
INSERT INTO michelson (run, speed) VALUES (77, 299.84);
INSERT INTO michelson (run, speed) VALUES (78, 299.85);
INSERT INTO michelson (run, speed) VALUES (79, 299.85);
INSERT INTO michelson (run, speed) VALUES (80, 299.78);
INSERT INTO michelson (run, speed) VALUES (81, 299.89);
INSERT INTO michelson (run, speed) VALUES (82, 299.84);
INSERT INTO michelson (run, speed) VALUES (83, 299.78);
INSERT INTO michelson (run, speed) VALUES (84, 299.81);
INSERT INTO michelson (run, speed) VALUES (85, 299.76);
INSERT INTO michelson (run, speed) VALUES (86, 299.81);
INSERT INTO michelson (run, speed) VALUES (87, 299.79);
INSERT INTO michelson (run, speed) VALUES (88, 299.81);
INSERT INTO michelson (run, speed) VALUES (89, 299.82);
INSERT INTO michelson (run, speed) VALUES (90, 299.85);
INSERT INTO michelson (run, speed) VALUES (91, 299.87);
INSERT INTO michelson (run, speed) VALUES (92, 299.87);
INSERT INTO michelson (run, speed) VALUES (93, 299.81);
INSERT INTO michelson (run, speed) VALUES (94, 299.74);
INSERT INTO michelson (run, speed) VALUES (95, 299.81);
INSERT INTO michelson (run, speed) VALUES (96, 299.94);
INSERT INTO michelson (run, speed) VALUES (97, 299.95);
INSERT INTO michelson (run, speed) VALUES (98, 299.80);
INSERT INTO michelson (run, speed) VALUES (99, 299.81);
INSERT INTO michelson (run, speed) VALUES (100, 299.87);

CREATE TABLE norris (
  obs INTEGER PRIMARY KEY,
  x   REAL NOT NULL,
  y   REAL NOT NULL
);

INSERT INTO norris (obs, x, y) VALUES (1, 0.2, 0.1);
INSERT INTO norris (obs, x, y) VALUES (2, 337.4, 338.8);
INSERT INTO norris (obs, x, y) VALUES (3, 118.2, 118.1);
INSERT INTO norris (obs, x, y) VALUES (4, 884.6, 888.0);
INSERT INTO norris (obs, x, y) VALUES (5, 10.1, 9.2);
INSERT INTO norris (obs, x, y) VALUES (6, 226.5, 228.1);
INSERT INTO norris (obs, x, y) VALUES (7, 666.3, 668.5);
INSERT INTO norris (obs, x, y) VALUES (8, 996.3, 998.5);
INSERT INTO norris (obs, x, y) VALUES (9, 448.6, 449.1);
INSERT INTO norris (obs, x, y) VALUES (10, 777.0, 778.9);
INSERT INTO norris (obs, x, y) VALUES (11, 558.2, 559.2);
INSERT INTO norris (obs, x, y) VALUES (12, 0.4, 0.3);
INSERT INTO norris (obs, x, y) VALUES (13, 0.6, 0.1);
INSERT INTO norris (obs, x, y) VALUES (14, 775.5, 778.1);
INSERT INTO norris (obs, x, y) VALUES (15, 666.9, 668.8);
INSERT INTO norris (obs, x, y) VALUES (16, 338.0, 339.3);
INSERT INTO norris (obs, x, y) VALUES (17, 447.5, 448.9);
INSERT INTO norris (obs, x, y) VALUES (18, 11.6, 10.8);
INSERT INTO norris (obs, x, y) VALUES (19, 556.0, 557.7);
INSERT INTO norris (obs, x, y) VALUES (20, 228.1, 228.3);
INSERT INTO norris (obs, x, y) VALUES (21, 995.8, 998.0);
INSERT INTO norris (obs, x, y) VALUES (22, 887.6, 888.8);
INSERT INTO norris (obs, x, y) VALUES (23, 120.2, 119.6);
INSERT INTO norris (obs, x, y) VALUES (24, 0.3, 0.3);
INSERT INTO norris (obs, x, y) VALUES (25, 0.3, 0.6);
INSERT INTO norris (obs, x, y) VALUES (26, 556.8, 557.6);
INSERT INTO norris (obs, x, y) VALUES (27, 339.1, 339.3);
INSERT INTO norris (obs, x, y) VALUES (28, 887.2, 888.0);
INSERT INTO norris (obs, x, y) VALUES (29, 999.0, 998.5);
INSERT INTO norris (obs, x, y) VALUES (30, 779.0, 778.9);
INSERT INTO norris (obs, x, y) VALUES (31, 11.1, 10.2);
INSERT INTO norris (obs, x, y) VALUES (32, 118.3, 117.6);
INSERT INTO norris (obs, x, y) VALUES (33, 229.2, 228.9);
INSERT INTO norris (obs, x, y) VALUES (34, 669.1, 668.4);
INSERT INTO norris (obs, x, y) VALUES (35, 448.9, 449.2);
INSERT INTO norris (obs, x, y) VALUES (36, 0.5, 0.2);

COMMIT;
