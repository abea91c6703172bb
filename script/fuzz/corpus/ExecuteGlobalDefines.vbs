ExecuteGlobal "Function G(a) : G = a & a : End Function"
WScript.Echo G("z")