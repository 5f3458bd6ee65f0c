* The workshop of examples/lp.txt as a fixed-format MPS file: chairs, tables
* and desks for a profit of 20, 30 and 25; labour and wood are limited,
* exactly 15 items are made, and at least 2 desks are on order.
NAME          WORKSHOP
OBJSENSE
    MAX
ROWS
 N  Profit
 L  Labour
 L  Wood
 E  Items
 G  Desks
COLUMNS
    Chairs    Profit              20   Labour               2
    Chairs    Wood                 1   Items                1
    Tables    Profit              30   Labour               3
    Tables    Wood                 2   Items                1
    Desks     Profit              25   Labour               1
    Desks     Wood                 2   Items                1
    Desks     Desks                1
RHS
    RHS       Labour              39   Wood                32
    RHS       Items               15   Desks                2
ENDATA
