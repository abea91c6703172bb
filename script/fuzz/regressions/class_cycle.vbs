Class C1
Public P
Private Sub Class_Terminate
Set P = Nothing
End Sub
End Class
Set a = New C1
Set a.P = a
Set b = New C1
Set b.P = a
