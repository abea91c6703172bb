Class Tc
Private Sub Class_Initialize
WScript.Echo "init"
End Sub
Private Sub Class_Terminate
WScript.Echo "term"
End Sub
End Class
Set t = New Tc
WScript.Echo "use"
Set t = Nothing
WScript.Echo "end"