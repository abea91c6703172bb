Function F : F = 1 : End Function
ExecuteGlobal "Function F : F = 2 : End Function"
WScript.Echo F