Class T1
Private Sub Class_Terminate
Do
Loop
End Sub
End Class
Set t = New T1
Set t = Nothing
