Dim a(2)
WScript.Echo VarType(Empty), VarType(Null), VarType(1), VarType("s"), VarType(a), VarType(True)