Class Mc
Private n
Private Sub Bump
n = n + 1
End Sub
Public Function Run
Bump
Bump
Run = n
End Function
End Class
Set m = New Mc
WScript.Echo m.Run