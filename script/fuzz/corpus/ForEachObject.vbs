For Each a In WScript.Arguments
s = s & a & ";"
Next
WScript.Echo s, WScript.Arguments.Count, WScript.Arguments(1)