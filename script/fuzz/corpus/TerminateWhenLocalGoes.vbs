Class Tc
Private Sub Class_Terminate
WScript.Echo "term"
End Sub
End Class
Sub S
Dim t
Set t = New Tc
WScript.Echo "in"
End Sub
S
WScript.Echo "out"