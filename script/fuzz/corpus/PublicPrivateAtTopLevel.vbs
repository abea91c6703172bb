Public p : Private q
p = 1 : q = 2
WScript.Echo p + q