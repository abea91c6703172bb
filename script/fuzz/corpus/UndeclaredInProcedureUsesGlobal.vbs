g = 1
Sub S
g = 2
h = 3
End Sub
S
WScript.Echo g, IsEmpty(h)