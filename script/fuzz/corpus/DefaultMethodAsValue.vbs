Class Dc
Public Default Function Value
Value = 42
End Function
End Class
Set d = New Dc
x = d
WScript.Echo x, d + 1, "v" & d