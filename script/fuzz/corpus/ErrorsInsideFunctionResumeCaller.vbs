Function F
F = 1
F = 1 / 0
End Function
On Error Resume Next
y = F()
WScript.Echo IsEmpty(y), Err.Number