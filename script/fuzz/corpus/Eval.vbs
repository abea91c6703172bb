x = 4
WScript.Echo Eval("x * 2 + 1"), Eval("x = 4")