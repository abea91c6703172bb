Class Ec
End Class
Set e = New Ec
On Error Resume Next
e.Nope
WScript.Echo Err.Number