Const Pi = 3.5, Name = "n"
Dim a, b
WScript.Echo Pi, Name, IsEmpty(a)