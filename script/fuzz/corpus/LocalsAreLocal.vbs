x = 1
Sub S
Dim x
x = 5
End Sub
S
WScript.Echo x