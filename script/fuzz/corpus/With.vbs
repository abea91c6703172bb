Class P
Public A, B
End Class
Set o = New P
With o
.A = 1
.B = .A + 1
End With
WScript.Echo o.A, o.B