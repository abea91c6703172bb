Class P
Public A, Child
End Class
Set o = New P : Set o.Child = New P
With o
.A = 1
With .Child
.A = 2
End With
End With
WScript.Echo o.A, o.Child.A