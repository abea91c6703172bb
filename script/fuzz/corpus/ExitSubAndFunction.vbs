Sub S
WScript.Echo 1
Exit Sub
WScript.Echo 2
End Sub
Function F
F = 3
Exit Function
F = 4
End Function
S
WScript.Echo F