Sub Put(a)
a = "v"
End Sub
Dim m(2, 2)
Put m(1, 2)
WScript.Echo m(1, 2)