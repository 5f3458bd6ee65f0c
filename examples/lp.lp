\ The workshop of examples/lp.txt in the LP format: chairs, tables and desks
\ for a profit of 20, 30 and 25; labour and wood are limited, exactly 15
\ items are made, and at least 2 desks are on order.
Maximize
 Profit: 20 Chairs + 30 Tables + 25 Desks
Subject To
 Labour: 2 Chairs + 3 Tables + Desks <= 39
 Wood: Chairs + 2 Tables + 2 Desks <= 32
 Items: Chairs + Tables + Desks = 15
 Desks: Desks >= 2
End
